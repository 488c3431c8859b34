// Cuts a font down to the characters of the app's text files.
//
//   fingerhole_font_subsetter --font FILE [--face N] --output FILE TEXT_FILE...

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/ToolOptions.h"
#include "tools/fonts/FontSubsetter.h"

namespace {

struct Options {
    std::filesystem::path font;
    unsigned face = 0;
    std::filesystem::path output;
    std::vector<std::filesystem::path> texts;
};

void PrintUsage(std::ostream& out) {
    out << "usage: fingerhole_font_subsetter --font FILE [--face N] --output FILE TEXT_FILE...\n"
           "  Writes face N (default 0) of the font FILE, cut to printable ASCII and the\n"
           "  characters of every string in the JSON TEXT_FILEs, as a TrueType font.\n";
}

/// A text file that cannot be read is left out with an error line: the content check reports
/// it too, and the app warns of the characters the font then lacks.
void CollectFromFile(const std::filesystem::path& file, std::set<char32_t>& characters) {
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!in || json.is_discarded()) {
        std::string message = file.string();
        message.insert(0, 1, '"');
        message += "\" is no readable JSON; its characters are left out of the font";
        engine::Log::Error(message);
        return;
    }
    fonts::FontSubsetter::CollectCharacters(json, characters);
}

std::string Summary(const fonts::FontSubsetter::Report& report,
                    const std::filesystem::path& output) {
    std::string summary = output.filename().string() + ": " + std::to_string(report.kept) + " of " +
                          std::to_string(report.asked) + " characters kept, " +
                          std::to_string(report.bytes / 1024) + " KB";
    if (!report.missing.empty()) {
        summary += "; not in the font:";
        char code[16];
        for (const char32_t missing : report.missing) {
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(missing));
            summary += code;
        }
    }
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    tools::ToolOptions commandLine(PrintUsage);
    commandLine.AddPath("--font", options.font, true);
    commandLine.AddPath("--output", options.output, true);
    commandLine.AddValue("--face", [&options](const std::string& value) {
        options.face = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    });
    commandLine.AddPlainArguments(options.texts);
    if (const std::optional<int> exitStatus = commandLine.Parse(argc, argv)) {
        return *exitStatus;
    }
    std::set<char32_t> characters;
    fonts::FontSubsetter::AddPrintableAscii(characters);
    for (const auto& file : options.texts) {
        CollectFromFile(file, characters);
    }
    const auto report =
        fonts::FontSubsetter::Subset(options.font, options.face, characters, options.output);
    if (!report) {
        return EXIT_FAILURE;
    }
    engine::Log::Info(Summary(*report, options.output));
    return EXIT_SUCCESS;
}
