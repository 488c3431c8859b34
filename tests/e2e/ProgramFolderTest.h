#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/utility/TempFolder.h"

namespace e2e::test {

/// A fixture with a fresh folder for each test to run the program in (its dumps, screenshots
/// and preferences land there), removed afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path folder = temp.Path();
};

}  // namespace e2e::test
