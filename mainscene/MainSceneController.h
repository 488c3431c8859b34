#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "catalogue/Flute.h"
#include "catalogue/ICatalogueSelectionHandler.h"
#include "catalogue/NamingConventionProperty.h"
#include "catalogue/Note.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskHandle.h"
#include "engine/ui/RectTransform.h"

class OutputController;
class KeyboardController;
class InputController;

/// The state of the main screen: catalogues, current instrument, note, fingering variant and
/// naming convention. Every change goes through it; it tells the view and the piano what to
/// redraw and stores the chosen instrument and convention.
class MainSceneController : public Singleton<MainSceneController>,
                            public ICatalogueSelectionHandler {
public:
    /// Template path of one instrument-list entry, and the list it is added to.
    std::string flutesFingeringPrefab;
    engine::Ref<engine::RectTransform> flutesFingeringListParent;
    /// Template path of one naming-list entry, and its list.
    std::string namingPrefab;
    engine::Ref<engine::RectTransform> namingListParent;
    /// Hidden until a catalogue is refused; then shown in place of the screen.
    engine::Ref<engine::SceneObject> catalogueErrorPanel;
    /// The pending play-button reset (never cleared once set).
    engine::TaskHandle tempCoroutine;

    const Note* CurrentNote() const { return currentNote; }
    const Flute* CurrentFlute() const { return currentFlute; }
    int CurrentVariantIndex() const { return currentVariantIndex; }
    int CurrentNamingConventionIndex() const { return currentNamingConventionIndex; }
    const std::vector<Flute>& Flutes() const { return flutes; }
    const std::vector<NamingConventionProperty>& NamingProperties() const {
        return namingProperties;
    }

    void NextNote(bool playOnSwitch);
    void PrevNote(bool playOnSwitch);
    /// Moves `steps` notes up (negative: down), stopping at the first and the last note instead
    /// of wrapping; the variant goes back to the first.
    void MoveNote(int steps, bool playOnSwitch);
    void NextVariant();
    void PrevVariant();
    void SetNoteByName(const std::string& name);
    void SetFluteByName(const std::string& name, bool generateKeyboard) override;
    void SetNamingByName(const std::string& name) override;
    std::string GetNoteNameWithCurrentNaming(const std::string& name) const;
    void PlayCurrentNote();
    void StopTempCoroutine();
    void UpdateView();

    /// Reads both catalogues now, for the scene builder, which needs the instruments' staff
    /// notes before this component starts; Start then uses what was read instead of reading
    /// (and reporting a refused file) a second time.
    void ReadCatalogues();

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ResetPlayButton();
    void SaveActiveInstrumentIndex(int index);
    void SaveActiveNamingIndex(int index);
    void ShowReteBox();
    void RateBoxLocalization();
    void DrawCurrentNote(int variant);
    void StepNote(int step, bool playOnSwitch);
    /// Makes the note at `index` of the instrument current with its first fingering.
    void GoToNote(int index, bool playOnSwitch);
    /// The current note's position in the instrument's list, or -1.
    int CurrentNoteIndex() const;
    /// Loads both catalogues; false (with the reason shown on screen) when either is refused.
    bool LoadCatalogues();
    void ShowCatalogueError(const std::string& reason);
    static int StoredIndex(std::string_view key, int fallback, size_t count);

    std::vector<Flute> flutes;
    std::vector<NamingConventionProperty> namingProperties;
    bool cataloguesRead = false;
    /// Why a catalogue came back empty, from the last read.
    std::string flutesRefusal;
    std::string namingRefusal;
    const Flute* currentFlute = nullptr;
    const Note* currentNote = nullptr;
    OutputController* outputController = nullptr;
    KeyboardController* keyboardController = nullptr;
    int currentVariantIndex = 0;
    int currentNamingConventionIndex = 0;
    InputController* inputController = nullptr;
    /// Game time of the scene start, for the dump: the rate prompt is asked 10 s after it.
    double startTime = 0.0;
};
