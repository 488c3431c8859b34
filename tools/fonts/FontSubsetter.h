#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <vector>

namespace fonts {

/// Cuts a font down to the characters the app's texts use, so that it ships only the glyphs
/// it can draw.
class FontSubsetter {
public:
    struct Report {
        /// Characters asked for.
        std::size_t asked = 0;
        /// Asked characters the font has, all of them kept.
        std::size_t kept = 0;
        /// Asked characters the font does not have, in code point order.
        std::vector<char32_t> missing;
        /// Size of the file written.
        std::uintmax_t bytes = 0;
    };

    /// Adds every character of every string in json, at any depth; object keys are names,
    /// not texts, and are left out.
    static void CollectCharacters(const nlohmann::json& json, std::set<char32_t>& characters);

    /// Adds the printable ASCII characters, which texts put together at run time (numbers,
    /// note names) use.
    static void AddPrintableAscii(std::set<char32_t>& characters);

    /// Writes face faceIndex of fontFile (a TrueType font or collection), cut to characters,
    /// as one TrueType font at output, replacing a file there only once the new one is
    /// complete. Absent, with an error line, when the font cannot be read or cut or the file
    /// cannot be written.
    static std::optional<Report> Subset(const std::filesystem::path& fontFile, unsigned faceIndex,
                                        const std::set<char32_t>& characters,
                                        const std::filesystem::path& output);
};

}  // namespace fonts
