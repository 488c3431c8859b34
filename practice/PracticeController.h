#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "practice/LeitnerSchedule.h"
#include "practice/PracticeFile.h"
#include "practice/PracticeSession.h"

class MainSceneController;
class HoleLook;

namespace listen {
class Listener;
}

namespace practice {

/// The practice page over the main screen, on the page's own object: opening the page shows the
/// choice of drill and range; a drill then asks its ten questions on the current instrument and
/// ends with the score and the notes to review. Every answer moves its note in the schedule,
/// which is loaded when the page opens and saved after every answer, so closing the page or the
/// app never loses one. The main screen is left as it was. Fields are assigned by the scene.
class PracticeController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> chooser;
    engine::Ref<engine::Button> btnFingerIt;
    engine::Ref<engine::Button> btnNameIt;
    engine::Ref<engine::Button> btnPlayIt;
    engine::Ref<engine::Button> btnRangeBeginner;
    engine::Ref<engine::Button> btnRangeWhole;
    /// The highlights of the two range buttons, shown on the chosen one.
    engine::Ref<engine::SceneObject> rangeBeginnerMark;
    engine::Ref<engine::SceneObject> rangeWholeMark;
    engine::Ref<engine::Text> txtDue;
    /// Under "play it" on the choice of drill: shown when nothing can be recorded from.
    engine::Ref<engine::Text> txtPlayItNoMicrophone;

    engine::Ref<engine::SceneObject> questionPanel;
    engine::Ref<engine::Text> txtPracticeQuestion;
    engine::Ref<engine::Text> txtPracticeNote;
    engine::Ref<engine::Text> txtPracticeScore;
    engine::Ref<engine::Text> txtPracticeFeedback;
    /// The staff-note objects of the page's staff, by staff-note name (hidden but one).
    engine::Ref<engine::SceneObject> staffNotesParent;
    engine::Ref<engine::SceneObject> staffCard;
    /// The learner's chart: "Hole<n>" objects with "Ring" and "Cover" ("HalfCover",
    /// "FullCover"), each hole a button that cycles its cover.
    engine::Ref<engine::SceneObject> chart;
    std::vector<engine::Ref<engine::SceneObject>> holes;
    std::vector<engine::Ref<engine::Button>> holeButtons;
    std::vector<engine::Ref<HoleLook>> holeLooks;
    /// The right fingering, shown beside the learner's after a wrong answer.
    engine::Ref<engine::SceneObject> answerChart;
    std::vector<engine::Ref<engine::SceneObject>> answerHoles;
    std::vector<engine::Ref<HoleLook>> answerHoleLooks;
    /// In "play it", the card over the chart's place that shows the note's fingering there; a
    /// note played after that counts as missed.
    engine::Ref<engine::Button> btnShowFingering;
    engine::Ref<engine::Button> btnPracticeCheck;
    /// In "play it", until the note is confirmed: passes the question as missed and asks the
    /// next, for a learner who cannot play the note or whose microphone does not open.
    engine::Ref<engine::Button> btnPracticeSkip;
    engine::Ref<engine::Button> btnPracticeNext;
    /// The four names of "name it", and their labels.
    std::vector<engine::Ref<engine::Button>> btnAnswers;
    std::vector<engine::Ref<engine::Text>> txtAnswers;

    engine::Ref<engine::SceneObject> summaryPanel;
    engine::Ref<engine::Text> txtPracticeSummary;
    engine::Ref<engine::Button> btnPracticeAgain;
    engine::Ref<engine::Button> btnHidePracticePage;
    engine::Ref<engine::Button> backdrop;
    /// The listener that confirms a played note ("play it").
    engine::Ref<listen::Listener> listener;

    /// The schedule file; PracticeFile::BesidePreferences() unless the scene says otherwise.
    std::optional<std::filesystem::path> scheduleFile;

    /// Shows or hides the page; hiding it ends the session (what was answered is kept).
    void SetOpen(bool open);
    bool IsOpen() const;

    /// The session in progress, if any (tests, dump).
    const PracticeSession* Session() const { return session.get(); }
    const LeitnerSchedule& Schedule() const { return schedule; }

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowChooser();
    void ChooseRange(PracticeRange chosen);
    void StartDrill(PracticeDrill drill);
    void AskNext();
    void ShowQuestion();
    void ShowSummary();
    void OnHoleClick(int hole);
    void OnCheckClick();
    void OnAnswerClick(int choice);
    void OnShowFingeringClick();
    void OnSkipClick();
    /// Tells on the choice of drill whether "play it" can hear the learner: tries to record
    /// unless something records already.
    void ShowMicrophoneState();
    static std::string NoMicrophoneText();
    void OnHeard();
    void Judge(bool right);
    void ShowScore();
    void ShowStaffNote(const Note& note);
    void Save() const;
    /// Seconds for the schedule: the wall clock in a windowed run, game time headless.
    std::int64_t Now() const;
    const Flute* CurrentFlute() const;
    std::string NameOf(const Note& note) const;
    static void ShowFingering(const std::vector<engine::Ref<engine::SceneObject>>& chartHoles,
                              const PracticeSession::Fingering& fingering);
    static void ShowKeys(const std::vector<engine::Ref<HoleLook>>& looks, const Flute& flute);

    MainSceneController* scene = nullptr;
    PracticeFile file;
    LeitnerSchedule schedule;
    std::unique_ptr<PracticeSession> session;
    PracticeRange range = PracticeRange::LeftHand;
    PracticeSession::Fingering entered;
    /// Per hole, whether the drill's instrument half-closes it in some fingering (and a tap may
    /// half cover it); worked out as the drill starts.
    std::vector<bool> halfCoverable;
    unsigned seed = 1;
    int listenerSubscription = 0;
};

}  // namespace practice
