#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "listen/Hearing.h"

namespace engine {
class AudioCapture;
}

namespace listen {

class PitchTracker;

/// Hears the learner play: records from the current capture source (the microphone, or the
/// file given on the command line) and tells, once per frame, the note heard, its cents and
/// whether it matched the target note (within PitchTracker::MATCH_CENTS for MATCH_SECONDS).
/// The analysis runs where the sound arrives, off the main thread for a microphone; a change
/// wakes an idle windowed loop. Recording stops when the component is disabled or its object
/// leaves the scene. Main thread only.
class Listener : public engine::Component {
public:
    Listener();
    ~Listener() override;

    /// Starts recording; true when already listening. False with the reason in LastError()
    /// (and a warning in the log) when there is nothing to record from.
    bool StartListening();
    /// Stops recording and releases the device; what was heard is forgotten. Safe twice.
    void StopListening();
    bool IsListening() const { return recording != nullptr; }
    /// Why the last StartListening failed; empty after a successful one.
    const std::string& LastError() const { return lastError; }

    /// The note to match, by MIDI number (sounding pitch), or none.
    void SetTarget(std::optional<int> midi);
    std::optional<int> Target() const { return target; }
    /// The pitch of A4 in Hz.
    void SetReferencePitch(double hz);
    double ReferencePitch() const;

    /// What was heard as of this frame's Update. Empty while not listening.
    const Hearing& Heard() const { return heard; }
    /// Raised in Update when Heard() changed as shown (note, whole cents, match).
    engine::Event<> onHeardChanged;

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(const Hearing& hearing);

    std::shared_ptr<PitchTracker> tracker;
    /// The source recording for this component while listening.
    engine::AudioCapture* recording = nullptr;
    std::string lastError;
    /// The failure last logged: asking again (the practice page does, each time it shows its
    /// choice of drill) repeats no warning until the cause changes or listening works.
    std::string loggedError;
    std::optional<int> target;
    Hearing heard;
};

}  // namespace listen
