#include "engine/backend/Backend.h"

#include <utility>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Backend> Backend::Create(bool headless) {
    if (headless) {
        return std::make_unique<HeadlessBackend>();
    }
    return std::make_unique<SdlBackend>();
}

void Backend::RequestCapture(const std::string& file, CaptureDone done) {
    captures.push_back({file, std::move(done)});
}

bool Backend::SaveCapture() {
    // Taken first: a `done` may ask for another capture, which belongs to a later frame.
    const std::vector<CaptureRequest> due = std::exchange(captures, {});
    bool allSaved = true;
    for (const CaptureRequest& request : due) {
        std::string error;
        if (WriteCapture(request.file, error)) {
            Log::Info("screenshot saved to " + request.file);
            error.clear();
        } else {
            error = "screen capture '" + request.file + "' failed: " + error;
            allSaved = false;
            if (!request.done) {
                Log::Error(error);
            }
        }
        if (request.done) {
            request.done(error);
        }
    }
    return allSaved;
}

}  // namespace engine
