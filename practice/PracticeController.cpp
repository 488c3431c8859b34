#include "practice/PracticeController.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "catalogue/HoleString.h"
#include "engine/audio/AudioCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "listen/ListenPanelController.h"
#include "listen/Listener.h"
#include "listen/NotePitch.h"
#include "mainscene/AudioController.h"
#include "mainscene/HoleLook.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "packages/localization/Localization.h"

namespace practice {

using localization::Localization;

namespace {

/// How much of a greyed-out name shows.
constexpr float GREYED_ALPHA = 0.35f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

/// The name with its spaces made no-break spaces, so a list of names wraps between names and
/// never inside one ("F♯ / G♭").
std::string Unbroken(std::string name) {
    std::string result;
    for (char c : name) {
        result += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    }
    return result;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) {
        target->text = value;
    }
}

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> call) {
    if (engine::Button* target = button.Get()) {
        target->onClick.AddListener(std::move(call));
    }
}

/// A name of "name it" that takes taps, or one greyed out after a miss (its fade, when it has
/// one, shows which).
void SetAnswerable(engine::Button& button, bool answerable) {
    button.interactable = answerable;
    if (auto* fade = button.GetComponent<engine::CanvasGroup>()) {
        fade->alpha = answerable ? 1.0f : GREYED_ALPHA;
    }
}

HoleCover NextCover(HoleCover cover, bool halfAllowed) {
    switch (cover) {
        case HoleCover::Open:
            return HoleCover::Closed;
        case HoleCover::Closed:
            return halfAllowed ? HoleCover::Half : HoleCover::Open;
        default:
            return HoleCover::Open;
    }
}

/// Per hole, whether some fingering of the instrument half-closes it.
std::vector<bool> HalfCoverableHoles(const Flute& flute) {
    std::vector<bool> coverable(PracticeSession::HOLE_COUNT, false);
    for (const Note& note : flute.notes) {
        for (const NoteVariants& variant : note.noteVariants) {
            const PracticeSession::Fingering fingering =
                PracticeSession::FingeringOf(variant.holesIndexes);
            for (int hole = 0; hole < PracticeSession::HOLE_COUNT; ++hole) {
                coverable[hole] = coverable[hole] || fingering[hole] == HoleCover::Half;
            }
        }
    }
    return coverable;
}

}  // namespace

void PracticeController::Awake() {
    scene = MainSceneController::Instance();
    file = PracticeFile(scheduleFile.value_or(PracticeFile::BesidePreferences()));
    OnClick(btnFingerIt, [this] { StartDrill(PracticeDrill::FingerIt); });
    OnClick(btnNameIt, [this] { StartDrill(PracticeDrill::NameIt); });
    OnClick(btnPlayIt, [this] { StartDrill(PracticeDrill::PlayIt); });
    OnClick(btnRangeBeginner, [this] { ChooseRange(PracticeRange::LeftHand); });
    OnClick(btnRangeWhole, [this] { ChooseRange(PracticeRange::Whole); });
    for (int hole = 0; hole < static_cast<int>(holeButtons.size()); ++hole) {
        OnClick(holeButtons[hole], [this, hole] { OnHoleClick(hole); });
    }
    OnClick(btnShowFingering, [this] { OnShowFingeringClick(); });
    OnClick(btnPracticeCheck, [this] { OnCheckClick(); });
    OnClick(btnPracticeSkip, [this] { OnSkipClick(); });
    OnClick(btnPracticeNext, [this] { AskNext(); });
    for (int choice = 0; choice < static_cast<int>(btnAnswers.size()); ++choice) {
        OnClick(btnAnswers[choice], [this, choice] { OnAnswerClick(choice); });
    }
    OnClick(btnPracticeAgain, [this] { ShowChooser(); });
    OnClick(btnHidePracticePage, [this] { SetOpen(false); });
    OnClick(backdrop, [this] { SetOpen(false); });
    if (listen::Listener* ear = listener.Get()) {
        listenerSubscription = ear->onHeardChanged.AddListener([this] { OnHeard(); });
    }
}

void PracticeController::OnEnable() {
    // There is one microphone: the main screen's strip lends it to the page while it is open.
    if (auto* strip = engine::SceneManager::FindObjectOfType<listen::ListenPanelController>()) {
        strip->Pause();
    }
    schedule = file.Load();
    ShowChooser();
}

void PracticeController::OnDisable() {
    if (listen::Listener* ear = listener.Get()) {
        ear->StopListening();
    }
    session.reset();
    if (auto* strip = engine::SceneManager::FindObjectOfType<listen::ListenPanelController>()) {
        strip->Resume();
    }
}

void PracticeController::SetOpen(bool open) {
    GetSceneObject().SetActive(open);
}

