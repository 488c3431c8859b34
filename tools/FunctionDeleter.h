#pragma once

namespace tools {

/// A std::unique_ptr deleter that hands the object to a C library's destroy function:
/// `std::unique_ptr<hb_face_t, FunctionDeleter<hb_face_destroy>>`.
template <auto Destroy>
struct FunctionDeleter {
    template <class T>
    void operator()(T* object) const {
        Destroy(object);
    }
};

}  // namespace tools
