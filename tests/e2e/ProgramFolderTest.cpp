#include "ProgramFolderTest.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace e2e::test {

namespace fs = std::filesystem;

void ProgramFolderTest::SetUp() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() / ("fingerhole_" + std::string(test->test_suite_name()) +
                                          "_" + test->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
}

void ProgramFolderTest::TearDown() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace e2e::test
