// Renders the fingering pictures of the instrument catalogue.
//
//   fingerhole_photo_renderer --resources FOLDER --output FOLDER

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tools/ToolOptions.h"
#include "tools/photos/FlutePhotoBatch.h"

namespace {

struct Options {
    std::filesystem::path resources;
    std::filesystem::path output;
};

void PrintUsage(std::ostream& out) {
    out << "usage: fingerhole_photo_renderer --resources FOLDER --output FOLDER\n"
           "  Reads Json/flutes_settings.json below the resources FOLDER and writes one\n"
           "  <photoName>.png per fingering into the output FOLDER.\n";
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
    Options options;
    tools::ToolOptions commandLine(PrintUsage);
    commandLine.AddPath("--resources", options.resources, true);
    commandLine.AddPath("--output", options.output, true);
    if (const std::optional<int> exitStatus = commandLine.Parse(argc, argv)) {
        return *exitStatus;
    }
    engine::Resources::SetRoot(options.resources);
    const auto flutes = photos::FlutePhotoBatch::ReadCatalogue();
    if (!flutes) {
        return EXIT_FAILURE;
    }
    const auto report = photos::FlutePhotoBatch::RenderAll(*flutes, options.output);
    engine::Log::Info(Summary(report, options.output));
    // Faults of the catalogue are in the log and leave the build going; a picture that could
    // not be written is a fault of the machine and would go missing from the app unnoticed.
    return report.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
