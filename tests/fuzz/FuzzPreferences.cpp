// libFuzzer target: arbitrary bytes as the preferences file. Loading never fails the start, the
// store saves, and what it saved reads back without a complaint and saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "tests/fuzz/Promise.h"
#include "tests/fuzz/StoreFolder.h"

using fuzz::Require;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CountComplaints();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoreFolder folder;
    const std::filesystem::path file = folder.Holding("prefs.json", data, size);
    engine::PlayerPrefs::SetFile(file);
    const bool setAside = !std::filesystem::exists(file);
    engine::PlayerPrefs::GetInt("CURRENT_INSTRUMENT");
    engine::PlayerPrefs::GetString("CURRENT_NAMING_PROPERTY");
    Require(engine::PlayerPrefs::Save());
    const std::string saved = Read(file);

    fuzz::Complaints() = 0;
    engine::PlayerPrefs::SetFile(file);
    Require(fuzz::Complaints() == 0);
    Require(engine::PlayerPrefs::Save());
    Require(Read(file) == saved);
    // The store and, when the input could not be read, the input set aside: no temp file left.
    Require(folder.Count() == (setAside ? 2 : 1));
    engine::PlayerPrefs::SetFile({});
    return 0;
}
