// libFuzzer target: arbitrary bytes as the instrument catalogue and as the naming catalogue.
// Beyond not crashing, whatever the loader accepts must keep the promises the app relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/CatalogueRules.h"
#include "catalogue/Extensions.h"
#include "catalogue/HoleString.h"
#include "catalogue/ResourcesLoader.h"
#include "engine/core/Log.h"
#include "tests/fuzz/Promise.h"

using fuzz::Require;

namespace {

// The fingering view's reading of a hole string: split, strip "h", convert each list.
void DrawLikeTheView(const std::string& holes) {
    if (holes.empty()) {
        return;
    }
    std::vector<std::string> whole;
    std::vector<std::string> half;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = holes.find(' ', start);
        std::string token = holes.substr(start, blank - start);
        if (!token.empty() && token.back() == 'h') {
            token.pop_back();
            half.push_back(token);
        } else {
            whole.push_back(token);
        }
        if (blank == std::string::npos) {
            break;
        }
        start = blank + 1;
    }
    Extensions::ToIntArray(half);
    Extensions::ToIntArray(whole);
}

template <class Record>
void RequireConsistent(const CatalogueLoad<Record>& load) {
    Require(load.Refused() == load.records.empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto flutes = ResourcesLoader::ParseFlutes(text, "fuzz");
    RequireConsistent(flutes);
    for (const Flute& flute : flutes.records) {
        Require(!CatalogueRules::FluteFault(flute));
        for (const Note& note : flute.notes) {
            Extensions::ToInt(note.midiNumber);
            for (const NoteVariants& variant : note.noteVariants) {
                HoleString::Parse(variant.holesIndexes);
                DrawLikeTheView(variant.holesIndexes);
            }
        }
    }

    const auto namings = ResourcesLoader::ParseNamingConventions(text, "fuzz");
    RequireConsistent(namings);
    for (const NamingConventionProperty& naming : namings.records) {
        Require(!naming.notes.empty());
        Require(naming.GetNoteName(naming.notes.front().name) ==
                naming.notes.front().nameByConvention);
    }
    return 0;
}
