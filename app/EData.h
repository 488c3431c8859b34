#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Extensions {

/// Raw byte files: the bytes as they are, no header, no length, no encoding.
class EData {
public:
    /// Creates the file at `path` (emptying an existing one) and writes `bytes` to it. Throws
    /// std::system_error when the file cannot be opened or written.
    static void Save(const std::string& path, const std::vector<std::uint8_t>& bytes);
    /// Every byte of the existing file at `path`. Throws std::system_error when it cannot be
    /// opened or read, and std::length_error past 2,147,483,647 bytes.
    static std::vector<std::uint8_t> Load(const std::string& path);

    static constexpr std::uintmax_t MAX_LOAD_BYTES = 2147483647;
};

}  // namespace Game::Extensions
