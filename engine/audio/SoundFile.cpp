#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisfile.h>

namespace engine {

namespace {
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FMT_MIN_SIZE = 16;
constexpr size_t EXTENSIBLE_FMT_SIZE = 40;
constexpr size_t SUBFORMAT_OFFSET = 24;
/// A longer practice take is not a clip to play into the analyser.
constexpr std::uint64_t MAX_DATA_BYTES = 512ull * 1024 * 1024;

std::uint32_t Read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t Read16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

float SampleAt(const unsigned char* at, const Format& format) {
    if (format.code == FORMAT_FLOAT) {
        const std::uint32_t raw = Read32(at);
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? value : 0.0f;
    }
    return static_cast<float>(static_cast<std::int16_t>(Read16(at))) / 32768.0f;
}
}  // namespace

std::optional<SoundFile> SoundFile::Read(const std::filesystem::path& file, std::string& error) {
    if (file.extension() == ".ogg") {
        return ReadOggVorbis(file, error);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open '" + file.string() + "'";
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto sound = Decode(bytes, error);
    if (!sound) {
        error = '\'' + file.string() + "': " + error;
    }
    return sound;
}

std::optional<SoundFile> SoundFile::Decode(const std::vector<unsigned char>& bytes,
                                           std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    Format format;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + CHUNK_HEADER <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint64_t size = Read32(chunk + 4);
        const size_t available = bytes.size() - at - CHUNK_HEADER;
        const unsigned char* body = chunk + CHUNK_HEADER;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < FMT_MIN_SIZE || size > available) {
                error = "its format chunk is cut short";
                return std::nullopt;
            }
            format.code = Read16(body);
            format.channels = Read16(body + 2);
            format.rate = static_cast<int>(Read32(body + 4));
            format.bits = Read16(body + 14);
            if (format.code == FORMAT_EXTENSIBLE && size >= EXTENSIBLE_FMT_SIZE) {
                format.code = Read16(body + SUBFORMAT_OFFSET);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = body;
            // A recorder that was stopped early may leave the size of the data it meant to write.
            dataSize = static_cast<size_t>(std::min<std::uint64_t>(size, available));
            break;
        }
        at += CHUNK_HEADER +
              static_cast<size_t>(std::min<std::uint64_t>(size + (size & 1), available));
    }
    const bool pcm16 = format.code == FORMAT_PCM && format.bits == 16;
    const bool float32 = format.code == FORMAT_FLOAT && format.bits == 32;
    if (!pcm16 && !float32) {
        error = "only 16-bit PCM and 32-bit float WAV files can be read";
        return std::nullopt;
    }
    if (format.channels < 1 || format.channels > 2 || format.rate < 8000 || format.rate > 384000) {
        error = "it needs one or two channels at 8 to 384 kHz";
        return std::nullopt;
    }
    if (!data || dataSize > MAX_DATA_BYTES) {
        error = data ? "it is too long" : "it has no sound data";
        return std::nullopt;
    }
    const size_t sampleBytes = static_cast<size_t>(format.bits / 8);
    const size_t frameBytes = sampleBytes * static_cast<size_t>(format.channels);
    SoundFile sound;
    sound.sampleRate = format.rate;
    sound.samples.reserve(dataSize / frameBytes);
    for (size_t at = 0; at + frameBytes <= dataSize; at += frameBytes) {
        // In double, so two loud float channels cannot add up to infinity.
        double sum = 0.0;
        for (int channel = 0; channel < format.channels; ++channel) {
            sum += SampleAt(data + at + static_cast<size_t>(channel) * sampleBytes, format);
        }
        sound.samples.push_back(static_cast<float>(sum / format.channels));
    }
    return sound;
}

std::optional<SoundFile> SoundFile::ReadOggVorbis(const std::filesystem::path& file,
                                                  std::string& error) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.string().c_str(), &vorbis) != 0) {
        error = '\'' + file.string() + "': not an Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    SoundFile sound;
    sound.sampleRate = info ? static_cast<int>(info->rate) : 0;
    const int channels = info ? info->channels : 0;
    if (channels < 1 || channels > 2 || sound.sampleRate < 8000) {
        ov_clear(&vorbis);
        error = '\'' + file.string() + "': it needs one or two channels at 8 kHz or more";
        return std::nullopt;
    }
    float** pcm = nullptr;
    int section = 0;
    long frames = 0;
    while ((frames = ov_read_float(&vorbis, &pcm, 4096, &section)) > 0) {
        for (long i = 0; i < frames; ++i) {
            double sum = 0.0;
            for (int channel = 0; channel < channels; ++channel) {
                sum += pcm[channel][i];
            }
            sound.samples.push_back(static_cast<float>(sum / channels));
        }
        if (sound.samples.size() * sizeof(float) > MAX_DATA_BYTES) {
            break;
        }
    }
    ov_clear(&vorbis);
    if (frames < 0) {
        error = '\'' + file.string() + "': its sound data is damaged";
        return std::nullopt;
    }
    return sound;
}

}  // namespace engine
