#include "tools/sounds/WavFile.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

namespace sounds {

namespace {
constexpr std::uint16_t PCM_FORMAT = 1;
constexpr std::uint16_t CHANNELS = 1;
constexpr std::uint16_t BITS_PER_SAMPLE = 16;
constexpr std::uint32_t FMT_CHUNK_SIZE = 16;
constexpr std::uint32_t HEADER_BYTES_AFTER_SIZE = 36;

// RIFF is little-endian whatever the machine is.
void PutLittleEndian(std::vector<char>& bytes, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void PutTag(std::vector<char>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<char> Encode(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = CHANNELS * BITS_PER_SAMPLE / 8;
    std::vector<char> bytes;
    bytes.reserve(HEADER_BYTES_AFTER_SIZE + 8 + dataBytes);
    PutTag(bytes, "RIFF");
    PutLittleEndian(bytes, HEADER_BYTES_AFTER_SIZE + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, FMT_CHUNK_SIZE, 4);
    PutLittleEndian(bytes, PCM_FORMAT, 2);
    PutLittleEndian(bytes, CHANNELS, 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    PutLittleEndian(bytes, blockAlign, 2);
    PutLittleEndian(bytes, BITS_PER_SAMPLE, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}
}  // namespace

bool WavFile::WriteMono16(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                          int sampleRate) {
    const std::vector<char> bytes = Encode(samples, sampleRate);
    const engine::SafeFile::WriteResult written = engine::SafeFile::WriteAtomically(
        path, std::as_bytes(std::span(bytes)), {.tempSuffix = ".partial"});
    if (!written.Ok()) {
        engine::Log::Error("Cannot write sound clip \"" + path.string() +
                           "\": " + written.Describe());
        return false;
    }
    return true;
}

}  // namespace sounds
