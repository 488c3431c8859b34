#include "tools/content_check/ContentChecker.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "catalogue/CatalogueRules.h"
#include "catalogue/HoleString.h"
#include "catalogue/ResourcesLoader.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "packages/localization/PhraseTable.h"

namespace {

const std::vector<std::string> PICTURE_EXTENSIONS = {".png", ".jpg", ".jpeg", ".svg"};

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string Instrument(const Flute& flute) {
    return "instrument " + Quoted(flute.name);
}

std::string Where(const Flute& flute, const Note& note, std::size_t noteIndex) {
    return Instrument(flute) + ", " + CatalogueRules::DescribeNote(note, noteIndex);
}

template <class Record>
void CollectLoadFaults(const CatalogueLoad<Record>& load, std::vector<std::string>& faults) {
    if (load.Refused()) {
        faults.push_back("catalogue " + Quoted(load.source) + " refused: " + load.refusal);
    }
    for (const std::string& line : load.leftOut) {
        faults.push_back("catalogue " + Quoted(load.source) + ": " + line);
    }
}

// Names that occur more than once, each reported once, in first-seen order.
std::vector<std::string> Duplicates(const std::vector<std::string>& names) {
    std::map<std::string, int> seen;
    std::vector<std::string> duplicates;
    for (const std::string& name : names) {
        if (++seen[name] == 2) {
            duplicates.push_back(name);
        }
    }
    return duplicates;
}

// Restores the resource root the checker replaced, whatever way Run ends.
class ResourceRootScope {
public:
    explicit ResourceRootScope(const std::filesystem::path& root)
        : previous(engine::Resources::Root()) {
        engine::Resources::SetRoot(root);
    }
    ~ResourceRootScope() { engine::Resources::SetRoot(previous); }
    ResourceRootScope(const ResourceRootScope&) = delete;
    ResourceRootScope& operator=(const ResourceRootScope&) = delete;

private:
    std::filesystem::path previous;
};

}  // namespace

ContentChecker::ContentChecker(std::filesystem::path root) : root(std::move(root)) {}

std::vector<std::string> ContentChecker::Run() {
    ResourceRootScope scope(root);
    faults.clear();
    CheckCatalogues();
    CheckUniqueNames();
    CheckHoles();
    CheckNaming();
    CheckClips();
    CheckPhrases();
    CheckPhotoFolder();
    if (checkPhotos) {
        CheckPhotoNames();
    }
    return faults;
}

void ContentChecker::CheckCatalogues() {
    auto flutesLoad = ResourcesLoader::ReadFlutes();
    auto namingsLoad = ResourcesLoader::ReadNamingConventions();
    CollectLoadFaults(flutesLoad, faults);
    CollectLoadFaults(namingsLoad, faults);
    flutes = std::move(flutesLoad.records);
    namings = std::move(namingsLoad.records);
}

void ContentChecker::CheckUniqueNames() {
    std::vector<std::string> fluteNames;
    for (const Flute& flute : flutes) {
        fluteNames.push_back(flute.name);
        std::vector<std::string> noteNames;
        for (const Note& note : flute.notes) {
            noteNames.push_back(note.name);
        }
        for (const std::string& name : Duplicates(noteNames)) {
            Fault(Instrument(flute) + ": note name " + Quoted(name) + " is used more than once");
        }
    }
    for (const std::string& name : Duplicates(fluteNames)) {
        Fault("instrument name " + Quoted(name) + " is used more than once");
    }
    std::vector<std::string> namingNames;
    for (const NamingConventionProperty& naming : namings) {
        namingNames.push_back(naming.name);
    }
    for (const std::string& name : Duplicates(namingNames)) {
        Fault("naming convention name " + Quoted(name) + " is used more than once");
    }
}

void ContentChecker::CheckHoles() {
    for (const Flute& flute : flutes) {
        for (std::size_t n = 0; n < flute.notes.size(); ++n) {
            const Note& note = flute.notes[n];
            for (std::size_t v = 0; v < note.noteVariants.size(); ++v) {
                for (const HoleString::Hole& hole :
                     HoleString::Parse(note.noteVariants[v].holesIndexes)) {
                    if (hole.number >= HOLE_COUNT) {
                        Fault(Where(flute, note, n) + ", variant #" + std::to_string(v + 1) +
                              ": hole " + std::to_string(hole.number) + " is outside 0 to " +
                              std::to_string(HOLE_COUNT - 1));
                    }
                }
            }
        }
    }
}

