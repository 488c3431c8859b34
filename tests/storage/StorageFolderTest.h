#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/utility/TempFolder.h"

namespace engine::test {

/// A fixture with a fresh folder of its own for each test, removed afterwards even when a test
/// took away its permissions.
class StorageFolderTest : public ::testing::Test {
protected:
    static void Write(const std::filesystem::path& path, const std::string& bytes);
    static std::string Read(const std::filesystem::path& path);
    /// What the folder holds, sorted.
    std::vector<std::filesystem::path> FilesInFolder() const;
    /// Their names alone, sorted.
    std::vector<std::string> Names() const;

    TempFolder temp;
    std::filesystem::path folder = temp.Path();
};

}  // namespace engine::test
