#include "tests/app/AppFixture.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Resources.h"

namespace app::test {

namespace {
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}
}  // namespace

void AppFixture::SetUp() {
    EngineFixture::SetUp();
    std::filesystem::create_directories(root / "Sounds");
    engine::Resources::SetRoot(root);
    mainScenePrepared = std::make_shared<std::atomic<int>>(0);
}

void AppFixture::WriteClip(const std::string& name, double seconds, const std::string& folder) {
    constexpr uint32_t RATE = 8000;
    const auto frames = static_cast<uint32_t>(seconds * RATE + 0.5);
    const uint32_t dataBytes = frames * 2;
    std::filesystem::create_directories(root / folder);
    std::ofstream out(root / folder / (name + ".wav"), std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);        // format chunk size
    PutLittleEndian(out, 1, 2);         // PCM
    PutLittleEndian(out, 1, 2);         // mono
    PutLittleEndian(out, RATE, 4);      // frames per second
    PutLittleEndian(out, RATE * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);         // bytes per frame
    PutLittleEndian(out, 16, 2);        // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

void AppFixture::RegisterScenes(std::function<void()> initBuilder) {
    engine::SceneManager::RegisterScene("InitScene", {nullptr, [initBuilder](engine::Scene&) {
                                                          engine::SceneObject::Create("InitObject");
                                                          if (initBuilder) {
                                                              initBuilder();
                                                          }
                                                      }});
    engine::SceneManager::RegisterScene(
        "MainScene", {[prepared = mainScenePrepared]() { ++*prepared; },
                      [](engine::Scene&) { engine::SceneObject::Create("MainObject"); }});
}

std::string AppFixture::ActiveSceneName() {
    engine::Scene* active = engine::SceneManager::ActiveScene();
    return active ? active->Name() : "";
}

int AppFixture::FramesUntilMainScene(double step) {
    for (int frames = 1; frames <= 30; ++frames) {
        Frame(step);
        if (ActiveSceneName() == "MainScene") {
            return frames;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        while (*mainScenePrepared == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (*mainScenePrepared > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return -1;
}

}  // namespace app::test
