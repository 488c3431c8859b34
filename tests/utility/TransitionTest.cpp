#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/FunctionsLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/utility/FrameFixture.h"

namespace {

class Host : public engine::Component {};

class TransitionTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        target = engine::SceneObject::Create("Target");
        source = target->AddComponent<engine::AudioSource>();
        Frame();  // a frame has passed, so the scaled step is 1/60 s
    }

    engine::TaskHandle Start(engine::Task task) { return host->StartCoroutine(std::move(task)); }
    // Frames until the task ends (at most `limit`); returns how many it took.
    int RunOut(const engine::TaskHandle& task, int limit = 1000) {
        int frames = 0;
        while (task.Running() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    Host* host = nullptr;
    engine::SceneObject* target = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(TransitionTest, UnscaledFadeMakesTenChangesOfATenthAndIgnoresAStoppedClock) {
    source->SetVolume(1.0f);
    engine::Time::SetTimeScale(0.0f);

    const engine::TaskHandle task =
        Start(FunctionsLibrary::FadeAudioSource(*source, 0.0f, 0.17f, true));
    std::vector<float> volumes{source->Volume()};
    for (int frame = 1; frame < 10; ++frame) {
        Frame();
        volumes.push_back(source->Volume());
    }
    ASSERT_EQ(volumes.size(), 10u);
    for (int change = 0; change < 10; ++change) {
        EXPECT_NEAR(volumes[change], 0.9f - 0.1f * change, 1e-5f) << "change " << change;
    }
    EXPECT_EQ(volumes.back(), 0.0f);
    EXPECT_TRUE(task.Running()) << "ends on the frame after the tenth change, not with it";
    Frame();
    EXPECT_FALSE(task.Running());
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(TransitionTest, ScaledFadeFollowsGameTime) {
    source->SetVolume(0.0f);
    const engine::TaskHandle task =
        Start(FunctionsLibrary::FadeAudioSource(*source, 1.0f, 0.5f, false));
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    const float paused = source->Volume();
    EXPECT_NEAR(paused, 2.0f / 60.0f, 1e-5f) << "only the start's step of 1/60 s at rate 2";
    EXPECT_TRUE(task.Running());

    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(RunOut(task), 30, 1);
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(TransitionTest, ZeroDurationSetsTheEndValueInTheFirstStep) {
    for (const bool unscaled : {true, false}) {
        source->SetVolume(1.0f);
        const engine::TaskHandle task =
            Start(FunctionsLibrary::FadeAudioSource(*source, 0.25f, 0.0f, unscaled));
        EXPECT_EQ(source->Volume(), 0.25f) << "unscaled " << unscaled;
        EXPECT_EQ(RunOut(task), 1);
    }
    EXPECT_TRUE(log.Lines().empty());
}

struct NoProgressCase {
    const char* name;
    float time;
    bool unscaled;
    float timeScale;
};

class NoProgressTest : public TransitionTest,
                       public ::testing::WithParamInterface<NoProgressCase> {};

TEST_P(NoProgressTest, IsRejectedWithAWarningAndLeavesTheTargetAlone) {
    const NoProgressCase& given = GetParam();
    engine::Time::SetTimeScale(given.timeScale);
    Frame();
    source->SetVolume(0.5f);

    const engine::TaskHandle task =
        Start(FunctionsLibrary::FadeAudioSource(*source, 1.0f, given.time, given.unscaled));
    EXPECT_FALSE(task.Running());
    Frames(3);
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "makes no progress"), 1);
}

INSTANTIATE_TEST_SUITE_P(Durations, NoProgressTest,
                         ::testing::Values(NoProgressCase{"NegativeUnscaled", -1.0f, true, 1.0f},
                                           NoProgressCase{"NegativeScaled", -0.5f, false, 1.0f},
                                           NoProgressCase{"ZeroOnAStoppedClock", 0.0f, false, 0.0f},
                                           NoProgressCase{"NotANumber",
                                                          std::numeric_limits<float>::quiet_NaN(),
                                                          true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, ScaleOfAPlacementFlattensZAtTheFirstChange) {
    engine::Transform& placement = target->GetTransform();
    placement.localScale = glm::vec3(2.0f);

    const engine::TaskHandle task =
        Start(FunctionsLibrary::ScaleTo(placement, glm::vec2(1.0f, 1.0f), 0.1f, true));
    EXPECT_EQ(placement.localScale.z, 0.0f);
    EXPECT_GT(placement.localScale.x, 1.0f);
    EXPECT_LT(placement.localScale.x, 2.0f);
    RunOut(task);
    EXPECT_EQ(placement.localScale, glm::vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(TransitionTest, ScaleOfALayoutRectangleReachesAllThreeAxes) {
    engine::RectTransform* rect =
        engine::SceneObject::Create("Element", nullptr, true)->GetRectTransform();
    const engine::TaskHandle task =
        Start(FunctionsLibrary::ScaleTo(*rect, glm::vec3(2.0f, 3.0f, 4.0f), 0.2f, false));
    EXPECT_NEAR(RunOut(task), 12, 1);
    EXPECT_EQ(rect->localScale, glm::vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(TransitionTest, ColourFadeMovesOnlyTheAlpha) {
    auto* text = engine::SceneObject::Create("Text", nullptr, true)->AddComponent<engine::Text>();
    text->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);

    const engine::TaskHandle task = Start(FunctionsLibrary::Fade(*text, 0.25f, 0.0f));
    Frames(5);
    text->color.g = 0.7f;  // changed by someone else: the fade writes the start colour back
    Frame();
    EXPECT_EQ(glm::vec3(text->color), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(text->color.a, 0.0f);
    EXPECT_LT(text->color.a, 1.0f);
    RunOut(task);
    EXPECT_EQ(text->color, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(TransitionTest, GroupFadeEndsOnItsTarget) {
    auto* group = target->AddComponent<engine::CanvasGroup>();
    const engine::TaskHandle task = Start(FunctionsLibrary::Fade(*group, 0.3f, 0.25f));
    Frames(9);
    EXPECT_GT(group->alpha, 0.25f);
    RunOut(task);
    EXPECT_EQ(group->alpha, 0.25f);
}

TEST_F(TransitionTest, ChangeEnabledStateSwitchesOnlyAfterItsTime) {
    const engine::TaskHandle task =
        Start(FunctionsLibrary::ChangeEnabledState(*target, false, 0.5f));
    Frames(27);  // 28 steps of 1/60 s with the start: 0.47 s
    EXPECT_TRUE(target->ActiveSelf());
    Frames(5);
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_FALSE(task.Running());

    Start(FunctionsLibrary::ChangeEnabledState(*target, true, -1.0f));
    Frames(60);
    EXPECT_FALSE(target->ActiveSelf()) << "a negative time is refused";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "makes no progress"), 1);
}

TEST_F(TransitionTest, ATargetDestroyedMidwayEndsItsTask) {
    const engine::TaskHandle fade =
        Start(FunctionsLibrary::FadeAudioSource(*source, 0.0f, 1.0f, false));
    const engine::TaskHandle hide =
        Start(FunctionsLibrary::ChangeEnabledState(*target, false, 0.5f));
    Frames(3);
    engine::SceneObject::Destroy(target);
    Frames(40);
    EXPECT_FALSE(fade.Running());
    EXPECT_FALSE(hide.Running());
    EXPECT_EQ(host->RunningTaskCount(), 0);
}

}  // namespace
