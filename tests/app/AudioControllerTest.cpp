#include "mainscene/AudioController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using engine::AudioSource;
using engine::LogLevel;
using engine::SceneObject;

class AudioControllerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        WriteClip("a4", 0.5);
        WriteClip("C5", 0.25);
        WriteClip("b4", 1.0);
    }
    AudioController* Make(int effectSources = 3) {
        audio = SceneObject::Create("Audio")->AddComponent<AudioController>();
        audio->otherSoundsSourcesCount = effectSources;
        audio->Init();
        return audio;
    }
    std::vector<AudioSource*> AllSources() const {
        return audio->sourcesParent->GetComponents<AudioSource>();
    }
    std::vector<bool> EffectsPlaying() const {
        std::vector<bool> playing;
        for (const auto& source : audio->sfxSources) {
            playing.push_back(source->IsPlaying());
        }
        return playing;
    }

    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, InitLoadsTheLibraryAndPutsEverySourceOnSoursesParent) {
    struct Case {
        int count;
        size_t effects;
        bool multiple;
    };
    for (const Case& c : {Case{3, 3, true}, Case{2, 2, true}, Case{1, 1, false}, Case{0, 0, false},
                          Case{-2, 0, false}}) {
        SCOPED_TRACE(c.count);
        Make(c.count);
        EXPECT_EQ(audio->sounds.size(), 3u);
        EXPECT_TRUE(audio->sounds.contains("c5")) << "keys are lower case";
        ASSERT_TRUE(audio->sourcesParent);
        EXPECT_EQ(audio->sourcesParent->Name(), "SoursesParent");
        EXPECT_EQ(audio->sourcesParent->Parent(), &audio->GetSceneObject());
        EXPECT_EQ(audio->sfxSources.size(), c.effects);
        EXPECT_EQ(audio->multipleSfxSources, c.multiple);
        const auto sources = AllSources();
        ASSERT_EQ(sources.size(), c.effects + 1);
        EXPECT_EQ(sources.front(), audio->musicSource.Get()) << "music comes first";
        SceneObject::Destroy(&audio->GetSceneObject());
    }
}

TEST_F(AudioControllerTest, NamesAreLookedUpIgnoringCaseAndAMissIsLoggedAsSpelled) {
    Make();
    EXPECT_FLOAT_EQ(audio->PlaySound("A4", false, false), 0.5f);
    EXPECT_EQ(audio->clip->Name(), "a4");
    EXPECT_FLOAT_EQ(audio->PlaySound("c5", false, false), 0.25f);
    EXPECT_EQ(audio->clip->Name(), "C5");
    audio->Stop();

    EXPECT_EQ(audio->PlaySound("NoSuch Note", false, false), 0.0f);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"info: Clip with name \"NoSuch Note\" doesn't exist!"});
    EXPECT_EQ(audio->clip, nullptr);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(audio->musicSource->IsPlaying());
}

TEST_F(AudioControllerTest, EmptySoundsFolderMissesEveryName) {
    std::filesystem::remove_all(root / "Sounds");
    Make();
    EXPECT_TRUE(audio->sounds.empty());
    EXPECT_EQ(audio->PlaySound("a4", false, false), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Info, "Clip with name \"a4\" doesn't exist!"), 1);
}

