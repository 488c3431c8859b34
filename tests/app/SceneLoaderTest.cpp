#include "app/SceneLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "catalogue/Extensions.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using engine::LogLevel;
using engine::SceneManager;
using engine::SceneObject;

constexpr double FRAME = 0.1;
const std::string NO_OVERLAY = "SceneLoader: no fade overlay is set, the fade is skipped";

class SceneLoaderTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterScenes();
        SceneManager::LoadScene("InitScene");
        loader = SceneLoader::Instance();
        SceneObject* canvas = SceneObject::Create("FaderCanvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        SceneObject::DontDestroyOnLoad(canvas);
        overlay = SceneObject::Create("Fader", canvas, true)->AddComponent<engine::Image>();
        overlay->color = {0.1f, 0.2f, 0.3f, 0.0f};
        loader->sceneLoaderImage = overlay;
        Frame(FRAME);
        log.Clear();
    }
    float Alpha() const { return overlay->color.a; }
    /// The fade back after an activation: the overlay's alpha now and after each of the next
    /// frames, from the loader's first step (it sees the load done in the activation frame or
    /// the one after).
    std::vector<float> FadeBack(int steps) {
        std::vector<float> alphas{Alpha()};
        if (alphas.front() == 1.0f) {
            Frame(FRAME);
            alphas = {Alpha()};
        }
        const std::vector<float> more = AlphaOver(steps - 1);
        alphas.insert(alphas.end(), more.begin(), more.end());
        return alphas;
    }
    /// Alpha after each of `count` frames.
    std::vector<float> AlphaOver(int count) {
        std::vector<float> alphas;
        for (int i = 0; i < count; ++i) {
            Frame(FRAME);
            alphas.push_back(Alpha());
        }
        return alphas;
    }

    SceneLoader* loader = nullptr;
    engine::Image* overlay = nullptr;
};

void ExpectAlphas(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "frame " << i + 1;
    }
}

TEST_F(SceneLoaderTest, BackgroundLoadWithoutFadeLeavesTheOverlayAlone) {
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
    EXPECT_GT(FramesUntilMainScene(FRAME), 0);
    EXPECT_EQ(*mainScenePrepared, 1);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_NE(SceneObject::Find("MainObject"), nullptr);
    EXPECT_EQ(SceneObject::Find("InitObject"), nullptr);
    Frames(3, FRAME);
    EXPECT_EQ(loader->RunningTaskCount(), 0) << "nothing happens after the load";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneLoaderTest, InOutFadesToOpaqueLoadsThenFadesBack) {
    loader->fadeDuration = 1.0f;
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::InOut);
    // Each fade step adds the last frame's time; the first step runs at once.
    EXPECT_NEAR(Alpha(), 0.2f, 1e-5f);
    ExpectAlphas(AlphaOver(5), {0.4f, 0.6f, 0.8f, 1.0f, 1.0f});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(*mainScenePrepared, 0) << "the load waits half the fade and one more frame";
    Frame(FRAME);
    ASSERT_TRUE(Eventually([this]() { return *mainScenePrepared == 1; }));

    ASSERT_GT(FramesUntilMainScene(FRAME), 0);
    ExpectAlphas(FadeBack(6), {0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f});
    EXPECT_EQ(loader->RunningTaskCount(), 0);
    EXPECT_EQ(overlay->color.r, 0.1f) << "only the opacity changes";
    EXPECT_EQ(overlay->color.b, 0.3f);
}

TEST_F(SceneLoaderTest, InFadesToOpaqueAndClearsAtOnceWhenLoaded) {
    loader->fadeDuration = 1.0f;
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::In);
    ExpectAlphas(AlphaOver(4), {0.4f, 0.6f, 0.8f, 1.0f});
    ASSERT_GT(FramesUntilMainScene(FRAME), 0);
    if (Alpha() == 1.0f) {
        Frame(FRAME);  // the loader sees the load done a frame after the activation
    }
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(SceneLoaderTest, OutTurnsOpaqueAtOnceAndFadesBackAfterTheLoad) {
    loader->fadeDuration = 1.0f;
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::Out);
    EXPECT_EQ(Alpha(), 1.0f);
    Frame(FRAME);
    EXPECT_EQ(Alpha(), 1.0f);
    ASSERT_GT(FramesUntilMainScene(FRAME), 0);
    ExpectAlphas(FadeBack(6), {0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f});
}

TEST_F(SceneLoaderTest, FadeStepsByFrameTimeOverItsDurationAndEndsOnTheTarget) {
    loader->fadeDuration = 4.0f;  // each half: 0 to 1 in 2 s
    Frame(0.5);
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::InOut);
    std::vector<float> alphas{Alpha()};
    for (int i = 0; i < 4; ++i) {
        Frame(0.5);
        alphas.push_back(Alpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
}

TEST_F(SceneLoaderTest, MissingOverlayIsAWarningAndTheSceneStillChanges) {
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background);
        SceneManager::LoadScene("InitScene");
        log.Clear();
        loader->sceneLoaderImage = nullptr;
        loader->fadeDuration = 1.0f;
        loader->SwitchToScene(Scenes::MainScene, background, FadeTransitionType::InOut);
        EXPECT_GT(FramesUntilMainScene(FRAME), 0);
        Frame(FRAME);  // the loader ends its transition once it sees the load done
        EXPECT_EQ(loader->RunningTaskCount(), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, NO_OVERLAY), 2);
    }
}

TEST_F(SceneLoaderTest, DirectSwitchHappensAtTheEndOfTheNextFrame) {
    loader->SwitchToScene(Scenes::MainScene, false, FadeTransitionType::None);
    EXPECT_EQ(ActiveSceneName(), "InitScene");
    Frame(FRAME);
    EXPECT_EQ(ActiveSceneName(), "MainScene");
    EXPECT_EQ(*mainScenePrepared, 1);
    EXPECT_EQ(loader->GetCurrentScene(), Scenes::MainScene);
}

TEST_F(SceneLoaderTest, TransitionEndsWithTheLoadersObject) {
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
    loader->GetSceneObject().SetActive(false);
    loader->GetSceneObject().SetActive(true);
    Frames(5, FRAME);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(*mainScenePrepared, 0);
    EXPECT_EQ(ActiveSceneName(), "InitScene");
}

TEST_F(SceneLoaderTest, CurrentSceneIsReadByName) {
    EXPECT_EQ(loader->GetCurrentScene(), Scenes::InitScene);
    SceneManager::RegisterScene("Elsewhere", {nullptr, nullptr});
    SceneManager::LoadScene("Elsewhere");
    EXPECT_THROW(loader->GetCurrentScene(), std::invalid_argument);
}

TEST(ScenesTest, EnumerationValuesAreReadByNameIgnoringCase) {
    EXPECT_EQ(Extensions::ToEnum<Scenes>("INITSCENE"), Scenes::InitScene);
    EXPECT_EQ(Extensions::ToEnum<Scenes>("mainscene"), Scenes::MainScene);
    EXPECT_EQ(Extensions::ToEnum<FadeTransitionType>("inout"), FadeTransitionType::InOut);
    for (const char* bad : {"Other", "", "MainScene2", "Main"}) {
        EXPECT_THROW(Extensions::ToEnum<Scenes>(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(SceneName(Scenes::InitScene), "InitScene");
    EXPECT_EQ(SceneName(Scenes::MainScene), "MainScene");
}

}  // namespace
}  // namespace app::test
