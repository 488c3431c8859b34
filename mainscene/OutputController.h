#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "catalogue/Flute.h"
#include "catalogue/Note.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscene/InstrumentDisplayKind.h"

/// Draws everything the main screen shows of the current note: its name, the fingering chart,
/// the variant label, the staff note and the photograph; owns the play button's picture, the
/// instrument name label, the open flags of the two pages, the chart's display kind and the
/// piano's visibility. It keeps no note state beyond the last fingering it drew. Every field
/// above the private section is assigned by the scene. Main thread only.
///
/// A hole object has the cover as its second child; the cover's children are the half cover
/// (first) and the full cover (second). The view only shows and hides these.
class OutputController : public Singleton<OutputController> {
public:
    engine::Ref<engine::Text> txtCurrentNote;
    /// A hole's position in this list is its number in the hole strings.
    std::vector<engine::Ref<engine::SceneObject>> holes;
    engine::Ref<engine::Image> imgPhoto;
    engine::Ref<engine::SceneObject> variantsPanel;
    engine::Ref<engine::Text> txtVariant;
    engine::Ref<engine::Text> txnNotesType;
    engine::Ref<engine::SceneObject> fingeringPage;
    engine::Ref<engine::SceneObject> namingPage;
    /// Its direct children are the staff-note objects, named by staff-note name; a staff note's
    /// child "Ottava" is the octave mark on its clef.
    engine::Ref<engine::SceneObject> staffNotesParent;
    /// Inside the instrument drawing: shown while the fingering drawn closes the bell.
    engine::Ref<engine::SceneObject> bellCover;
    engine::Ref<engine::Image> btnPlayImage;
    std::shared_ptr<engine::Sprite> playButtonImage;
    std::shared_ptr<engine::Sprite> stopButtonImage;

    /// The 3D camera-position text; shown at wake-up only in the 3D version.
    engine::Ref<engine::SceneObject> textPositionCamera3D;
    engine::Ref<engine::SceneObject> piano;
    /// Hidden while the piano is shown, shown while it is hidden.
    std::vector<engine::Ref<engine::SceneObject>> toDisablePianoObjects;
    engine::Ref<engine::RectTransform> rectBtnImgPhoto;
    engine::Ref<engine::RectTransform> rectFlute;

    OutputController();

    /// Draws `note` with its fingering `variant` (an index into note.noteVariants) and the
    /// name `namingByConvention`. Holes that a malformed hole string names badly stay open and
    /// the fault is logged once per distinct string; the rest of the note is drawn.
    void SetCurrentNote(const Note& note, const std::string& namingByConvention, int variant);
    /// Hides the naming page (its flag is kept) and shows the name; " / " splits a double name
    /// over two lines.
    void UpdateNaming(const Note& note, const std::string& namingByConvention);
    /// Every picture under "FlutePhotos/".
    void LoadFlutePhotos();
    /// Appends the children of staffNotesParent to the staff-note list (not cleared first).
    void LoadStaffNotes();
    void SetPlayButtonState(bool isPlaying);
    void UpdateFluteName(const std::string& text);
    /// Shows or hides the instrument page; the flag is not changed.
    void SetFingeringPageActiveState(bool isActive);
    /// Shows or hides the naming page; the flag is not changed.
    void SetNamingPageActiveState(bool isActive);
    /// The two page flags: reading and writing them shows or hides nothing.
    bool IsNamingPageActive() const { return isNamingPageActive; }
    void SetIsNamingPageActive(bool value) { isNamingPageActive = value; }
    bool IsFingeringPageActive() const { return isFingeringPageActive; }
    void SetIsFingeringPageActive(bool value) { isFingeringPageActive = value; }
    /// Opens every hole.
    void DisableHolesAll();
    /// Redraws the last fingering drawn from a non-empty hole string.
    void ResetHoles();
    /// Draws the holes that `flute` closes with keys as keys, every other hole as a hole.
    void SetKeyedHoles(const Flute& flute);
    /// Whether `note` sounds an octave above its staff note, as on instruments written an octave
    /// below their sound (soprano, bass): their staves carry the octave mark on the clef.
    static bool SoundsOctaveAbove(const Note& note);

    /// Switches the chart to the next display kind and turns it accordingly.
    void ToggleInstrumentDisplaying();
    /// Shows the piano and hides toDisablePianoObjects, or the reverse.
    void ShowHidePiano();

    bool IsPianoShown() const { return isPianoShown; }
    InstrumentDisplayKind DisplayMode() const { return _displayMode; }

    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    void EnableHoles(const std::vector<int>& list, bool isHalf);
    void SetHoleState(int index, bool isActive, bool isHalf);
    void DisableStaffNotesAll();
    void SetStaffNoteState(const std::string& staffNoteName);
    std::shared_ptr<engine::Sprite> GetPhotoByName(const std::string& name) const;
    void ApplyInstrumetRotation();

    void ForwardTo3dMode(const std::string& holesIndexes);
    void DrawHoleString(const Note& note, const std::string& holesIndexes);
    void DrawStoredHoles(std::vector<std::string>* faults);
    void ShowVariantLabel(const Note& note, int variant);
    void ShowPhoto(const std::string& photoName);
    /// The shown staff note's octave mark, on when the note sounds an octave above it.
    void ShowOttava(const Note& note);
    /// The entries that name a hole of `holes`; the others are described in `faults`.
    std::vector<int> DrawableHoles(const std::vector<std::string>& entries, bool isHalf,
                                   std::vector<std::string>* faults) const;

    std::vector<engine::Ref<engine::SceneObject>> staffNotes;
    std::vector<std::string> wholeHolesIndexes;
    std::vector<std::string> halfHolesIndexes;
    std::vector<std::shared_ptr<engine::Sprite>> flutePhotos;
    std::set<std::string> missingPhotos;  // told once each
    bool isNamingPageActive = false;
    bool isFingeringPageActive = false;

    bool isPianoShown = false;
    bool _isRotated = false;
    InstrumentDisplayKind _displayMode = InstrumentDisplayKind::Normal;
    const int _displayModeCount;

    /// Hole strings whose faults have been logged, so each is reported once.
    std::set<std::string> reportedHoleStrings;
};
