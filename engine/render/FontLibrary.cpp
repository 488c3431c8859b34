#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* REGULAR_FONT = "DejaVuSans.ttf";
constexpr const char* BOLD_FONT = "DejaVuSans-Bold.ttf";
constexpr const char* CJK_FONT = "WenQuanYiMicroHei.ttf";
// Coverage is checked against one size; glyph coverage does not depend on it.
constexpr int PROBE_SIZE = 16;

struct State {
    std::filesystem::path folder;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> missing;
    std::set<char32_t> missingCharacters;
    bool initialized = false;
};
State& TheState() {
    static State state;
    return state;
}

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            code =
                (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}
}  // namespace

bool FontLibrary::Initialize(const std::filesystem::path& fontsFolder) {
    State& state = TheState();
    state.folder = fontsFolder;
    if (!state.initialized && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    state.initialized = true;
    return true;
}

void FontLibrary::Shutdown() {
    State& state = TheState();
    for (auto& [key, font] : state.fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    state.fonts.clear();
    if (state.initialized) {
        TTF_Quit();
        state.initialized = false;
    }
}

TTF_Font* FontLibrary::Open(const std::string& file, int pixelSize) {
    State& state = TheState();
    const auto key = std::make_pair(file, pixelSize);
    if (const auto found = state.fonts.find(key); found != state.fonts.end()) {
        return found->second;
    }
    TTF_Font* font = state.initialized
                         ? TTF_OpenFont((state.folder / file).string().c_str(), pixelSize)
                         : nullptr;
    if (!font && state.missing.insert(file).second) {
        Log::Error("cannot open font '" + (state.folder / file).string() + "': " + TTF_GetError());
    }
    state.fonts[key] = font;
    return font;
}

bool FontLibrary::LatinCovers(const std::string& text) {
    TTF_Font* probe = Open(REGULAR_FONT, PROBE_SIZE);
    if (!probe) {
        return false;
    }
    for (char32_t code : Decode(text)) {
        if (code >= 0x20 && !TTF_GlyphIsProvided32(probe, static_cast<Uint32>(code))) {
            return false;
        }
    }
    return true;
}

void FontLibrary::WarnOfMissingCharacters(const std::string& text) {
    TTF_Font* probe = Open(CJK_FONT, PROBE_SIZE);
    if (!probe) {
        return;
    }
    std::string codes;
    for (char32_t code : Decode(text)) {
        if (code >= 0x20 && !TTF_GlyphIsProvided32(probe, static_cast<Uint32>(code)) &&
            TheState().missingCharacters.insert(code).second) {
            char name[16];
            std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(code));
            codes += name;
        }
    }
    if (!codes.empty()) {
        Log::Warning("no font has the characters" + codes + " of the text \"" + text +
                     "\"; they show as boxes");
    }
}

TTF_Font* FontLibrary::FontFor(const std::string& text, bool bold, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (!LatinCovers(text)) {
        if (TTF_Font* cjk = Open(CJK_FONT, pixelSize)) {
            WarnOfMissingCharacters(text);
            return cjk;
        }
    }
    return Open(bold ? BOLD_FONT : REGULAR_FONT, pixelSize);
}

}  // namespace engine
