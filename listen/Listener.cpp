#include "listen/Listener.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "listen/NotePitch.h"
#include "listen/PitchTracker.h"

namespace listen {

Listener::Listener() : tracker(std::make_shared<PitchTracker>(NotePitch::DEFAULT_REFERENCE_HZ)) {
    tracker->SetChangeNotifier([] { engine::Engine::Wake(); });
}

Listener::~Listener() = default;

bool Listener::StartListening() {
    if (recording) {
        return true;
    }
    tracker->Reset();
    engine::AudioCapture& capture = engine::AudioCapture::Current();
    // The consumer shares the tracker, so a block still arriving while this component goes
    // away finds it alive; Stop waits for that block before it returns.
    auto shared = tracker;
    const auto consume = [shared, &capture](std::span<const float> samples) {
        shared->Feed(samples, capture.SampleRate());
    };
    if (!capture.Start(consume, lastError)) {
        if (lastError != loggedError) {
            engine::Log::Warning("cannot listen: " + lastError);
            loggedError = lastError;
        }
        return false;
    }
    lastError.clear();
    loggedError.clear();
    recording = &capture;
    engine::Log::Info("listening");
    return true;
}

void Listener::StopListening() {
    if (!recording) {
        return;
    }
    recording->Stop();
    recording = nullptr;
    Show(Hearing{});
    engine::Log::Info("listening stopped");
}

void Listener::SetTarget(std::optional<int> midi) {
    target = midi;
    tracker->SetTarget(midi);
}

void Listener::SetReferencePitch(double hz) {
    tracker->SetReference(hz);
}

double Listener::ReferencePitch() const {
    return tracker->Reference();
}

void Listener::Update() {
    if (!recording) {
        return;
    }
    recording->Pump();
    Show(tracker->Current());
}

void Listener::Show(const Hearing& hearing) {
    const bool changed = !hearing.SameAsShown(heard);
    heard = hearing;
    if (changed) {
        onHeardChanged.Invoke();
    }
}

void Listener::OnDisable() {
    StopListening();
}

void Listener::OnDestroy() {
    StopListening();
}

void Listener::DumpFields(nlohmann::json& out) const {
    out["listening"] = IsListening();
    out["referencePitch"] = tracker->Reference();
    out["target"] = target ? nlohmann::json(*target) : nlohmann::json();
    out["heard"] =
        heard.heard ? nlohmann::json(NotePitch::CatalogueName(heard.midi)) : nlohmann::json();
    out["cents"] = heard.heard ? nlohmann::json(heard.cents) : nlohmann::json();
    out["matched"] = heard.matched;
}

}  // namespace listen
