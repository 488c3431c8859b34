#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioData.h"

namespace engine {

/// A loaded sound with a name and a length. With an audio device it owns what the mixer
/// decoded it into; on the headless backend (or with no audio device) it carries only its
/// length, which is all a virtual clock needs. Not copyable: share it.
class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds, std::unique_ptr<AudioData> data = nullptr);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    /// Length in seconds.
    float Length() const { return length; }
    /// The mixer's decoded sound, or null.
    const AudioData* Data() const { return data.get(); }

    /// Reads the length of a WAV or (by its ".ogg" extension) Ogg Vorbis file without decoding
    /// it for a device; null with a warning when the file is not a readable clip.
    static std::shared_ptr<AudioClip> LoadInfo(const std::string& path, const std::string& name);

private:
    std::string name;
    float length;
    std::unique_ptr<AudioData> data;
};

}  // namespace engine