TEST_F(AudioControllerTest, PoolGrowsByOneWhenEveryEffectSourceIsBusyAndKeepsIt) {
    Make(3);
    for (const char* name : {"b4", "b4", "b4"}) {
        audio->PlaySound(name, false, false);
    }
    EXPECT_EQ(EffectsPlaying(), (std::vector<bool>{true, true, true}));
    audio->PlaySound("a4", false, false);
    ASSERT_EQ(audio->sfxSources.size(), 4u);
    EXPECT_EQ(audio->sfxSources[3]->clip->Name(), "a4");
    EXPECT_EQ(AllSources().size(), 5u);
    EXPECT_TRUE(audio->multipleSfxSources);

    Frames(61);  // everything has ended
    EXPECT_FALSE(audio->IsPlaying());
    audio->PlaySound("C5", false, false);
    EXPECT_EQ(EffectsPlaying(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(audio->sfxSources.size(), 4u);
}

TEST_F(AudioControllerTest, SingleEffectSourceCutsOffThePreviousEffect) {
    Make(1);
    audio->PlaySound("b4", false, false);
    audio->PlaySound("C5", false, false);
    ASSERT_EQ(audio->sfxSources.size(), 1u);
    EXPECT_EQ(audio->sfxSources[0]->clip->Name(), "C5");
    Frames(14);
    EXPECT_TRUE(audio->IsPlaying());
    Frame();
    EXPECT_FALSE(audio->IsPlaying()) << "the cut-off b4 no longer counts";
}

TEST_F(AudioControllerTest, WithoutEffectSourcesTheFirstEffectCreatesTheOnlyOne) {
    Make(0);
    EXPECT_TRUE(audio->sfxSources.empty());
    EXPECT_FLOAT_EQ(audio->PlaySound("a4", false, false), 0.5f);
    ASSERT_EQ(audio->sfxSources.size(), 1u);
    EXPECT_TRUE(audio->IsPlaying());
    audio->PlaySound("b4", false, false);
    EXPECT_EQ(audio->sfxSources.size(), 1u);
    EXPECT_EQ(AllSources().size(), 2u);
}

TEST_F(AudioControllerTest, MusicIsNeitherReportedNorStopped) {
    Make();
    EXPECT_FLOAT_EQ(audio->PlaySound("b4", true, true), 1.0f);
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    EXPECT_TRUE(audio->musicSource->loop);
    EXPECT_FALSE(audio->IsPlaying());
    audio->Stop();
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    audio->PlaySound("a4", false, true);
    EXPECT_EQ(audio->musicSource->clip->Name(), "a4") << "music replaces music";
}

TEST_F(AudioControllerTest, UnmutingLeavesMusicWithoutAClipMuted) {
    Make();
    audio->MuteSources(true);
    EXPECT_TRUE(audio->musicSource->Mute());
    for (const auto& source : audio->sfxSources) {
        EXPECT_TRUE(source->Mute());
    }
    audio->UnMuteSources(true);
    EXPECT_TRUE(audio->musicSource->Mute());
    for (const auto& source : audio->sfxSources) {
        EXPECT_FALSE(source->Mute());
    }
    audio->PlaySound("b4", true, true);
    audio->UnMuteSources(true);
    EXPECT_FALSE(audio->musicSource->Mute());
    audio->MuteSources(false);
    EXPECT_FALSE(audio->musicSource->Mute());
}

TEST_F(AudioControllerTest, VolumesApplyToTheirOwnSources) {
    Make();
    audio->SetSfxVolume(0.3f);
    audio->SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(audio->musicSource->Volume(), 0.6f);
    for (const auto& source : audio->sfxSources) {
        EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    }
}

TEST_F(AudioControllerTest, SourceAddedByGrowthStartsWithDefaultVolumeUnmuted) {
    Make(2);
    audio->SetSfxVolume(0.3f);
    audio->MuteSources(false);
    for (int i = 0; i < 3; ++i) {
        audio->PlaySound("b4", false, false);
    }
    ASSERT_EQ(audio->sfxSources.size(), 3u);
    EXPECT_FLOAT_EQ(audio->sfxSources[2]->Volume(), 1.0f);
    EXPECT_FALSE(audio->sfxSources[2]->Mute());
    EXPECT_TRUE(audio->sfxSources[0]->Mute());
}

TEST_F(AudioControllerTest, LoopedEffectPlaysUntilStopped) {
    Make();
    EXPECT_FLOAT_EQ(audio->PlaySound("C5", true, false), 0.25f);
    Frames(120);
    EXPECT_TRUE(audio->IsPlaying());
    audio->Stop();
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(AudioControllerTest, NamesEqualApartFromCaseKeepTheFirstWithAWarning) {
    WriteClip("A4", 0.75);  // "A4" sorts before "a4"
    Make();
    EXPECT_EQ(audio->sounds.size(), 3u);
    EXPECT_FLOAT_EQ(audio->PlaySound("a4", false, false), 0.75f);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Clip 'a4' has the same name as 'A4' apart from letter case; the first one "
                        "is kept"),
              1);
}

}  // namespace
}  // namespace app::test
