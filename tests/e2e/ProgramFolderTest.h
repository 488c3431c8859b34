#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace e2e::test {

/// A fixture with a fresh folder for each test to run the program in (its dumps, screenshots
/// and preferences land there), removed afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder;
};

}  // namespace e2e::test
