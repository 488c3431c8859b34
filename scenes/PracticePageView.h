#pragma once

#include <string>
#include <vector>

#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
}

namespace practice {
class PracticeController;
}

namespace scenes {

/// The practice page, on a canvas of its own above the main screen: a dimmed backdrop over the
/// whole screen and a card with the title and close button "BtnHidePracticePage", and three
/// panels of which one shows at a time: "PracticeChooser" (the drills "BtnFingerIt",
/// "BtnNameIt", "BtnPlayIt" with "TxtPlayItNoMicrophone" under it, and the ranges
/// "BtnRangeBeginner", "BtnRangeWhole"),
/// "PracticeQuestion" ("TxtPracticeQuestion", "TxtPracticeNote", a staff, the learner's chart
/// "PracticeChart" with holes "Hole<n>", in "play it" covered by "BtnShowFingering" until the
/// learner asks for the note's fingering, the right fingering "PracticeAnswerChart",
/// "BtnPracticeCheck", "BtnPracticeSkip", "BtnAnswer0"–"BtnAnswer3", "TxtPracticeFeedback", "BtnPracticeNext",
/// "TxtPracticeScore") and "PracticeSummary" ("TxtPracticeSummary", "BtnPracticeAgain").
class PracticePageView {
public:
    /// Builds the hidden page "PracticePage" under `canvas` with its PracticeController, every
    /// field assigned; `staffNoteNames` are the staff notes the page's staff can show.
    static practice::PracticeController* Build(engine::SceneObject& canvas,
                                               const std::vector<std::string>& staffNoteNames,
                                               ViewPictures& pictures);
};

}  // namespace scenes
