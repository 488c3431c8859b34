#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"

namespace engine::test {
namespace {

class AudioTest : public EngineFixture {};

/// A RIFF WAVE file: 16-bit mono at 8000 Hz, `samples` long, with an odd-sized chunk of
/// notes before the samples (padded, as the format wants).
std::string WaveFile(const TempFolder& folder, int samples) {
    std::string bytes;
    const auto put = [&bytes](uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const uint32_t data = static_cast<uint32_t>(samples) * 2;
    bytes += "RIFF";
    put(4 + 24 + 14 + 8 + data, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);      // PCM
    put(1, 2);      // mono
    put(8000, 4);   // frames a second
    put(16000, 4);  // bytes a second
    put(2, 2);      // bytes a frame
    put(16, 2);     // bits a sample
    bytes += "LIST";
    put(5, 4);
    bytes += std::string("notes", 5) + '\0';  // padding byte
    bytes += "data";
    put(data, 4);
    bytes += std::string(data, '\0');
    const std::string file = folder.File("clip.wav");
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

TEST_F(AudioTest, AWaveFilesLengthComesFromItsHeaders) {
    TempFolder folder;
    const auto clip = AudioClip::LoadInfo(WaveFile(folder, 4000), "clip");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Data(), nullptr);

    const std::string other = folder.File("other.wav");
    std::ofstream(other) << "RIFF....WAVEjunk";
    EXPECT_EQ(AudioClip::LoadInfo(other, "other"), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "not a WAV file"), 1);
}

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
