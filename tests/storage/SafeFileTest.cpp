#include "engine/storage/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/storage/StorageFolderTest.h"

namespace {

namespace fs = std::filesystem;
using engine::SafeFile;
using Found = SafeFile::ReadResult::Found;

class SafeFileTest : public engine::test::StorageFolderTest {
protected:
    void SetUp() override {
        StorageFolderTest::SetUp();
        file = folder / "data.json";
    }

    fs::path file;
};

TEST_F(SafeFileTest, ReplacesTheFileWholeAndLeavesNoTempBehind) {
    Write(file, "an older, longer file than the one that replaces it");
    const SafeFile::WriteResult written = SafeFile::WriteAtomically(file, "{}\n");
    ASSERT_TRUE(written.Ok()) << written.Describe();
    EXPECT_EQ(written.temp.parent_path(), folder);
    EXPECT_EQ(written.temp.filename().string().rfind("data.json.", 0), 0u) << written.temp;
    EXPECT_EQ(written.temp.extension(), ".tmp");
    EXPECT_EQ(Read(file), "{}\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"data.json"});

    const std::string binary("\0\xff\r\n", 4);
    ASSERT_TRUE(SafeFile::WriteAtomically(file, std::as_bytes(std::span(binary))).Ok());
    EXPECT_EQ(Read(file), binary);
    ASSERT_TRUE(SafeFile::WriteAtomically(file, "").Ok());
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(SafeFileTest, AReaderSeesTheOldFileOrTheNewOneNeverPartOfOne) {
    const std::string first(256 * 1024, 'a');
    const std::string second(128 * 1024, 'b');
    ASSERT_TRUE(SafeFile::WriteAtomically(file, first).Ok());
    std::atomic<bool> writing = true;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (writing) {
            const std::string seen = Read(file);
            if (seen != first && seen != second) {
                ++torn;
            }
        }
    });
    bool allWritten = true;
    for (int i = 0; i < 40; ++i) {
        allWritten =
            SafeFile::WriteAtomically(file, i % 2 == 0 ? second : first).Ok() && allWritten;
    }
    writing = false;
    reader.join();
    EXPECT_TRUE(allWritten);
    EXPECT_EQ(torn, 0);
}

TEST_F(SafeFileTest, AMissingFolderFailsCleanlyUnlessAskedToCreateIt) {
    const fs::path nested = folder / "missing" / "deeper" / "data.json";
    const SafeFile::WriteResult refused = SafeFile::WriteAtomically(nested, "x");
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.failedAt, SafeFile::Step::Opening);
    EXPECT_EQ(refused.Describe(),
              "cannot write '" + refused.temp.string() + "': " + std::strerror(ENOENT));
    EXPECT_TRUE(Names().empty());

    ASSERT_TRUE(SafeFile::WriteAtomically(nested, "x", {.createFolders = true}).Ok());
    EXPECT_EQ(Read(nested), "x");

    Write(folder / "blocker", "a file where a folder should be");
    const SafeFile::WriteResult blocked =
        SafeFile::WriteAtomically(folder / "blocker" / "data.json", "x", {.createFolders = true});
    EXPECT_EQ(blocked.failedAt, SafeFile::Step::CreatingFolder);
    EXPECT_EQ(blocked.path, folder / "blocker");
    EXPECT_EQ(blocked.Describe().rfind("cannot create folder '" + blocked.path.string() + "': ", 0),
              0u);
}

#if defined(__unix__) || defined(__APPLE__)
TEST_F(SafeFileTest, AnUnwritableFolderFailsCleanlyAndKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop the superuser";
    }
    Write(file, "old");
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const SafeFile::WriteResult written = SafeFile::WriteAtomically(file, "new");
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(written.Ok());
    EXPECT_TRUE(written.error);
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"data.json"});
}
#endif

#if defined(__linux__)
TEST_F(SafeFileTest, AFullDiskIsAWritingFailureWithItsCause) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const std::string bytes(64 * 1024, 'x');
    const SafeFile::WriteResult written =
        SafeFile::WriteDurably("/dev/full", std::as_bytes(std::span(bytes)));
    EXPECT_EQ(written.failedAt, SafeFile::Step::Writing);
    EXPECT_EQ(written.error, std::errc::no_space_on_device);
}
#endif

