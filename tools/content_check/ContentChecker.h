#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/Flute.h"
#include "catalogue/NamingConventionProperty.h"

namespace localization {
class PhraseTable;
}

/// Checks the content of a resource folder before it ships: the catalogues load with nothing
/// refused or left out; names are unique; every hole is one of the chart's holes; every note
/// has a name in every naming convention and a clip in "Sounds/"; every phrase the app looks
/// up has text in every language of the phrase table; and, when asked, every fingering has
/// its photograph in "FlutePhotos/".
class ContentChecker {
public:
    /// Holes of the fingering chart, numbered 0 to HOLE_COUNT - 1.
    static constexpr int HOLE_COUNT = 8;
    static constexpr const char* PHRASE_TABLE_PATH = "Localization/Phrases";
    static constexpr const char* SOUNDS_FOLDER = "Sounds/";
    static constexpr const char* PHOTOS_FOLDER = "FlutePhotos/";
    /// Phrases the app looks up besides the names of the instruments and conventions.
    static constexpr const char* FIXED_PHRASES[] = {
        "Variant",
        "YoutubeLink",
        "HelpLink",
        "HelpLink3d",
        "Free",
        "RateBox title",
        "RateBox message",
        "RateBox rateButton",
        "RateBox postponeButton",
        "RateBox rejectButton",
    };

    explicit ContentChecker(std::filesystem::path root);

    /// Also require a readable picture for every `photoName`.
    void SetCheckPhotos(bool enabled) { checkPhotos = enabled; }

    /// Runs every check over the folder; one readable line per fault, none when the content
    /// is sound. Points engine::Resources at the folder while it runs and back afterwards.
    std::vector<std::string> Run();

private:
    void CheckCatalogues();
    void CheckUniqueNames();
    void CheckHoles();
    void CheckNaming();
    void CheckClips();
    void CheckPhrases();
    void CheckPhrase(const localization::PhraseTable& table, const std::string& phrase);
    void CheckPhotoNames();
    void CheckPhotoFolder();

    void Fault(std::string line) { faults.push_back(std::move(line)); }

    std::filesystem::path root;
    bool checkPhotos = false;
    std::vector<Flute> flutes;
    std::vector<NamingConventionProperty> namings;
    std::vector<std::string> faults;
};