void ContentChecker::CheckNaming() {
    for (const NamingConventionProperty& naming : namings) {
        std::set<std::string> reported;
        for (const Flute& flute : flutes) {
            for (const Note& note : flute.notes) {
                if (reported.count(note.name)) {
                    continue;
                }
                const auto item =
                    std::find_if(naming.notes.begin(), naming.notes.end(),
                                 [&](const NamingItem& entry) { return entry.name == note.name; });
                if (item == naming.notes.end()) {
                    Fault("naming convention " + Quoted(naming.name) + " has no name for note " +
                          Quoted(note.name) + " (" + Instrument(flute) + ")");
                    reported.insert(note.name);
                } else if (item->nameByConvention.empty()) {
                    Fault("naming convention " + Quoted(naming.name) +
                          " has an empty name for note " + Quoted(note.name));
                    reported.insert(note.name);
                }
            }
        }
    }
}

void ContentChecker::CheckClips() {
    std::set<std::string> clips;
    for (const auto& file : engine::Resources::ListFiles(SOUNDS_FOLDER, {".wav", ".ogg"})) {
        clips.insert(LowerCase(file.stem().string()));
    }
    for (const Flute& flute : flutes) {
        for (std::size_t n = 0; n < flute.notes.size(); ++n) {
            const Note& note = flute.notes[n];
            if (note.audioClipName.empty()) {
                Fault(Where(flute, note, n) + ": no audioClipName");
            } else if (!clips.count(LowerCase(note.audioClipName))) {
                Fault(Where(flute, note, n) + ": clip " + Quoted(note.audioClipName) +
                      " is not in " + SOUNDS_FOLDER);
            }
        }
    }
}

void ContentChecker::CheckPhrases() {
    const auto text = engine::Resources::LoadText(PHRASE_TABLE_PATH);
    if (!text) {
        Fault(std::string("phrase table ") + PHRASE_TABLE_PATH + " is missing");
        return;
    }
    const auto table = localization::PhraseTable::Parse(*text, PHRASE_TABLE_PATH);
    if (table.Languages().empty()) {
        Fault(std::string("phrase table ") + PHRASE_TABLE_PATH + " has no language");
        return;
    }
    std::vector<std::string> phrases;
    for (const Flute& flute : flutes) {
        phrases.push_back(flute.name);
        phrases.push_back(flute.fullName);
    }
    for (const NamingConventionProperty& naming : namings) {
        phrases.push_back(naming.name);
    }
    phrases.insert(phrases.end(), std::begin(FIXED_PHRASES), std::end(FIXED_PHRASES));
    std::set<std::string> checked;
    for (const std::string& phrase : phrases) {
        if (checked.insert(phrase).second) {
            CheckPhrase(table, phrase);
        }
    }
}

void ContentChecker::CheckPhrase(const localization::PhraseTable& table,
                                 const std::string& phrase) {
    std::string missing;
    for (const std::string& language : table.Languages()) {
        const auto text = table.Text(phrase, language);
        if (!text || text->empty()) {
            missing += (missing.empty() ? "" : ", ") + language;
        }
    }
    if (!missing.empty()) {
        Fault("phrase " + Quoted(phrase) + " has no text in " + missing);
    }
}

void ContentChecker::CheckPhotoFolder() {
    std::vector<std::string> names;
    for (const auto& file : engine::Resources::ListFiles(PHOTOS_FOLDER, PICTURE_EXTENSIONS)) {
        names.push_back(file.stem().string());
    }
    for (const std::string& name : Duplicates(names)) {
        Fault(std::string("picture name ") + Quoted(name) + " is used more than once in " +
              PHOTOS_FOLDER);
    }
}

void ContentChecker::CheckPhotoNames() {
    std::set<std::string> photos;
    for (const auto& photo : ResourcesLoader::LoadFlutePhotos()) {
        photos.insert(photo->Name());
    }
    for (const Flute& flute : flutes) {
        for (std::size_t n = 0; n < flute.notes.size(); ++n) {
            const Note& note = flute.notes[n];
            for (std::size_t v = 0; v < note.noteVariants.size(); ++v) {
                const std::string& photo = note.noteVariants[v].photoName;
                if (!photos.count(photo)) {
                    Fault(Where(flute, note, n) + ", variant #" + std::to_string(v + 1) +
                          ": photo " + Quoted(photo) + " is not a readable picture in " +
                          PHOTOS_FOLDER);
                }
            }
        }
    }
}
