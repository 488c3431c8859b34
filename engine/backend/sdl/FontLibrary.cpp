#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/backend/Fonts.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* REGULAR_FONT = "DejaVuSans.ttf";
constexpr const char* BOLD_FONT = "DejaVuSans-Bold.ttf";
constexpr const char* CJK_FONT = "WenQuanYiMicroHei.ttf";
// Coverage is checked at one size; glyph coverage does not depend on it.
constexpr int PROBE_SIZE = 16;

struct State {
    std::filesystem::path folder;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts;
    std::unordered_map<char32_t, bool> latinHas;
    std::unordered_map<char32_t, bool> cjkHas;
    /// Advances by face, size and character.
    std::unordered_map<uint64_t, float> advances;
    std::set<std::string> missing;
    std::set<char32_t> missingCharacters;
    bool initialized = false;
};
State& TheState() {
    static State state;
    return state;
}

const char* FileOf(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return REGULAR_FONT;
        case FontFace::Bold:
        case FontFace::BoldSigns:
            return BOLD_FONT;
        default:
            return CJK_FONT;
    }
}

bool Emboldened(FontFace face) {
    return face == FontFace::BoldSigns || face == FontFace::CjkBold;
}

bool IsMusicSign(char32_t code) {
    return code >= 0x266D && code <= 0x266F;
}

bool Provides(FontFace face, char32_t code);
void WarnOfMissingCharacter(char32_t code);
}  // namespace

bool Fonts::Initialize(const std::filesystem::path& fontsFolder) {
    State& state = TheState();
    state.folder = fontsFolder;
    state.latinHas.clear();
    state.cjkHas.clear();
    state.missingCharacters.clear();
    state.advances.clear();
    if (!state.initialized && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    state.initialized = true;
    return true;
}

void Fonts::Shutdown() {
    State& state = TheState();
    for (auto& [key, font] : state.fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    state.fonts.clear();
    state.latinHas.clear();
    state.cjkHas.clear();
    state.advances.clear();
    if (state.initialized) {
        TTF_Quit();
        state.initialized = false;
    }
}

TTF_Font* FontLibrary::Font(FontFace face, int pixelSize) {
    State& state = TheState();
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(face, pixelSize);
    if (const auto found = state.fonts.find(key); found != state.fonts.end()) {
        return found->second;
    }
    const std::string path = (state.folder / FileOf(face)).string();
    TTF_Font* font = state.initialized ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!font && state.missing.insert(path).second) {
        Log::Error("cannot open font '" + path + "': " + TTF_GetError());
    }
    if (font && Emboldened(face)) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    state.fonts[key] = font;
    return font;
}

int FontLibrary::Smear(FontFace face, int pixelSize) {
    constexpr int PIXELS_PER_SMEAR = 16;
    return face == FontFace::BoldSigns ? std::max(1, pixelSize / PIXELS_PER_SMEAR) : 0;
}

namespace {
bool Provides(FontFace face, char32_t code) {
    State& state = TheState();
    auto& known = face == FontFace::Cjk ? state.cjkHas : state.latinHas;
    if (const auto found = known.find(code); found != known.end()) {
        return found->second;
    }
    TTF_Font* probe = FontLibrary::Font(face, PROBE_SIZE);
    const bool has = probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(code)) != 0;
    known[code] = has;
    return has;
}
}  // namespace

FontFace Fonts::FaceFor(char32_t code, bool bold) {
    // Control characters and spaces take the Latin face, so a space does not split a run.
    if (code < 0x21 || Provides(FontFace::Regular, code)) {
        return !bold ? FontFace::Regular : IsMusicSign(code) ? FontFace::BoldSigns : FontFace::Bold;
    }
    if (Provides(FontFace::Cjk, code)) {
        return bold ? FontFace::CjkBold : FontFace::Cjk;
    }
    WarnOfMissingCharacter(code);
    return bold ? FontFace::Bold : FontFace::Regular;
}

namespace {
void WarnOfMissingCharacter(char32_t code) {
    if (!TheState().missingCharacters.insert(code).second) {
        return;
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    Log::Warning(std::string("no font has the character ") + name + "; it shows as a box");
}
}  // namespace

float Fonts::Advance(FontFace face, int pixelSize, char32_t code) {
    auto& known = TheState().advances;
    const uint64_t key = (static_cast<uint64_t>(face) << 56) |
                         (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(code);
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    int advance = 0;
    TTF_Font* font = FontLibrary::Font(face, pixelSize);
    if (!font || TTF_GlyphMetrics32(font, static_cast<Uint32>(code), nullptr, nullptr, nullptr,
                                    nullptr, &advance) != 0) {
        advance = 0;
    }
    return known[key] = static_cast<float>(advance + FontLibrary::Smear(face, pixelSize));
}

Fonts::LineMetrics Fonts::Lines(FontFace face, int pixelSize) {
    TTF_Font* font = FontLibrary::Font(face, pixelSize);
    if (!font) {
        return {};
    }
    return LineMetrics{TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

}  // namespace engine
