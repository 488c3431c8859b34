#include "packages/localization/Localization.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace localization {

namespace {

struct State {
    PhraseTable table;
    std::string currentLanguage{Localization::FALLBACK_LANGUAGE};
};

State& Current() {
    static State state;
    return state;
}

/// ISO 639-1 codes of the languages the app is translated into.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> LANGUAGE_CODES{{
    {"en", "English"},
    {"de", "German"},
    {"fr", "French"},
    {"es", "Spanish"},
    {"it", "Italian"},
    {"ru", "Russian"},
    {"zh", "Chinese"},
    {"ja", "Japanese"},
}};

/// The language part of a locale name: what comes before a region ("_AT", "-AT"), an
/// encoding (".UTF-8") or a modifier ("@euro"), in lower case.
std::string LanguageCode(std::string_view locale) {
    const auto end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

}  // namespace

void Localization::Initialize(const std::optional<std::string>& requested) {
    const auto text = engine::Resources::LoadText(PHRASES_PATH);
    if (text) {
        Current().table = PhraseTable::Parse(*text, PHRASES_PATH);
    } else {
        engine::Log::Error("phrase table '" + std::string(PHRASES_PATH) +
                           "' could not be read; texts stay untranslated");
        Current().table = PhraseTable{};
    }
    Current().currentLanguage = ChooseLanguage(requested);
}

std::string Localization::ChooseLanguage(const std::optional<std::string>& requested) {
    // Without a table no language can be matched; the load has already said why.
    if (Table().Languages().empty()) {
        return std::string(FALLBACK_LANGUAGE);
    }
    if (requested) {
        if (Table().HasLanguage(*requested)) {
            return *requested;
        }
        engine::Log::Warning("unknown language '" + *requested +
                             "'; using the system language instead");
    }
    if (auto system = SystemLanguage()) {
        return *system;
    }
    return std::string(FALLBACK_LANGUAGE);
}

std::optional<std::string> Localization::SystemLanguage() {
    for (const std::string& locale : engine::Platform::PreferredLocales()) {
        const auto language = LanguageFromLocale(locale);
        if (language && Table().HasLanguage(*language)) {
            return language;
        }
    }
    return std::nullopt;
}

const std::string& Localization::CurrentLanguage() {
    return Current().currentLanguage;
}

void Localization::SetCurrentLanguage(const std::string& language) {
    Current().currentLanguage = language;
}

std::optional<std::string> Localization::GetTranslation(std::string_view phrase) {
    return Table().Text(phrase, CurrentLanguage());
}

std::string Localization::PhraseOr(std::string_view phrase, std::string_view fallback) {
    auto text = GetTranslation(phrase);
    return text ? std::move(*text) : std::string(fallback);
}

std::string Localization::Fill(std::string_view text, std::initializer_list<Placeholder> values) {
    std::string filled;
    filled.reserve(text.size());
    size_t from = 0;
    while (from < text.size()) {
        const size_t open = text.find('{', from);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        filled.append(text.substr(from, open - from));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const Placeholder& p) { return p.first == name; });
        if (value == values.end()) {
            // Not one of ours: keep the brace and look for a placeholder right after it.
            filled += '{';
            from = open + 1;
            continue;
        }
        filled.append(value->second);
        from = close + 1;
    }
    filled.append(text.substr(from));
    return filled;
}

const PhraseTable& Localization::Table() {
    return Current().table;
}

void Localization::SetTable(PhraseTable table) {
    Current().table = std::move(table);
}

std::optional<std::string> Localization::LanguageFromLocale(std::string_view locale) {
    const std::string code = LanguageCode(locale);
    for (const auto& [known, language] : LANGUAGE_CODES) {
        if (code == known) {
            return std::string(language);
        }
    }
    return std::nullopt;
}

}  // namespace localization
