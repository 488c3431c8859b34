#include "tools/sounds/SoundRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/LogCapture.h"
#include "tests/tools/ShellCommand.h"
#include "tests/utility/TempFolder.h"

namespace sounds {
namespace {

using tools::test::CommandResult;
using tools::test::RunCommand;

TEST(SoundRenderer, RefusesAMissingSoundFontOrAFileThatIsNoSoundFont) {
    TempFolder folder;
    const auto notAFont = folder.Path() / "notes.sf2";
    std::ofstream(notAFont) << "RIFF but not really";
    // The right header, then garbage: FluidSynth's own parser has to reject it.
    const auto brokenFont = folder.Path() / "broken.sf2";
    std::ofstream(brokenFont, std::ios::binary)
        << std::string("RIFF\x10\0\0\0sfbk", 12) << "LIST garbage after the header";

    for (const auto& font : {folder.Path() / "absent.sf2", notAFont, brokenFont}) {
        engine::LogCapture log;
        SoundRenderer renderer(font);
        EXPECT_FALSE(renderer.Open()) << font;
        EXPECT_GE(log.CountContaining(engine::LogLevel::Error, font.string()), 1) << font;
        EXPECT_FALSE(renderer.Render(60).has_value());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "before its sound font"), 1);
    }
}

TEST(SoundRenderer, ToolExitsWithAnErrorNamingTheMissingFontAndWritesNothing) {
    TempFolder folder;
    const auto font = folder.Path() / "absent.sf2";
    const auto output = folder.Path() / "Sounds";

    const CommandResult result =
        RunCommand(std::string("'") + FINGERHOLE_SOUND_RENDERER + "' --soundfont '" +
                   font.string() + "' --output '" + output.string() + "'");

    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("error: Sound font \"" + font.string() + "\" not found"),
              std::string::npos)
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Clips of an earlier build in another format or of a note no longer rendered would be found
// beside the new ones under the same or a stray name.
TEST(SoundRenderer, ToolRemovesClipsItDoesNotWriteAndLeavesOtherFilesAlone) {
    TempFolder folder;
    for (const char* name : {"recorder_60.wav", "recorder_200.ogg", "notes.txt"}) {
        std::ofstream(folder.Path() / name) << "old";
    }

    const CommandResult result =
        RunCommand(std::string("'") + FINGERHOLE_SOUND_RENDERER + "' --soundfont '" +
                   FINGERHOLE_SOUNDFONT + "' --output '" + folder.Path().string() + "'");

    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Removed 2 old clips"), std::string::npos) << result.output;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(),
              1u + SoundRenderer::LAST_MIDI_NUMBER - SoundRenderer::FIRST_MIDI_NUMBER + 1);
    EXPECT_TRUE(names.contains("notes.txt"));
    EXPECT_TRUE(names.contains("recorder_60.ogg"));
    EXPECT_FALSE(names.contains("recorder_60.wav"));
    EXPECT_FALSE(names.contains("recorder_200.ogg"));
}

TEST(SoundRenderer, RendersANoteTheSameWhateverWasRenderedBefore) {
    SoundRenderer renderer(FINGERHOLE_SOUNDFONT);
    ASSERT_TRUE(renderer.Open());

    const std::optional<RenderedClip> first = renderer.Render(60);
    // A note past the preset's last sample, which shifts the pitch of its voice.
    const std::optional<RenderedClip> between = renderer.Render(103);
    const std::optional<RenderedClip> again = renderer.Render(60);

    ASSERT_TRUE(first && between && again);
    EXPECT_EQ(first->samples, again->samples);
}

}  // namespace
}  // namespace sounds
