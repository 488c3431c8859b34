// libFuzzer target: arbitrary bytes as the phrase table. Whatever the table keeps must read the
// way the app reads it: a phrase in a declared language is a text, never an empty one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "packages/localization/PhraseTable.h"
#include "tests/fuzz/Promise.h"

using fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const localization::PhraseTable table = localization::PhraseTable::Parse(text, "fuzz");
    for (const std::string& language : table.Languages()) {
        Require(table.HasLanguage(language));
        for (const std::string& phrase : table.PhraseNames()) {
            const auto translated = table.Text(phrase, language);
            Require(!translated || !translated->empty());
        }
    }
    Require(!table.Text("RateBox title", "no such language"));
    return 0;
}
