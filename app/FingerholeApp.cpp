#include "app/FingerholeApp.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "packages/localization/Localization.h"
#include "scenes/InitScene.h"
#include "scenes/MainScene.h"
#include "version3d/VersionSwitch.h"

namespace {
constexpr int EXIT_SCRIPT_FAILED = 2;
constexpr int EXIT_FATAL = 1;

std::filesystem::path DefaultResources() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base ? std::filesystem::path(base) / "resources" : "resources";
    SDL_free(base);
    return folder;
}

int Fatal(const std::string& reason) {
    std::fprintf(stderr, "error: %s\n", reason.c_str());
    return EXIT_FATAL;
}
}  // namespace

void FingerholeApp::RegisterContent() {
    scenes::InitScene::Register();
    scenes::MainScene::Register();
}

int FingerholeApp::Run(const std::vector<std::string>& arguments) {
    CommandLine options;
    std::string error;
    if (!options.Parse(arguments, error)) {
        std::fprintf(stderr, "error: %s\n%s", error.c_str(), CommandLine::Usage());
        return EXIT_FATAL;
    }
    if (options.help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    if (options.version) {
        std::printf("fingerhole 0.1.0\n");
        return 0;
    }

    const std::filesystem::path resources =
        options.resources ? std::filesystem::path(*options.resources) : DefaultResources();
    if (!std::filesystem::is_directory(resources)) {
        return Fatal("resource folder '" + resources.string() + "' not found");
    }
    engine::Resources::SetRoot(resources);
    engine::PlayerPrefs::SetFile(options.prefs ? std::filesystem::path(*options.prefs)
                                               : engine::PlayerPrefs::DefaultFile());
    localization::Localization::Initialize(options.language);

    engine::Engine::Settings settings;
    settings.headless = options.headless;
    settings.backend.width = options.width;
    settings.backend.height = options.height;
    if (!engine::Engine::Start(settings, error)) {
        return Fatal(error);
    }
    RegisterContent();
    if (options.notched) {
        scenes::MainScene::notchedScreen = true;
    }
    Version3D::VersionSwitch::ForceVersion(options.is3D ? std::optional<bool>(true) : std::nullopt);

    auto script = std::make_shared<engine::ScriptRunner>();
    if (options.script) {
        if (!script->Load(*options.script)) {
            engine::Engine::Shutdown();
            return Fatal("cannot read the script '" + *options.script + "'");
        }
        engine::Engine::AddFrameHook([script]() { script->Step(); });
    } else if (options.seconds) {
        engine::Engine::SetQuitAt(*options.seconds);
    }

    engine::SceneManager::LoadScene("InitScene");
    engine::Engine::Run();
    engine::Engine::Shutdown();
    return script->Failures() > 0 ? EXIT_SCRIPT_FAILED : 0;
}
