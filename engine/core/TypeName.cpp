#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

namespace {
std::string Demangle(const char* name) {
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) {
        return demangled.get();
    }
#endif
    return name;
}

/// Drops namespaces but keeps template arguments intact ("Singleton<AudioController>").
std::string Unqualified(const std::string& name) {
    int depth = 0;
    std::string::size_type start = 0;
    for (std::string::size_type i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    std::string result = name.substr(start);
    for (const char* prefix : {"class ", "struct "}) {
        if (result.rfind(prefix, 0) == 0) {
            result = result.substr(std::string(prefix).size());
        }
    }
    return result;
}
}  // namespace

std::string TypeName::Of(const std::type_info& type) { return Unqualified(Demangle(type.name())); }

}  // namespace engine
