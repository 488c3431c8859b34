#include "engine/render/TextRequest.h"

#include <functional>

namespace engine {

size_t TextRequest::Hash::operator()(const TextRequest& request) const {
    size_t hash = std::hash<std::string>{}(request.text);
    const auto mix = [&hash](size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    for (const std::string& other : request.together) {
        mix(std::hash<std::string>{}(other));
    }
    mix(static_cast<size_t>(request.bold) | static_cast<size_t>(request.wrap) << 1 |
        static_cast<size_t>(request.bestFit) << 2);
    for (int value :
         {request.pixelSize, request.minPixelSize, request.boxWidth, request.boxHeight}) {
        mix(static_cast<size_t>(value));
    }
    return hash;
}

}  // namespace engine
