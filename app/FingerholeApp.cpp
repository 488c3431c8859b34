#include "app/FingerholeApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "engine/audio/SoundFileCapture.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/backend/Platform.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "packages/localization/Localization.h"

namespace {
constexpr int EXIT_SCRIPT_FAILED = 2;
constexpr int EXIT_FATAL = 1;

/// The resource folder of a build tree (resources/ beside the program), else that of an
/// installed or unpacked tree (share/fingerhole beside the program's bin/). When neither
/// exists, the first, so that the error names where a build puts it.
std::filesystem::path DefaultResources() {
    const std::filesystem::path programFolder = engine::Platform::ProgramFolder();
    const std::filesystem::path buildTree = programFolder / "resources";
    const std::filesystem::path installedTree = programFolder / ".." / "share" / "fingerhole";
    if (!std::filesystem::is_directory(buildTree) && std::filesystem::is_directory(installedTree)) {
        return installedTree.lexically_normal();
    }
    return buildTree;
}

/// The file Listen hears in place of the microphone, at game-time pace in headless runs (so a
/// script hears the same at the same moment every time) and in real time in a window.
std::unique_ptr<engine::SoundFileCapture> ListenFile(const std::string& file, bool headless) {
    if (!std::filesystem::is_regular_file(file)) {
        engine::Log::Warning("--listen-file '" + file + "' is not a file; Listen will say so");
    }
    return std::make_unique<engine::SoundFileCapture>(
        file, headless ? engine::SoundFileCapture::Pacing::GameTime
                       : engine::SoundFileCapture::Pacing::RealTime);
}

int Fatal(const std::string& reason) {
    std::fprintf(stderr, "error: %s\n", reason.c_str());
    return EXIT_FATAL;
}
}  // namespace

int FingerholeApp::Run(const std::vector<std::string>& arguments,
                       const ContentRegistration& registerContent) {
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
        std::printf("fingerhole %s\n", FINGERHOLE_VERSION);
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
    registerContent(options.notched, options.is3D);
    // Engine::Shutdown stops and forgets it before it goes at the end of this function.
    std::unique_ptr<engine::SoundFileCapture> listenFile;
    if (options.listenFile) {
        listenFile = ListenFile(*options.listenFile, options.headless);
        engine::AudioCapture::SetCurrent(listenFile.get());
    }

    auto script = std::make_shared<engine::ScriptRunner>();
    if (options.script) {
        if (!script->Load(*options.script, error)) {
            engine::Engine::Shutdown();
            return Fatal(error);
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