bool PracticeController::IsOpen() const {
    return GetSceneObject().ActiveSelf();
}

const Flute* PracticeController::CurrentFlute() const {
    return scene ? scene->CurrentFlute() : nullptr;
}

std::string PracticeController::NameOf(const Note& note) const {
    return scene ? scene->GetNoteNameWithCurrentNaming(note.name) : note.name;
}

std::int64_t PracticeController::Now() const {
    const engine::Backend* backend = engine::Engine::GetBackend();
    if (!backend || backend->IsHeadless()) {
        return static_cast<std::int64_t>(std::floor(engine::Time::TimeSinceStartPrecise()));
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void PracticeController::Save() const {
    file.Save(schedule);
}

void PracticeController::ShowChooser() {
    if (listen::Listener* ear = listener.Get()) {
        ear->StopListening();
    }
    session.reset();
    SetActive(chooser, true);
    SetActive(questionPanel, false);
    SetActive(summaryPanel, false);
    ChooseRange(range);
    ShowMicrophoneState();
}

void PracticeController::ShowMicrophoneState() {
    engine::Text* line = txtPlayItNoMicrophone.Get();
    listen::Listener* ear = listener.Get();
    if (!line || !ear) {
        return;
    }
    // A source that is running records already (the main screen's Listen): starting it here
    // would take it away from its listener.
    bool records = engine::AudioCapture::Current().IsRunning();
    if (!records && ear->StartListening()) {
        ear->StopListening();
        records = true;
    }
    line->text = records ? std::string() : NoMicrophoneText();
    line->GetSceneObject().SetActive(!records);
}

std::string PracticeController::NoMicrophoneText() {
    return Localization::PhraseOr("ListenNoMicrophone", "No microphone could be opened.");
}

void PracticeController::ChooseRange(PracticeRange chosen) {
    range = chosen;
    SetActive(rangeBeginnerMark, range == PracticeRange::LeftHand);
    SetActive(rangeWholeMark, range == PracticeRange::Whole);
    const Flute* flute = CurrentFlute();
    if (!flute) {
        return;
    }
    std::vector<std::string> keys;
    for (int index : PracticeSession::NotesOf(*flute, range)) {
        keys.push_back(LeitnerSchedule::Key(flute->name, flute->notes[index].name));
    }
    SetText(txtDue, Localization::Fill(
                        Localization::PhraseOr("PracticeDue", "{due} of {count} notes are due"),
                        {{"due", std::to_string(schedule.DueCount(keys, Now()))},
                         {"count", std::to_string(keys.size())}}));
}

void PracticeController::StartDrill(PracticeDrill drill) {
    const Flute* flute = CurrentFlute();
    if (!flute) {
        return;
    }
    session = std::make_unique<PracticeSession>(*flute, schedule, drill, range, seed++);
    session->SetNamer([this](const Note& note) { return NameOf(note); });
    halfCoverable = HalfCoverableHoles(*flute);
    ShowKeys(holeLooks, *flute);
    ShowKeys(answerHoleLooks, *flute);
    SetActive(chooser, false);
    SetActive(summaryPanel, false);
    SetActive(questionPanel, true);
    AskNext();
}

void PracticeController::AskNext() {
    if (!session || !session->NextQuestion(Now())) {
        ShowSummary();
        return;
    }
    ShowQuestion();
}

void PracticeController::ShowQuestion() {
    const PracticeDrill drill = session->Drill();
    const Note& note = CurrentFlute()->notes[session->CurrentNote()];
    const bool nameIt = drill == PracticeDrill::NameIt;
    SetText(txtPracticeQuestion,
            drill == PracticeDrill::FingerIt
                ? Localization::PhraseOr("PracticeFingerQuestion", "Finger this note")
            : nameIt
                ? Localization::PhraseOr("PracticeNameQuestion", "Which note is this fingering?")
                : Localization::PhraseOr("PracticePlayQuestion", "Play this note"));
    SetText(txtPracticeNote, nameIt ? std::string() : NameOf(note));
    SetText(txtPracticeFeedback, "");
    SetActive(staffCard, !nameIt);
    ShowStaffNote(note);
    entered = nameIt ? PracticeSession::FingeringOf(note.noteVariants.front().holesIndexes)
                     : PracticeSession::Fingering(PracticeSession::HOLE_COUNT, HoleCover::Open);
    SetActive(chart, drill != PracticeDrill::PlayIt);
    if (btnShowFingering) {
        btnShowFingering->GetSceneObject().SetActive(drill == PracticeDrill::PlayIt);
    }
    ShowFingering(holes, entered);
    for (const auto& button : holeButtons) {
        if (engine::Button* target = button.Get()) {
            target->interactable = drill == PracticeDrill::FingerIt;
        }
    }
    SetActive(answerChart, false);
    if (btnPracticeCheck) {
        btnPracticeCheck->GetSceneObject().SetActive(drill == PracticeDrill::FingerIt);
    }
    if (btnPracticeSkip) {
        btnPracticeSkip->GetSceneObject().SetActive(drill == PracticeDrill::PlayIt);
    }
    if (btnPracticeNext) {
        btnPracticeNext->GetSceneObject().SetActive(false);
    }
    const std::vector<int>& choices = session->Choices();
    for (int i = 0; i < static_cast<int>(btnAnswers.size()); ++i) {
        const bool shown = nameIt && i < static_cast<int>(choices.size());
        if (engine::Button* button = btnAnswers[i].Get()) {
            button->GetSceneObject().SetActive(shown);
            SetAnswerable(*button, true);
        }
        if (shown && i < static_cast<int>(txtAnswers.size())) {
            SetText(txtAnswers[i], NameOf(CurrentFlute()->notes[choices[i]]));
        }
    }
    if (listen::Listener* ear = listener.Get()) {
        if (drill == PracticeDrill::PlayIt) {
            ear->SetTarget(std::stoi(note.midiNumber));
            if (!ear->StartListening()) {
                SetText(txtPracticeFeedback, NoMicrophoneText());
            }
        } else {
            ear->StopListening();
        }
    }
    ShowScore();
}

void PracticeController::ShowStaffNote(const Note& note) {
    engine::SceneObject* parent = staffNotesParent.Get();
    if (!parent) {
        return;
    }
    for (const auto& child : parent->Children()) {
        const bool shown = child->Name() == note.staffNoteName;
        child->SetActive(shown);
        if (engine::SceneObject* mark = shown ? child->FindChild("Ottava") : nullptr) {
            mark->SetActive(OutputController::SoundsOctaveAbove(note));
        }
    }
}

void PracticeController::OnHoleClick(int hole) {
    if (!session || session->Answered() || hole >= static_cast<int>(entered.size())) {
        return;
    }
    entered[hole] = NextCover(entered[hole], halfCoverable[hole]);
    ShowFingering(holes, entered);
}

void PracticeController::OnCheckClick() {
    if (!session || session->Answered()) {
        return;
    }
    const bool right = session->AnswerFingering(entered, Now());
    if (!right) {
        const Note& note = CurrentFlute()->notes[session->CurrentNote()];
        ShowFingering(answerHoles,
                      PracticeSession::FingeringOf(note.noteVariants.front().holesIndexes));
        SetActive(answerChart, true);
        if (AudioController* audio = AudioController::Instance()) {
            audio->PlaySound(note.audioClipName, false, false);
        }
    }
    Judge(right);
}

void PracticeController::OnAnswerClick(int choice) {
    if (!session || session->Answered() || choice >= static_cast<int>(session->Choices().size())) {
        return;
    }
    const bool right = session->AnswerName(session->Choices()[choice], Now());
    if (!right) {
        // The right name stays pressable-looking; the others go grey.
        for (int i = 0; i < static_cast<int>(btnAnswers.size()); ++i) {
            if (engine::Button* button = btnAnswers[i].Get()) {
                SetAnswerable(*button, session->Choices()[i] == session->CurrentNote());
            }
        }
    }
    Judge(right);
}

void PracticeController::OnShowFingeringClick() {
    if (!session || session->Drill() != PracticeDrill::PlayIt) {
        return;
    }
    // Once the note is answered the hint only shows it, the verdict stays.
    session->UseHint();
    entered = PracticeSession::FingeringOf(
        CurrentFlute()->notes[session->CurrentNote()].noteVariants.front().holesIndexes);
    ShowFingering(holes, entered);
    SetActive(chart, true);
    btnShowFingering->GetSceneObject().SetActive(false);
}

void PracticeController::OnSkipClick() {
    if (!session || session->Answered() || session->Drill() != PracticeDrill::PlayIt) {
        return;
    }
    session->Skip(Now());
    Save();
    AskNext();
}

void PracticeController::OnHeard() {
    if (!session || session->Answered() || session->Drill() != PracticeDrill::PlayIt) {
        return;
    }
    const listen::Hearing& heard = listener->Heard();
    if (heard.matched) {
        Judge(session->AnswerPlayed(true, Now()));
        if (session->Hinted()) {
            SetText(txtPracticeFeedback,
                    Localization::PhraseOr("PracticeRightWithHint",
                                           "Right, with the hint: it comes back soon."));
        }
        listener->StopListening();
        return;
    }
    if (heard.heard && scene) {
        // A note the instrument has goes by the active convention; any other by its pitch
        // name ("C♯8"), never by a bare number.
        std::string name = listen::NotePitch::CatalogueName(heard.midi);
        if (const auto sharp = name.find('#'); sharp != std::string::npos) {
            name.replace(sharp, 1, "\u266F");
        }
        for (const Note& note : CurrentFlute()->notes) {
            if (note.midiNumber == std::to_string(heard.midi)) {
                name = NameOf(note);
            }
        }
        SetText(txtPracticeFeedback,
                Localization::Fill(Localization::PhraseOr("PracticeHeard", "Heard: {note}"),
                                   {{"note", name}}));
    }
}

void PracticeController::Judge(bool right) {
    Save();
    SetText(txtPracticeFeedback, right ? Localization::PhraseOr("PracticeRight", "Right!")
                                       : Localization::PhraseOr("PracticeWrong", "Not quite."));
    if (btnPracticeCheck) {
        btnPracticeCheck->GetSceneObject().SetActive(false);
    }
    if (btnPracticeSkip) {
        btnPracticeSkip->GetSceneObject().SetActive(false);
    }
    if (btnPracticeNext) {
        btnPracticeNext->GetSceneObject().SetActive(true);
    }
    ShowScore();
}

void PracticeController::ShowScore() {
    if (!session) {
        return;
    }
    std::string score =
        std::to_string(session->Score()) + " / " + std::to_string(PracticeSession::QUESTION_COUNT);
    if (session->Streak() > 1) {
        score +=
            "  ·  " + Localization::Fill(Localization::PhraseOr("PracticeStreak", "streak {count}"),
                                         {{"count", std::to_string(session->Streak())}});
    }
    SetText(txtPracticeScore, score);
}

void PracticeController::ShowSummary() {
    if (listen::Listener* ear = listener.Get()) {
        ear->StopListening();
    }
    SetActive(questionPanel, false);
    SetActive(summaryPanel, true);
    if (!session) {
        return;
    }
    std::string text = Localization::Fill(
        Localization::PhraseOr("PracticeSummary", "You got {score} of 10 right."),
        {{"score", std::to_string(session->Score())}});
    if (session->ToReview().empty()) {
        text += '\n' +
                Localization::PhraseOr("PracticeNothingToReview", "Nothing to review: well done!");
    } else {
        std::string notes;
        for (int index : session->ToReview()) {
            notes += (notes.empty() ? "" : ", ") + Unbroken(NameOf(CurrentFlute()->notes[index]));
        }
        text += '\n' + Localization::PhraseOr("PracticeReview", "To review:") + ' ' + notes;
    }
    SetText(txtPracticeSummary, text);
}

void PracticeController::ShowFingering(
    const std::vector<engine::Ref<engine::SceneObject>>& chartHoles,
    const PracticeSession::Fingering& fingering) {
    for (int i = 0; i < static_cast<int>(chartHoles.size()); ++i) {
        engine::SceneObject* hole = chartHoles[i].Get();
        engine::SceneObject* cover = hole ? hole->Child(1) : nullptr;
        if (!cover || i >= static_cast<int>(fingering.size())) {
            continue;
        }
        cover->SetActive(fingering[i] != HoleCover::Open);
        if (engine::SceneObject* half = cover->Child(0)) {
            half->SetActive(fingering[i] == HoleCover::Half);
        }
        if (engine::SceneObject* full = cover->Child(1)) {
            full->SetActive(fingering[i] == HoleCover::Closed);
        }
    }
}

void PracticeController::ShowKeys(const std::vector<engine::Ref<HoleLook>>& looks,
                                  const Flute& flute) {
    std::vector<bool> keyed(looks.size(), false);
    if (!HoleString::Fault(flute.keyedHoles)) {
        for (const HoleString::Hole& hole : HoleString::Parse(flute.keyedHoles)) {
            if (hole.number >= 0 && hole.number < static_cast<int>(keyed.size())) {
                keyed[hole.number] = true;
            }
        }
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (HoleLook* look = looks[i].Get()) {
            look->SetKeyed(keyed[i]);
        }
    }
}

void PracticeController::DumpFields(nlohmann::json& out) const {
    out["open"] = IsOpen();
    if (!session) {
        out["session"] = nullptr;
        return;
    }
    const Flute* flute = CurrentFlute();
    const int current = session->CurrentNote();
    out["session"] = {{"asked", session->Asked()},
                      {"score", session->Score()},
                      {"streak", session->Streak()},
                      {"answered", session->Answered()},
                      {"hinted", session->Hinted()},
                      {"note", flute && current >= 0 ? flute->notes[current].name : ""}};
    nlohmann::json boxes = nlohmann::json::object();
    for (const std::string& key : session->Keys()) {
        boxes[key] = schedule.CardOf(key).box;
    }
    out["boxes"] = boxes;
}

}  // namespace practice
