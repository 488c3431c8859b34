#include "engine/backend/Backend.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> Backend::Create(bool headless) {
    if (headless) {
        return std::make_unique<HeadlessBackend>();
    }
    return std::make_unique<SdlBackend>();
}

bool Backend::SaveCapture() {
    const std::string file = std::move(captureFile);
    captureFile.clear();
    return WriteCapture(file);
}

}  // namespace engine
