#pragma once

#include <cstddef>
#include <memory>

namespace engine {

/// A weak handle to a scene object or component. It never dangles: once the referenced thing
/// has been destroyed (at the end of the frame it was destroyed in) the handle reads as absent.
/// Copyable; compares by identity.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& shared) : weak(shared) {}
    /// From a live object owned by the scene graph (anything with SharedFromThis()).
    Ref(T* raw) {
        if (raw) {
            weak = std::static_pointer_cast<T>(raw->SharedFromThis());
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : weak(std::static_pointer_cast<T>(other.Lock())) {}

    /// The referenced thing, or null once it is gone. Valid until the end of the frame.
    T* Get() const { return weak.lock().get(); }
    std::shared_ptr<T> Lock() const { return weak.lock(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !weak.expired(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { weak.reset(); }

private:
    std::weak_ptr<T> weak;
};

}  // namespace engine
