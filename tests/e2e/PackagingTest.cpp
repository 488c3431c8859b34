// The installed tree and the Debian package, as a user installs and starts them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "tests/tools/ShellCommand.h"
#include "tests/utility/TempFolder.h"

namespace e2e::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tools::test::RunCommand;

const char* const DESKTOP_ENTRY = "share/applications/fingerhole.desktop";
const char* const SCALABLE_ICON = "share/icons/hicolor/scalable/apps/fingerhole.svg";
const char* const BITMAP_ICON = "share/icons/hicolor/256x256/apps/fingerhole.png";
const char* const METAINFO = "share/metainfo/" FINGERHOLE_APPSTREAM_ID ".metainfo.xml";

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One `cmake --install` of the build into a temporary prefix, shared by the tests.
class InstalledTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        installFolder.emplace();
        prefix = installFolder->Path();
        install = RunCommand(Quoted(FINGERHOLE_CMAKE) + " --install " +
                             Quoted(FINGERHOLE_BUILD_DIR) + " --prefix " + Quoted(prefix));
    }
    static void TearDownTestSuite() { installFolder.reset(); }
    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.output; }

    static std::optional<TempFolder> installFolder;
    static fs::path prefix;
    static tools::test::CommandResult install;
};
std::optional<TempFolder> InstalledTreeTest::installFolder;
fs::path InstalledTreeTest::prefix;
tools::test::CommandResult InstalledTreeTest::install;

TEST_F(InstalledTreeTest, StartsWithoutResourceOptionAndReachesTheMainScreen) {
    const fs::path folder = prefix / "run";
    fs::create_directories(folder);
    const ProgramRun::Outcome outcome =
        ProgramRun::Run(prefix / "bin" / "fingerhole",
                        {"--headless", "--prefs", (folder / "prefs.json").string(), "--script",
                         fs::path(FINGERHOLE_SCRIPTS) / "startup.txt"},
                        folder);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("error:"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("warning:"), std::string::npos) << outcome.errors;

    std::ifstream in(folder / "main.json");
    const json main = json::parse(in);
    EXPECT_NE(std::find(main["scenes"].begin(), main["scenes"].end(), "MainScene"),
              main["scenes"].end())
        << main["scenes"];
    // The fingering picture comes from the installed resources.
    const std::string dump = main.dump();
    EXPECT_NE(dump.find(R"("sprite":"SopranoBaroque_)"), std::string::npos);
}

TEST_F(InstalledTreeTest, ResourceOptionStillWinsOverTheInstalledResources) {
    const fs::path folder = prefix / "elsewhere";
    fs::create_directories(folder);
    const std::string missing = (folder / "no-such-folder").string();
    const ProgramRun::Outcome outcome = ProgramRun::Run(
        prefix / "bin" / "fingerhole", {"--headless", "--resources", missing}, folder);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("error: resource folder '" + missing + "' not found"),
              std::string::npos)
        << outcome.errors;
}

TEST_F(InstalledTreeTest, ProgramTellsTheVersionThePackageCarries) {
    const auto version = RunCommand(Quoted(prefix / "bin" / "fingerhole") + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "fingerhole " FINGERHOLE_VERSION "\n");
}

TEST_F(InstalledTreeTest, HoldsAValidMenuEntryWithItsIconsAndMetainfo) {
    for (const char* file : {DESKTOP_ENTRY, SCALABLE_ICON, BITMAP_ICON, METAINFO}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    const auto desktop = RunCommand("desktop-file-validate " + Quoted(prefix / DESKTOP_ENTRY));
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const auto metainfo = RunCommand("appstreamcli validate --no-net " + Quoted(prefix / METAINFO));
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;

    const std::string entry = ReadText(prefix / DESKTOP_ENTRY);
    for (const char* line :
         {"\nName=Fingerhole\n", "\nCategories=Education;Music;\n", "\nIcon=fingerhole\n",
          "\nExec=fingerhole\n", "\nGenericName[de]=Blockflötengriffe\n", "\nComment[ja]="}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
    }
    for (const char* locale : {"de", "fr", "es", "it", "ru", "zh_CN", "ja"}) {
        EXPECT_NE(entry.find(std::string("\nName[") + locale + "]="), std::string::npos) << locale;
    }
    EXPECT_NE(ReadText(prefix / METAINFO).find("<screenshot type=\"default\">"), std::string::npos);
}

TEST(DebianPackageTest, HoldsTheProgramItsMenuEntryIconsAndMetainfoAndFindsItsLibraries) {
    const TempFolder temp;
    const fs::path& folder = temp.Path();
    const auto pack = RunCommand("cd " + Quoted(FINGERHOLE_BUILD_DIR) + " && " +
                                 Quoted(FINGERHOLE_CPACK) + " -G DEB -B " + Quoted(folder));
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    std::string architecture = RunCommand("dpkg --print-architecture").output;
    architecture.erase(architecture.find_last_not_of('\n') + 1);
    const fs::path deb = folder / ("fingerhole_" FINGERHOLE_VERSION "_" + architecture + ".deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << pack.output;

    const std::string contents = RunCommand("dpkg-deb --contents " + Quoted(deb)).output;
    for (const char* file : {"bin/fingerhole", DESKTOP_ENTRY, SCALABLE_ICON, BITMAP_ICON, METAINFO,
                             "share/fingerhole/Json/", "share/fingerhole/Fonts/"}) {
        EXPECT_NE(contents.find(std::string("./usr/") + file), std::string::npos) << file << " in\n"
                                                                                  << contents;
    }
    EXPECT_EQ(contents.find("/."), std::string::npos) << "a hidden file in\n" << contents;

    const std::string control = RunCommand("dpkg-deb --info " + Quoted(deb)).output;
    for (const char* field : {"Depends: ", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0",
                              "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "Description: "}) {
        EXPECT_NE(control.find(field), std::string::npos) << field << " in\n" << control;
    }
}

}  // namespace
}  // namespace e2e::test
