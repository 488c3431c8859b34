#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class AudioTest : public EngineFixture {};

TEST_F(AudioTest, VirtualVoicePlaysExactlyItsClipsLengthOfGameTime) {
    VirtualMixer mixer;
    const auto clip = std::make_shared<AudioClip>("a4", 0.5f);
    for (const float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        const int voice = mixer.Play(clip, false, 1.0f);
        ASSERT_GE(voice, 0);
        const int frames = static_cast<int>(30 / scale);
        for (int i = 1; i < frames; ++i) {
            Time::Advance(STEP);
            ASSERT_TRUE(mixer.IsPlaying(voice)) << "frame " << i;
        }
        Time::Advance(STEP);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

TEST_F(AudioTest, LoopedVoicePlaysUntilStopped) {
    VirtualMixer mixer;
    const int voice = mixer.Play(std::make_shared<AudioClip>("drone", 0.1f), true, 1.0f);
    Time::Advance(10.0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.Play(nullptr, false, 1.0f), -1);
    EXPECT_FALSE(mixer.IsPlaying(-1));
}

TEST_F(AudioTest, SourceReplaysFromTheStartAndKeepsItsOwnVolumeAndMute) {
    AudioSource* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "no clip, nothing to play";

    source->clip = std::make_shared<AudioClip>("c5", 0.5f);
    source->Play();
    Frames(20);
    source->Play();  // restarts the clip
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frame();
    EXPECT_FALSE(source->IsPlaying());

    source->SetVolume(3.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->Volume(), 0.0f);
    source->SetMute(true);
    EXPECT_TRUE(source->Mute());
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
    AudioSource* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("c5", 5.0f);
    source->loop = true;
    source->Play();
    const std::shared_ptr<Component> kept = source->SharedFromThis();
    SceneObject::Destroy(&source->GetSceneObject());
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine::test
