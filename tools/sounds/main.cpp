// Renders the recorder's note clips into the runtime resources' Sounds folder.
//
//   fingerhole_sound_renderer --soundfont FILE --output FOLDER [--report]

#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tools/sounds/SoundRenderer.h"

namespace {

struct Options {
    std::filesystem::path soundFont;
    std::filesystem::path output;
    bool report = false;
};

constexpr int EXIT_USAGE = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: fingerhole_sound_renderer --soundfont FILE --output FOLDER [--report]\n"
           "  Renders recorder_N.ogg (Ogg Vorbis) for MIDI numbers "
        << sounds::SoundRenderer::FIRST_MIDI_NUMBER << " to "
        << sounds::SoundRenderer::LAST_MIDI_NUMBER
        << " into FOLDER.\n"
           "  --report  prints each clip's peak, RMS and measured pitch\n";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--soundfont" && hasValue) {
            options.soundFont = argv[++i];
        } else if (argument == "--output" && hasValue) {
            options.output = argv[++i];
        } else if (argument == "--report") {
            options.report = true;
        } else {
            engine::Log::Error("Unknown or incomplete argument \"" + argument + "\"");
            return std::nullopt;
        }
    }
    if (options.soundFont.empty() || options.output.empty()) {
        engine::Log::Error("Both --soundfont and --output are required");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(std::cout);
        return EXIT_SUCCESS;
    }
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage(std::cerr);
        return EXIT_USAGE;
    }
    sounds::SoundRenderer renderer(options->soundFont);
    if (!renderer.Open()) {
        return EXIT_FAILURE;
    }
    if (!renderer.RenderAll(options->output, options->report ? &std::cout : nullptr)) {
        engine::Log::Error("Some recorder clips could not be rendered into \"" +
                           options->output.string() + "\"");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
