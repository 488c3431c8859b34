#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "packages/localization/PhraseTable.h"

namespace localization {

/// The app-wide phrase table and current language. Main thread only: the state is set at
/// start-up (and by tests) and read by the user-interface code afterwards.
class Localization {
public:
    /// The resource path of the shipped phrase table.
    static constexpr std::string_view PHRASES_PATH = "Localization/Phrases";
    /// The language used when neither the request nor the system locale names one of the table.
    static constexpr std::string_view FALLBACK_LANGUAGE = "English";

    /// Loads "Localization/Phrases" and picks the current language: `requested` when the
    /// table has it, else the system's preferred locale, else
    /// "English". A missing or malformed table logs an error and leaves an empty table; an
    /// unknown `requested` logs a warning.
    static void Initialize(const std::optional<std::string>& requested);

    /// The current language's name ("English" until something else is chosen).
    static const std::string& CurrentLanguage();

    /// Makes `language` current. Any name is accepted; one the table lacks gives no texts.
    static void SetCurrentLanguage(const std::string& language);

    /// The phrase's text in the current language, absent when there is none.
    static std::optional<std::string> GetTranslation(std::string_view phrase);

    /// The phrase's text in the current language, or `fallback` when there is none.
    static std::string PhraseOr(std::string_view phrase, std::string_view fallback);

    /// A placeholder's name and the value it stands for.
    using Placeholder = std::pair<std::string_view, std::string_view>;

    /// `text` with every "{name}" of `values` replaced by its value, in one pass: a value is
    /// never searched for placeholders itself, and a placeholder without a value, or braces
    /// that name none, stay as they are.
    static std::string Fill(std::string_view text, std::initializer_list<Placeholder> values);

    /// The table in use; valid until the next Initialize or SetTable.
    static const PhraseTable& Table();

    /// Replaces the table in use (tests); the current language is left as it is.
    static void SetTable(PhraseTable table);

    /// "de", "de_DE", "de-AT.UTF-8" → "German"; unknown → absent.
    static std::optional<std::string> LanguageFromLocale(std::string_view locale);

private:
    /// The first of the system's preferred locales that names a language of the table.
    static std::optional<std::string> SystemLanguage();
    static std::string ChooseLanguage(const std::optional<std::string>& requested);
};

}  // namespace localization
