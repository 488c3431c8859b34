#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

namespace {
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const auto w = std::from_chars(begin, begin + x, width);
    const auto h = std::from_chars(begin + x + 1, begin + text.size(), height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() &&
           h.ptr == begin + text.size() && width >= 16 && height >= 16 && width <= 8192 &&
           height <= 8192;
}

bool ParseSeconds(const std::string& text, double& seconds) {
    try {
        size_t used = 0;
        seconds = std::stod(text, &used);
        return used == text.size() && seconds >= 0.0;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: fingerhole [options]\n"
           "  --headless         no window, no audio device; fixed 1/60 s frames\n"
           "  --script FILE      run the automation script FILE, then quit\n"
           "  --seconds S        without a script: quit after S seconds of game time\n"
           "  --resources DIR    resource folder (default: resources/ beside the executable,\n"
           "                     else ../share/fingerhole from it)\n"
           "  --prefs FILE       preferences file (default: prefs.json in the config folder)\n"
           "  --language NAME    phrase-table language: English, German, Chinese, ...\n"
           "  --size WxH         window and canvas size in pixels (default 540x960); about\n"
           "                     0.83:1 and wider gets the wide layout\n"
           "  --notched          lay the main screen out for a notched screen\n"
           "  --3d               open the main screen in its 3D version\n"
           "  --listen-file FILE Listen hears this WAV (or Ogg Vorbis) file instead of the\n"
           "                     microphone, from its start each time Listen is switched on,\n"
           "                     then silence\n"
           "  --help, --version\n";
}

bool CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            headless = true;
        } else if (option == "--notched") {
            notched = true;
        } else if (option == "--3d") {
            is3D = true;
        } else if (option == "--help" || option == "-h") {
            help = true;
        } else if (option == "--version") {
            version = true;
        } else if (option == "--script" || option == "--resources" || option == "--prefs" ||
                   option == "--language" || option == "--listen-file") {
            if (!value(text)) {
                return false;
            }
            (option == "--script"      ? script
             : option == "--resources" ? resources
             : option == "--prefs"     ? prefs
             : option == "--language"  ? language
                                       : listenFile) = text;
        } else if (option == "--seconds") {
            double parsed = 0.0;
            if (!value(text)) {
                return false;
            }
            if (!ParseSeconds(text, parsed)) {
                error = "--seconds needs a number of seconds, not '" + text + "'";
                return false;
            }
            seconds = parsed;
        } else if (option == "--size") {
            if (!value(text)) {
                return false;
            }
            if (!ParseSize(text, width, height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, not '" + text + "'";
                return false;
            }
        } else {
            error = "unknown option '" + option + "'";
            return false;
        }
    }
    return true;
}
