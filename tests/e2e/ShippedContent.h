#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace e2e::test {

/// The catalogues and phrase table the program reads from the built resource folder, read
/// once, so the tests follow the content instead of copying it.
class ShippedContent {
public:
    /// The language the tests run the program in.
    static constexpr const char* LANGUAGE = "English";

    static const ShippedContent& Get();

    const nlohmann::json& Flute(std::size_t index) const { return flutes.at(index); }
    std::size_t FluteCount() const { return flutes.size(); }
    const nlohmann::json& Note(std::size_t flute, std::size_t note) const {
        return Flute(flute)["notes"].at(note);
    }
    std::string NoteName(std::size_t flute, std::size_t note) const {
        return Note(flute, note)["name"];
    }
    std::string Clip(std::size_t flute, std::size_t note) const {
        return Note(flute, note)["audioClipName"];
    }
    std::string ConventionName(std::size_t index) const { return naming.at(index)["name"]; }
    std::size_t ConventionCount() const { return naming.size(); }

    /// The note's name in the convention, as the piano keys show it.
    std::string Name(std::size_t convention, const std::string& noteName) const;
    /// The name as the note label shows it: " / " becomes a new line.
    std::string Shown(std::size_t convention, const std::string& noteName) const;
    /// The phrase's text in the test language, or in another.
    std::string Phrase(const std::string& name, const std::string& language = LANGUAGE) const;

private:
    ShippedContent();

    nlohmann::json flutes;
    nlohmann::json naming;
    nlohmann::json phrases;
};

}  // namespace e2e::test
