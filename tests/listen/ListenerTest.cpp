// The Listener component over a scripted source: what a drill or the strip reads from it, and
// that the source is let go whenever the listener stops, is switched off or leaves the scene.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioCapture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "listen/Listener.h"
#include "listen/NotePitch.h"
#include "tests/engine/EngineFixture.h"
#include "tests/listen/Signals.h"

namespace listen {
namespace {

/// Plays a fixed signal, one frame's worth per Pump, then silence; counts starts and stops.
class ScriptedCapture : public engine::AudioCapture {
public:
    explicit ScriptedCapture(std::vector<float> signal) : signal(std::move(signal)) {}

    bool Start(Consumer newConsumer, std::string&) override {
        consumer = std::move(newConsumer);
        played = 0;
        ++starts;
        return true;
    }
    void Stop() override {
        if (consumer) {
            ++stops;
        }
        consumer = nullptr;
    }
    bool IsRunning() const override { return consumer != nullptr; }
    int SampleRate() const override { return test::RATE; }
    void Pump() override {
        std::vector<float> block(FRAME_SAMPLES, 0.0f);
        for (size_t i = 0; i < block.size() && played < signal.size(); ++i) {
            block[i] = signal[played++];
        }
        consumer(block);
    }

    static constexpr size_t FRAME_SAMPLES = test::RATE / 60;
    int starts = 0;
    int stops = 0;

private:
    std::vector<float> signal;
    Consumer consumer;
    size_t played = 0;
};

class ListenerTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioCapture::SetCurrent(&capture);
        object = engine::SceneObject::Create("Listening");
        listener = object->AddComponent<Listener>();
    }
    void TearDown() override {
        engine::AudioCapture::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    ScriptedCapture capture{
        test::Joined(test::Sine(NotePitch::FrequencyOf(72, 440.0), 1.0), test::Silence(1.0))};
    engine::SceneObject* object = nullptr;
    Listener* listener = nullptr;
};

TEST_F(ListenerTest, ReportsTheHeardNoteItsCentsAndTheMatchOfItsTargetFrameByFrame) {
    int changes = 0;
    listener->onHeardChanged.AddListener([&changes] { ++changes; });
    listener->SetTarget(72);
    ASSERT_TRUE(listener->StartListening());
    EXPECT_TRUE(listener->IsListening());
    Frames(6);  // 0.1 s
    EXPECT_TRUE(listener->Heard().heard);
    EXPECT_EQ(listener->Heard().midi, 72);
    EXPECT_NEAR(listener->Heard().cents, 0.0, 1.0);
    EXPECT_FALSE(listener->Heard().matched) << "not yet held for 0.3 s";
    Frames(30);
    EXPECT_TRUE(listener->Heard().matched);
    Frames(60);  // past the end of the note
    EXPECT_FALSE(listener->Heard().heard);
    EXPECT_FALSE(listener->Heard().matched);
    EXPECT_GE(changes, 3) << "heard, matched, gone";
}

TEST_F(ListenerTest, StoppingSwitchingOffOrLeavingTheSceneReleasesTheSource) {
    ASSERT_TRUE(listener->StartListening());
    EXPECT_TRUE(listener->StartListening()) << "already listening: nothing new";
    EXPECT_EQ(capture.starts, 1);
    Frames(10);
    listener->StopListening();
    listener->StopListening();
    EXPECT_EQ(capture.stops, 1);
    EXPECT_FALSE(capture.IsRunning());
    EXPECT_FALSE(listener->Heard().heard) << "what was heard is forgotten";

    ASSERT_TRUE(listener->StartListening()) << "a second start works";
    EXPECT_EQ(capture.starts, 2);
    Frames(10);
    EXPECT_TRUE(listener->Heard().heard) << "the source plays from its start again";
    object->SetActive(false);
    EXPECT_EQ(capture.stops, 2);
    EXPECT_FALSE(listener->IsListening());

    object->SetActive(true);
    ASSERT_TRUE(listener->StartListening());
    engine::SceneObject::Destroy(object);
    Frame();
    EXPECT_EQ(capture.stops, 3);
}

TEST_F(ListenerTest, WithNoSourceItSaysWhyAndHearsNothing) {
    engine::AudioCapture::SetCurrent(nullptr);
    EXPECT_FALSE(listener->StartListening());
    EXPECT_FALSE(listener->IsListening());
    EXPECT_EQ(listener->LastError(), "no audio input device");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot listen: no audio input device"), 1);
    Frames(5);
    EXPECT_FALSE(listener->Heard().heard);
    EXPECT_FALSE(listener->StartListening());
    EXPECT_EQ(listener->LastError(), "no audio input device");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot listen: no audio input device"), 1)
        << "asking again for the same reason says nothing new";
}

}  // namespace
}  // namespace listen
