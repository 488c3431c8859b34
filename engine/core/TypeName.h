#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Readable class names for the log, the scene dump and the single-instance lines: the
/// unqualified name of a type ("AudioController", not "app::AudioController").
class TypeName {
public:
    static std::string Of(const std::type_info& type);
    template <typename T>
    static std::string Of() {
        return Of(typeid(T));
    }
};

}  // namespace engine
