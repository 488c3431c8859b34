#include "tests/utility/FrameFixture.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
void ResetEngine() {
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Application::Reset();
}
}  // namespace

void FrameFixture::SetUp() {
    ResetEngine();
}

void FrameFixture::TearDown() {
    ResetEngine();
}

void FrameFixture::Frame(double seconds) {
    engine::Input::BeginFrame();
    engine::Time::Advance(seconds);
    engine::SceneManager::RunFrame();
}

void FrameFixture::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        Frame(seconds);
    }
}
