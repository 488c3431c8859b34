#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/EData.h"
#include "tests/utility/TempFolder.h"

namespace {

using Game::Extensions::EData;

std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    return bytes;
}

TEST(EDataTest, LoadGivesBackExactlyTheSavedBytes) {
    TempFolder folder;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {0x00}, {0xEF, 0xBB, 0xBF, 0x00, 0x0A, 0x0D, 0xFF}, Counting(200 * 1024 + 3)};
    for (const auto& bytes : cases) {
        const std::string path = folder.File("data.bin");
        EData::Save(path, bytes);
        EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
        EXPECT_EQ(EData::Load(path), bytes) << bytes.size() << " bytes";
    }
}

TEST(EDataTest, SavingOverALongerFileLeavesNothingOfIt) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    EData::Save(path, Counting(1000));
    EData::Save(path, {1, 2, 3});
    EXPECT_EQ(EData::Load(path), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(EDataTest, FileErrorsReachTheCaller) {
    TempFolder folder;
    EXPECT_THROW(EData::Load(folder.File("missing.bin")), std::system_error);
    EXPECT_THROW(EData::Load(folder.Path().string()), std::system_error) << "a folder";
    EXPECT_THROW(EData::Save(folder.File("no/such/folder.bin"), {1}), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));
}

}  // namespace
