#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

namespace {
/// The length of an Ogg Vorbis file from its headers and last page, without decoding it.
std::shared_ptr<AudioClip> LoadOggInfo(const std::string& path, const std::string& name) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        Log::Warning("cannot read sound '" + path + "': not an Ogg Vorbis file");
        return nullptr;
    }
    const double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (seconds < 0) {
        Log::Warning("cannot read sound '" + path + "': its length is unknown");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, static_cast<float>(seconds));
}
uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

/// The length of a RIFF WAVE file from its format and data chunks' headers.
std::optional<float> WavSeconds(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[12];
    if (!file.read(reinterpret_cast<char*>(header), sizeof(header)) ||
        std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
        return std::nullopt;
    }
    uint32_t bytesPerSecond = 0;
    unsigned char chunk[8];
    while (file.read(reinterpret_cast<char*>(chunk), sizeof(chunk))) {
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const uint32_t size = LittleEndian(chunk + 4, 4);
        if (id == "fmt ") {
            unsigned char format[16];
            if (size < sizeof(format) || !file.read(reinterpret_cast<char*>(format), 16)) {
                return std::nullopt;
            }
            bytesPerSecond = LittleEndian(format + 8, 4);
            file.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (bytesPerSecond == 0) {
                return std::nullopt;
            }
            return static_cast<float>(static_cast<double>(size) / bytesPerSecond);
        } else {
            file.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return std::nullopt;
}
}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, std::unique_ptr<AudioData> data)
    : name(std::move(name)), length(lengthSeconds), data(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::LoadInfo(const std::string& path, const std::string& name) {
    if (std::filesystem::path(path).extension() == ".ogg") {
        return LoadOggInfo(path, name);
    }
    const std::optional<float> seconds = WavSeconds(path);
    if (!seconds) {
        Log::Warning("cannot read sound '" + path + "': not a WAV file");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, *seconds);
}

}  // namespace engine
