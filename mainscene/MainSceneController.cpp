#include "mainscene/MainSceneController.h"

#include <utility>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/FunctionsLibrary.h"
#include "catalogue/ResourcesLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "mainscene/AudioController.h"
#include "mainscene/Constants.h"
#include "mainscene/InputController.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/OutputController.h"
#include "packages/localization/Localization.h"
#include "packages/rateprompt/RateBox.h"
#include "packages/rateprompt/RateBoxPrompt.h"

namespace {
// Scene start shows the 13th note; an instrument switch the 14th.
constexpr size_t START_NOTE_INDEX = 12;
constexpr size_t SWITCH_NOTE_INDEX = 13;
constexpr float RATE_BOX_DELAY = 10.0f;
}  // namespace

void MainSceneController::Awake() {
    RegisterOperation<MainSceneController>("ShowReteBox", &MainSceneController::ShowReteBox);
    inputController = GetComponent<InputController>();
    keyboardController = GetComponent<KeyboardController>();
}

int MainSceneController::StoredIndex(std::string_view key, int fallback, size_t count) {
    const int stored = engine::PlayerPrefs::GetInt(key, fallback);
    if (stored < 0 || static_cast<size_t>(stored) >= count) {
        engine::Log::Warning("stored " + std::string(key) + " " + std::to_string(stored) +
                             " does not fit the catalogue; using " + std::to_string(fallback));
        return fallback;
    }
    return stored;
}

void MainSceneController::ReadCatalogues() {
    auto flutesLoad = ResourcesLoader::ReadFlutes();
    auto namingLoad = ResourcesLoader::ReadNamingConventions();
    flutes = std::move(flutesLoad.records);
    namingProperties = std::move(namingLoad.records);
    flutesRefusal = std::move(flutesLoad.refusal);
    namingRefusal = std::move(namingLoad.refusal);
    cataloguesRead = true;
}

bool MainSceneController::LoadCatalogues() {
    if (!std::exchange(cataloguesRead, false)) {
        ReadCatalogues();
        cataloguesRead = false;
    }
    if (flutes.empty() || namingProperties.empty()) {
        ShowCatalogueError(flutes.empty() ? flutesRefusal : namingRefusal);
        return false;
    }
    return true;
}

void MainSceneController::ShowCatalogueError(const std::string& reason) {
    engine::Log::Error("the main screen cannot start: " + reason);
    if (engine::SceneObject* panel = catalogueErrorPanel.Get()) {
        panel->SetActive(true);
    }
}

void MainSceneController::Start() {
    startTime = engine::Time::TimeSinceStartPrecise();
    if (!LoadCatalogues()) {
        return;
    }
    outputController = GetComponent<OutputController>();
    outputController->LoadFlutePhotos();
    outputController->LoadStaffNotes();
    // Every instrument's title takes the size at which the longest of them fits.
    if (engine::Text* title = outputController->txnNotesType.Get()) {
        for (const Flute& flute : flutes) {
            title->fitTogether.push_back(localization::Localization::PhraseOr(flute.name, ""));
        }
    }
    const int a =
        StoredIndex(Constants::ACTIVE_INSTRUMENT_KEY, Constants::DEFAULT_INSTRUMENT, flutes.size());
    currentFlute = &flutes[static_cast<size_t>(a)];
    currentNote = &currentFlute->notes[std::min(START_NOTE_INDEX, currentFlute->notes.size() - 1)];
    const int b = StoredIndex(Constants::ACTIVE_NAMING_PROPERTY_KEY,
                              Constants::DEFAULT_NAMING_PROPERTY, namingProperties.size());
    currentNamingConventionIndex = b;
    outputController->SetKeyedHoles(*currentFlute);
    outputController->SetCurrentNote(
        *currentNote, namingProperties[static_cast<size_t>(b)].GetNoteName(currentNote->name), 0);
    for (auto& naming : namingProperties) {
        naming.Initialize(namingPrefab, namingListParent.Get());
    }
    for (auto& flute : flutes) {
        flute.Initialize(flutesFingeringPrefab, flutesFingeringListParent.Get());
    }
    flutes[static_cast<size_t>(a)].SetTougleState(true);
    namingProperties[static_cast<size_t>(currentNamingConventionIndex)].SetTougleState(true);
    keyboardController->GenerateKeyboard(currentFlute->notes);
    RateBoxLocalization();
    Invoke("ShowReteBox", RATE_BOX_DELAY);
}

void MainSceneController::DrawCurrentNote(int variant) {
    outputController->SetCurrentNote(*currentNote, GetNoteNameWithCurrentNaming(currentNote->name),
                                     variant);
    if (keyboardController) {
        keyboardController->ShowCurrentNote();
    }
}

