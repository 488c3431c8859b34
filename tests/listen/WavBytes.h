#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace listen::test {

/// A WAV file's bytes: `frames` interleaved per channel, as 16-bit PCM or 32-bit float.
inline std::vector<unsigned char> WavBytes(const std::vector<float>& frames, int channels, int rate,
                                           bool floating) {
    std::vector<unsigned char> out;
    const auto put16 = [&out](unsigned value) {
        out.push_back(static_cast<unsigned char>(value & 0xFF));
        out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    };
    const auto put32 = [&put16](std::uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    const auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    const unsigned bits = floating ? 32 : 16;
    const auto dataBytes = static_cast<std::uint32_t>(frames.size() * bits / 8);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(floating ? 3 : 1);
    put16(static_cast<unsigned>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels) * bits / 8);
    put16(static_cast<unsigned>(channels) * bits / 8);
    put16(bits);
    tag("data");
    put32(dataBytes);
    for (const float frame : frames) {
        if (floating) {
            std::uint32_t raw = 0;
            std::memcpy(&raw, &frame, sizeof raw);
            put32(raw);
        } else {
            put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(frame * 32767.0f)));
        }
    }
    return out;
}

inline void WriteWav(const std::filesystem::path& file, const std::vector<float>& frames,
                     int channels, int rate, bool floating) {
    const auto bytes = WavBytes(frames, channels, rate, floating);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace listen::test
