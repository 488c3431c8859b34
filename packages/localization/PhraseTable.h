#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localization {

/// The translated texts of the app, by phrase name and language name. A plain value: parsing
/// keeps no global state, so tests and tools can hold several tables at once.
class PhraseTable {
public:
    PhraseTable() = default;

    /// The most a text may hold, in bytes (the longest shipped one holds about 250); a longer one
    /// is cut at a character's start, with a warning.
    static constexpr size_t MAX_TEXT_BYTES = 2000;

    /// Parses the table; a malformed table logs an error naming `sourceName` and gives an empty
    /// table. A single entry of the wrong kind (a text that is not a string, a text for a
    /// language the table does not list) is skipped with a warning; the rest is kept. A text
    /// longer than MAX_TEXT_BYTES is cut to it.
    static PhraseTable Parse(std::string_view json, std::string_view sourceName);

    /// Text of the phrase in that language; absent when the phrase or that language's text is
    /// missing or empty.
    std::optional<std::string> Text(std::string_view phrase, std::string_view language) const;

    /// The languages the table declares, in the table's order.
    const std::vector<std::string>& Languages() const;

    /// Every phrase name of the table, sorted.
    std::vector<std::string> PhraseNames() const;

    /// True when the table declares the language (exact, case-sensitive name).
    bool HasLanguage(std::string_view language) const;

private:
    using TextsByLanguage = std::map<std::string, std::string, std::less<>>;

    std::vector<std::string> languages;
    std::map<std::string, TextsByLanguage, std::less<>> phrases;
};

}  // namespace localization