int MainSceneController::CurrentNoteIndex() const {
    if (!currentFlute) {
        return -1;
    }
    const auto& notes = currentFlute->notes;
    for (size_t k = 0; k < notes.size(); ++k) {
        if (&notes[k] == currentNote) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void MainSceneController::GoToNote(int index, bool playOnSwitch) {
    currentNote = &currentFlute->notes[static_cast<size_t>(index)];
    DrawCurrentNote(0);
    currentVariantIndex = 0;
    if (playOnSwitch) {
        PlayCurrentNote();
    }
}

void MainSceneController::StepNote(int step, bool playOnSwitch) {
    if (!currentFlute || !currentNote) {
        return;
    }
    const int count = static_cast<int>(currentFlute->notes.size());
    int j = CurrentNoteIndex() + step;
    if (j == count) {
        j = 0;
    } else if (j < 0) {
        j = count - 1;
    }
    GoToNote(j, playOnSwitch);
}

void MainSceneController::MoveNote(int steps, bool playOnSwitch) {
    if (!currentFlute || !currentNote) {
        return;
    }
    const int last = static_cast<int>(currentFlute->notes.size()) - 1;
    GoToNote(std::clamp(CurrentNoteIndex() + steps, 0, last), playOnSwitch);
}

void MainSceneController::NextNote(bool playOnSwitch) {
    StepNote(+1, playOnSwitch);
}
void MainSceneController::PrevNote(bool playOnSwitch) {
    StepNote(-1, playOnSwitch);
}

void MainSceneController::NextVariant() {
    if (!currentNote) {
        return;
    }
    ++currentVariantIndex;
    if (currentVariantIndex == static_cast<int>(currentNote->noteVariants.size())) {
        currentVariantIndex = 0;
    }
    DrawCurrentNote(currentVariantIndex);
}

void MainSceneController::PrevVariant() {
    if (!currentNote) {
        return;
    }
    --currentVariantIndex;
    if (currentVariantIndex < 0) {
        currentVariantIndex = static_cast<int>(currentNote->noteVariants.size()) - 1;
    }
    DrawCurrentNote(currentVariantIndex);
}

void MainSceneController::SetNoteByName(const std::string& name) {
    if (!currentFlute) {
        return;
    }
    const auto& notes = currentFlute->notes;
    const auto found = std::find_if(notes.begin(), notes.end(),
                                    [&name](const Note& note) { return note.name == name; });
    if (found != notes.end()) {
        currentNote = &*found;
    }
    DrawCurrentNote(0);
    currentVariantIndex = 0;
}

void MainSceneController::SetFluteByName(const std::string& name, bool generateKeyboard) {
    if (flutes.empty()) {
        return;
    }
    for (size_t i = 0; i < flutes.size(); ++i) {
        if (flutes[i].name == name) {
            currentFlute = &flutes[i];
            currentVariantIndex = 0;
            currentNote =
                &currentFlute->notes[std::min(SWITCH_NOTE_INDEX, currentFlute->notes.size() - 1)];
            SaveActiveInstrumentIndex(static_cast<int>(i));
            break;
        }
    }
    outputController->UpdateFluteName(localization::Localization::PhraseOr(currentFlute->name, ""));
    outputController->SetKeyedHoles(*currentFlute);
    outputController->SetFingeringPageActiveState(false);
    outputController->SetIsFingeringPageActive(false);
    inputController->DisableTopBarTriangles();
    UpdateView();
    if (generateKeyboard) {
        keyboardController->GenerateKeyboard(currentFlute->notes);
    }
}

void MainSceneController::SetNamingByName(const std::string& name) {
    if (namingProperties.empty()) {
        return;
    }
    for (size_t i = 0; i < namingProperties.size(); ++i) {
        if (namingProperties[i].name == name) {
            currentNamingConventionIndex = static_cast<int>(i);
            SaveActiveNamingIndex(static_cast<int>(i));
            break;
        }
    }
    inputController->DisableTopBarTriangles();
    outputController->UpdateNaming(*currentNote, GetNoteNameWithCurrentNaming(currentNote->name));
    outputController->SetIsNamingPageActive(false);
    keyboardController->UpdateNaming();
}

std::string MainSceneController::GetNoteNameWithCurrentNaming(const std::string& name) const {
    if (namingProperties.empty()) {
        return "";
    }
    return namingProperties[static_cast<size_t>(currentNamingConventionIndex)].GetNoteName(name);
}

void MainSceneController::PlayCurrentNote() {
    if (!currentNote) {
        return;
    }
    tempCoroutine.Stop();
    outputController->SetPlayButtonState(true);
    AudioController* audio = AudioController::Instance();
    const float d = audio ? audio->PlaySound(currentNote->audioClipName, false, false) : 0.0f;
    tempCoroutine =
        StartCoroutine(FunctionsLibrary::CallWithDelay([this]() { ResetPlayButton(); }, d));
}

void MainSceneController::StopTempCoroutine() {
    tempCoroutine.Stop();
}

void MainSceneController::UpdateView() {
    if (currentNote) {
        DrawCurrentNote(0);
    }
}

void MainSceneController::ResetPlayButton() {
    outputController->SetPlayButtonState(false);
}

void MainSceneController::SaveActiveInstrumentIndex(int index) {
    engine::PlayerPrefs::SetInt(Constants::ACTIVE_INSTRUMENT_KEY, index);
    engine::PlayerPrefs::Save();
}

void MainSceneController::SaveActiveNamingIndex(int index) {
    engine::PlayerPrefs::SetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, index);
    engine::PlayerPrefs::Save();
}

void MainSceneController::RateBoxLocalization() {
    rateprompt::RateBox* rateBox = rateprompt::RateBox::Find();
    if (!rateBox) {
        engine::Log::Warning("the main scene has no rate prompt to localise");
        return;
    }
    using localization::Localization;
    rateBox->SetTexts(Localization::GetTranslation("RateBox title"),
                      Localization::GetTranslation("RateBox message"),
                      Localization::GetTranslation("RateBox rateButton"),
                      Localization::GetTranslation("RateBox postponeButton"),
                      Localization::GetTranslation("RateBox rejectButton"));
    rateBox->Init();
}

void MainSceneController::ShowReteBox() {
    rateprompt::RateBoxPrompt::Instance().Show();
}

void MainSceneController::DumpFields(nlohmann::json& out) const {
    out["currentFlute"] = currentFlute ? nlohmann::json(currentFlute->name) : nlohmann::json();
    out["currentNote"] = currentNote ? nlohmann::json(currentNote->name) : nlohmann::json();
    out["currentVariantIndex"] = currentVariantIndex;
    out["currentNamingConventionIndex"] = currentNamingConventionIndex;
    out["startTime"] = startTime;
}
