#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/utility/TempFolder.h"

/// A resource root of its own in the temp folder for each test; the previous root comes back
/// afterwards.
class CatalogueFixture : public ::testing::Test {
public:
    /// A valid instrument with noteCount notes named "<name>-0", "<name>-1", ...
    static nlohmann::json MakeFlute(const std::string& name, int noteCount = 14);
    /// A convention naming every note of the instruments made by MakeFlute(flute).
    static nlohmann::json MakeNaming(const std::string& name, const std::string& flute,
                                     int noteCount = 14);

protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes text to root/relativePath, creating folders.
    void WriteFile(const std::string& relativePath, const std::string& text) const;

    TempFolder rootFolder;
    std::filesystem::path root = rootFolder.Path();

private:
    std::filesystem::path previousRoot;
};
