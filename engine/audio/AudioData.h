#pragma once

namespace engine {

/// What a mixer decoded a clip into for its device, kept with the clip. Only the mixer that
/// made it reads it.
class AudioData {
public:
    virtual ~AudioData() = default;
};

}  // namespace engine
