#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

/// A loaded sound with a name and a length. On the SDL backend it owns the mixer chunk; on
/// the headless backend (or with no audio device) it carries only its length, which is all a
/// virtual clock needs. Not copyable: share it.
class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    /// Length in seconds.
    float Length() const { return length; }
    Mix_Chunk* Chunk() const { return chunk; }

    /// Reads the length of a WAV or (by its ".ogg" extension) Ogg Vorbis file without decoding
    /// it for a device; null with a warning when the file is not a readable clip.
    static std::shared_ptr<AudioClip> LoadInfo(const std::string& path, const std::string& name);

private:
    std::string name;
    float length;
    Mix_Chunk* chunk;
};

}  // namespace engine
