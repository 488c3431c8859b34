#include <SDL.h>

#include "engine/backend/Platform.h"

namespace engine {

std::filesystem::path Platform::ProgramFolder() {
    char* base = SDL_GetBasePath();
    const std::filesystem::path folder = base ? base : "";
    SDL_free(base);
    return folder;
}

std::filesystem::path Platform::SettingsFolder(const std::string& app) {
    char* folder = SDL_GetPrefPath("", app.c_str());
    const std::filesystem::path path = folder ? folder : "";
    SDL_free(folder);
    return path;
}

std::vector<std::string> Platform::PreferredLocales() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        return codes;
    }
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
        codes.emplace_back(locale->language);
        if (locale->country) {
            codes.back() += std::string("_") + locale->country;
        }
    }
    SDL_free(locales);
    return codes;
}

}  // namespace engine
