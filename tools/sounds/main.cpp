// Renders the recorder's note clips into the runtime resources' Sounds folder.
//
//   fingerhole_sound_renderer --soundfont FILE --output FOLDER [--report]

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tools/ToolOptions.h"
#include "tools/sounds/SoundRenderer.h"

namespace {

struct Options {
    std::filesystem::path soundFont;
    std::filesystem::path output;
    bool report = false;
};

void PrintUsage(std::ostream& out) {
    out << "usage: fingerhole_sound_renderer --soundfont FILE --output FOLDER [--report]\n"
           "  Renders recorder_N.ogg (Ogg Vorbis) for MIDI numbers "
        << sounds::SoundRenderer::FIRST_MIDI_NUMBER << " to "
        << sounds::SoundRenderer::LAST_MIDI_NUMBER
        << " into FOLDER.\n"
           "  --report  prints each clip's peak, RMS and measured pitch\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    tools::ToolOptions commandLine(PrintUsage);
    commandLine.AddPath("--soundfont", options.soundFont, true);
    commandLine.AddPath("--output", options.output, true);
    commandLine.AddFlag("--report", options.report);
    if (const std::optional<int> exitStatus = commandLine.Parse(argc, argv)) {
        return *exitStatus;
    }
    sounds::SoundRenderer renderer(options.soundFont);
    if (!renderer.Open()) {
        return EXIT_FAILURE;
    }
    if (!renderer.RenderAll(options.output, options.report ? &std::cout : nullptr)) {
        engine::Log::Error("Some recorder clips could not be rendered into \"" +
                           options.output.string() + "\"");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
