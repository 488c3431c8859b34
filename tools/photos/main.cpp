// Renders the fingering pictures of the instrument catalogue.
//
//   fingerhole_photo_renderer --resources FOLDER --output FOLDER

#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tools/photos/FlutePhotoBatch.h"

namespace {

struct Options {
    std::filesystem::path resources;
    std::filesystem::path output;
};

constexpr int EXIT_USAGE = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: fingerhole_photo_renderer --resources FOLDER --output FOLDER\n"
           "  Reads Json/flutes_settings.json below the resources FOLDER and writes one\n"
           "  <photoName>.png per fingering into the output FOLDER.\n";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else if (argument == "--output" && hasValue) {
            options.output = argv[++i];
        } else {
            engine::Log::Error("Unknown or incomplete argument \"" + argument + "\"");
            return std::nullopt;
        }
    }
    if (options.resources.empty() || options.output.empty()) {
        engine::Log::Error("Both --resources and --output are required");
        return std::nullopt;
    }
    return options;
}

std::string Summary(const photos::FlutePhotoBatch::Report& report,
                    const std::filesystem::path& output) {
    std::string summary = std::to_string(report.written) + " fingering pictures written to \"" +
                          output.string() + "\"";
    if (report.faulty > 0) {
        summary += ", " + std::to_string(report.faulty) + " of them from malformed hole strings";
    }
    if (report.skipped > 0) {
        summary +=
            "; " + std::to_string(report.skipped) + " fingerings without a usable photo name";
    }
    if (report.removed > 0) {
        summary += "; " + std::to_string(report.removed) + " old pictures removed";
    }
    return summary;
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
    engine::Resources::SetRoot(options->resources);
    const auto flutes = photos::FlutePhotoBatch::ReadCatalogue();
    if (!flutes) {
        return EXIT_FAILURE;
    }
    const auto report = photos::FlutePhotoBatch::RenderAll(*flutes, options->output);
    engine::Log::Info(Summary(report, options->output));
    // Faults of the catalogue are in the log and leave the build going; a picture that could
    // not be written is a fault of the machine and would go missing from the app unnoticed.
    return report.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
