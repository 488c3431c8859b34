#include "tests/engine/EngineFixture.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::test {

namespace {
void ResetEngine() {
    SceneManager::Reset();
    Templates::Clear();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    EventSystem::Reset();
}
}  // namespace

void EngineFixture::SetUp() {
    ResetEngine();
}

void EngineFixture::TearDown() {
    ResetEngine();
}

void EngineFixture::Frame(double seconds) {
    Frame([] {}, seconds);
}

void EngineFixture::Frame(const std::function<void()>& input, double seconds) {
    Input::BeginFrame();
    input();
    Time::Advance(seconds);
    Engine::Step();
}

void EngineFixture::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        Frame(seconds);
    }
}

bool EngineFixture::Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace engine::test
