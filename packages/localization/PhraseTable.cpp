#include "packages/localization/PhraseTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"

namespace localization {

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view text) {
    return '\'' + std::string(text) + '\'';
}

/// Thrown for a table whose outline is wrong; caught in Parse, which then gives an empty table.
class MalformedTable : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> ReadLanguages(const Json& root) {
    const auto found = root.find("languages");
    if (found == root.end() || !found->is_array()) {
        throw MalformedTable("\"languages\" is not an array");
    }
    std::vector<std::string> languages;
    for (const Json& language : *found) {
        if (!language.is_string() || language.get_ref<const std::string&>().empty()) {
            throw MalformedTable("\"languages\" holds an entry that is not a language name");
        }
        languages.push_back(language.get<std::string>());
    }
    return languages;
}

const Json& PhrasesObject(const Json& root) {
    const auto found = root.find("phrases");
    if (found == root.end() || !found->is_object()) {
        throw MalformedTable("\"phrases\" is not an object");
    }
    return *found;
}

/// `text` cut to at most `limit` bytes, never inside a UTF-8 character.
std::string CutToLimit(std::string text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

}  // namespace

PhraseTable PhraseTable::Parse(std::string_view json, std::string_view sourceName) {
    // Nesting deeper than a table has is left out; what is left is then skipped entry by entry.
    bool tooDeep = false;
    const Json root = engine::BoundedJson::Parse(json, tooDeep);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("phrase table " + Quoted(sourceName) + " is not a JSON object");
        return {};
    }
    PhraseTable table;
    try {
        table.languages = ReadLanguages(root);
        for (const auto& [phrase, texts] : PhrasesObject(root).items()) {
            if (!texts.is_object()) {
                engine::Log::Warning("phrase table " + Quoted(sourceName) + ": phrase " +
                                     Quoted(phrase) + " is not an object and was skipped");
                continue;
            }
            TextsByLanguage& kept = table.phrases[phrase];
            for (const auto& [language, text] : texts.items()) {
                if (!text.is_string() || !table.HasLanguage(language)) {
                    engine::Log::Warning("phrase table " + Quoted(sourceName) + ": text of " +
                                         Quoted(phrase) + " in " + Quoted(language) +
                                         " was skipped");
                    continue;
                }
                const std::string& whole = text.get_ref<const std::string&>();
                if (whole.size() > MAX_TEXT_BYTES) {
                    engine::Log::Warning("phrase table " + Quoted(sourceName) + ": text of " +
                                         Quoted(phrase) + " in " + Quoted(language) + " holds " +
                                         std::to_string(whole.size()) + " bytes, cut to " +
                                         std::to_string(MAX_TEXT_BYTES));
                }
                kept.emplace(language, CutToLimit(whole, MAX_TEXT_BYTES));
            }
        }
    } catch (const MalformedTable& error) {
        engine::Log::Error("phrase table " + Quoted(sourceName) + " is malformed: " + error.what());
        return {};
    }
    return table;
}

std::optional<std::string> PhraseTable::Text(std::string_view phrase,
                                             std::string_view language) const {
    const auto texts = phrases.find(phrase);
    if (texts == phrases.end()) {
        return std::nullopt;
    }
    const auto text = texts->second.find(language);
    if (text == texts->second.end() || text->second.empty()) {
        return std::nullopt;
    }
    return text->second;
}

const std::vector<std::string>& PhraseTable::Languages() const {
    return languages;
}

std::vector<std::string> PhraseTable::PhraseNames() const {
    std::vector<std::string> names;
    names.reserve(phrases.size());
    for (const auto& entry : phrases) {
        names.push_back(entry.first);
    }
    return names;
}

bool PhraseTable::HasLanguage(std::string_view language) const {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace localization
