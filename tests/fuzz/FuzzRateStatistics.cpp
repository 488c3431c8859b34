// libFuzzer target: arbitrary bytes as the rate prompt's statistics file. Whatever loads saves,
// and the saved record loads again, unchanged and without a complaint.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "packages/rateprompt/RateBoxStatisticsFile.h"
#include "tests/fuzz/Promise.h"
#include "tests/fuzz/StoreFolder.h"

using fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CountComplaints();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoreFolder folder;
    const std::filesystem::path file =
        folder.Holding(rateprompt::RateBoxStatisticsFile::FILE_NAME, data, size);
    rateprompt::RateBoxStatisticsFile store(file);
    const rateprompt::RateBoxStatistics loaded = store.Load();
    Require(store.Save(loaded));

    fuzz::Complaints() = 0;
    rateprompt::RateBoxStatisticsFile again(file);
    Require(again.Load() == loaded);
    Require(fuzz::Complaints() == 0);
    return 0;
}