#if defined(__unix__) || defined(__APPLE__)
TEST_F(SafeFileTest, WhatStandsAtAnEarlierTempPathIsNeverWrittenThrough) {
    const fs::path document = folder / "document.txt";
    Write(document, "the user's own words");
    Write(file, "old");
    fs::create_symlink(document, folder / "data.json.tmp");
    Write(folder / "data.json.part", "stale bytes of a crashed run");
    fs::create_directories(folder / "data.json.partial" / "inner");

    for (const std::string_view suffix : {".tmp", ".part", ".partial"}) {
        const SafeFile::WriteResult written =
            SafeFile::WriteAtomically(file, "new", {.tempSuffix = suffix});
        ASSERT_TRUE(written.Ok()) << written.Describe();
        EXPECT_EQ(Read(file), "new");
        EXPECT_FALSE(fs::is_symlink(file));
    }
    EXPECT_EQ(Read(document), "the user's own words");
    EXPECT_TRUE(fs::is_symlink(folder / "data.json.tmp"));
    EXPECT_EQ(Read(folder / "data.json.part"), "stale bytes of a crashed run");
    EXPECT_TRUE(fs::is_directory(folder / "data.json.partial" / "inner"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"data.json", "data.json.part", "data.json.partial",
                                                 "data.json.tmp", "document.txt"}));
}

TEST_F(SafeFileTest, TheReplacedFileKeepsItsPermissionsAndANewOneIsPrivate) {
    ASSERT_TRUE(SafeFile::WriteAtomically(file, "first").Ok());
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read;
    fs::permissions(file, shared);
    ASSERT_TRUE(SafeFile::WriteAtomically(file, "second").Ok());
    EXPECT_EQ(fs::status(file).permissions(), shared);
    EXPECT_EQ(Read(file), "second");
}
#endif

TEST_F(SafeFileTest, AFailedRenameRemovesItsTempFile) {
    fs::create_directories(file / "occupied");
    const SafeFile::WriteResult written = SafeFile::WriteAtomically(file, "new");
    EXPECT_EQ(written.failedAt, SafeFile::Step::Renaming);
    EXPECT_EQ(written.path, file);
    EXPECT_EQ(written.Describe(), "cannot rename '" + written.temp.string() + "' to '" +
                                      file.string() + "': " + written.error.message());
    EXPECT_FALSE(fs::exists(written.temp));
    EXPECT_TRUE(fs::exists(file / "occupied"));
}

TEST_F(SafeFileTest, SetAsideNamesNeverCollide) {
    std::set<fs::path> chosen;
    for (const std::string bytes : {"first", "second", "third"}) {
        Write(file, bytes);
        std::error_code error;
        const fs::path aside = SafeFile::SetAside(file, "damaged", error);
        ASSERT_FALSE(error) << error.message();
        EXPECT_EQ(aside.parent_path(), folder);
        EXPECT_EQ(aside.filename().string().rfind("data.json.damaged-", 0), 0u) << aside;
        EXPECT_EQ(Read(aside), bytes);
        EXPECT_FALSE(fs::exists(file));
        chosen.insert(aside);
    }
    EXPECT_EQ(chosen.size(), 3u);
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(SafeFileTest, SetAsideOfNothingReportsAnError) {
    std::error_code error;
    SafeFile::SetAside(file, "damaged", error);
    EXPECT_TRUE(error);
    EXPECT_TRUE(Names().empty());
}

TEST_F(SafeFileTest, ReadSmallSaysWhatItFound) {
    EXPECT_EQ(SafeFile::ReadSmall(file, 100).found, Found::Nothing);
    EXPECT_EQ(SafeFile::ReadSmall({}, 100).found, Found::Nothing);
    EXPECT_EQ(SafeFile::ReadSmall(folder, 100).found, Found::NotAFile);

    Write(file, "");
    SafeFile::ReadResult read = SafeFile::ReadSmall(file, 100);
    EXPECT_EQ(read.found, Found::Unreadable);
    EXPECT_EQ(read.problem, "empty");

    Write(file, std::string(101, 'x'));
    read = SafeFile::ReadSmall(file, 100);
    EXPECT_EQ(read.found, Found::Unreadable);
    EXPECT_EQ(read.problem, "larger than 100 bytes");

    const std::string bytes(std::string("{\"a\": 1}\0\xff", 10));
    Write(file, bytes);
    read = SafeFile::ReadSmall(file, 100);
    EXPECT_EQ(read.found, Found::Bytes);
    EXPECT_EQ(read.bytes, bytes);
}

}  // namespace
