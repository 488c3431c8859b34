#include "mainscene/OutputController.h"

#include "catalogue/StaffNoteName.h"

#include <charconv>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "catalogue/Extensions.h"
#include "catalogue/HoleString.h"
#include "catalogue/ResourcesLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "mainscene/HoleLook.h"
#include "mainscene/INotePoser.h"
#include "mainscene/IVersionFlag.h"
#include "packages/localization/Localization.h"

namespace {

constexpr std::string_view NAME_SEPARATOR = " / ";

std::vector<std::string> SplitAt(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

/// A number written in decimal digits only (no sign, no blanks), or -1.
int DecimalNumber(const std::string& entry) {
    if (entry.empty() || entry.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    int number = -1;
    const auto result = std::from_chars(entry.data(), entry.data() + entry.size(), number);
    return result.ec == std::errc{} ? number : -1;
}

glm::quat TurnInScreenPlane(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

OutputController::OutputController()
    : _displayModeCount(static_cast<int>(EnumNames<InstrumentDisplayKind>::values.size())) {}

void OutputController::Awake() {
    const auto* version = engine::SceneManager::FindObjectOfType<IVersionFlag>();
    if (version && version->IsThreeDVersion() && textPositionCamera3D) {
        textPositionCamera3D->SetActive(true);
    }
}

// ---- the current note ----------------------------------------------------------------------

void OutputController::SetCurrentNote(const Note& note, const std::string& namingByConvention,
                                      int variant) {
    const bool hasVariant = variant >= 0 && variant < static_cast<int>(note.noteVariants.size());
    if (!hasVariant) {
        // Callers keep the index valid; should one slip, draw the note without a fingering
        // rather than read past the list.
        engine::Log::Error("note '" + note.name + "' has no fingering " + std::to_string(variant) +
                           "; its holes are shown open");
    }
    const NoteVariants* fingering = hasVariant ? &note.noteVariants[variant] : nullptr;
    if (fingering) {
        ForwardTo3dMode(fingering->holesIndexes);
    }
    UpdateNaming(note, namingByConvention);
    DisableHolesAll();
    if (fingering && !fingering->holesIndexes.empty()) {
        DrawHoleString(note, fingering->holesIndexes);
        ShowVariantLabel(note, variant);
    }
    if (bellCover) {
        bellCover->SetActive(fingering && fingering->bellClosed);
    }
    DisableStaffNotesAll();
    SetStaffNoteState(note.staffNoteName);
    ShowOttava(note);
    ShowPhoto(fingering ? fingering->photoName : std::string());
}

bool OutputController::SoundsOctaveAbove(const Note& note) {
    // The written pitch is the staff note's, the sounding one the note's MIDI number.
    const auto written = StaffNoteName::Parse(note.staffNoteName);
    return written && DecimalNumber(note.midiNumber) == written->MidiNumber() + 12;
}

void OutputController::ShowOttava(const Note& note) {
    const bool octaveAbove = SoundsOctaveAbove(note);
    for (const auto& staffNote : staffNotes) {
        if (staffNote && staffNote->Name() == note.staffNoteName) {
            if (engine::SceneObject* mark = staffNote->FindChild("Ottava")) {
                mark->SetActive(octaveAbove);
            }
            return;
        }
    }
}

void OutputController::SetKeyedHoles(const Flute& flute) {
    // The catalogue refuses instruments whose keyedHoles do not read.
    std::set<int> keyed;
    if (!HoleString::Fault(flute.keyedHoles)) {
        for (const HoleString::Hole& hole : HoleString::Parse(flute.keyedHoles)) {
            keyed.insert(hole.number);
        }
    }
    for (std::size_t number = 0; number < holes.size(); ++number) {
        if (HoleLook* look = holes[number] ? holes[number]->GetComponent<HoleLook>() : nullptr) {
            look->SetKeyed(keyed.count(static_cast<int>(number)) > 0);
        }
    }
}

void OutputController::ForwardTo3dMode(const std::string& holesIndexes) {
    // Exactly as stored: the string is the name of the hands' pose. The 2D version has no
    // manager.
    if (auto* manager = dynamic_cast<INotePoser*>(INotePoser::Current().Get())) {
        manager->PlayNote(holesIndexes);
    }
}

void OutputController::DrawHoleString(const Note& note, const std::string& holesIndexes) {
    halfHolesIndexes.clear();
    wholeHolesIndexes.clear();
    for (const std::string& token : SplitAt(holesIndexes, " ")) {
        if (!token.empty() && token.back() == 'h') {
            halfHolesIndexes.push_back(token.substr(0, token.size() - 1));
        } else {
            wholeHolesIndexes.push_back(token);
        }
    }
    std::vector<std::string> faults;
    DrawStoredHoles(&faults);
    if (!faults.empty() && reportedHoleStrings.insert(holesIndexes).second) {
        std::string message = "hole string '" + holesIndexes + "' of note '" + note.name +
                              "' names holes that cannot be drawn; left open:";
        for (const std::string& fault : faults) {
            message += " " + fault;
        }
        engine::Log::Warning(message);
    }
}

void OutputController::DrawStoredHoles(std::vector<std::string>* faults) {
    // Half-closed first, so a hole listed both ways ends up closed.
    if (!halfHolesIndexes.empty()) {
        EnableHoles(DrawableHoles(halfHolesIndexes, true, faults), true);
    }
    if (!wholeHolesIndexes.empty()) {
        EnableHoles(DrawableHoles(wholeHolesIndexes, false, faults), false);
    }
}

std::vector<int> OutputController::DrawableHoles(const std::vector<std::string>& entries,
                                                 bool isHalf,
                                                 std::vector<std::string>* faults) const {
    std::vector<std::string> drawable;
    for (const std::string& entry : entries) {
        const int number = DecimalNumber(entry);
        if (number >= 0 && number < static_cast<int>(holes.size())) {
            drawable.push_back(entry);
        } else if (faults) {
            const std::string token = "'" + entry + (isHalf ? "h" : "") + "'";
            faults->push_back(number < 0
                                  ? token + " (not a hole number)"
                                  : token + " (only " + std::to_string(holes.size()) + " holes)");
        }
    }
    return Extensions::ToIntArray(drawable);
}

void OutputController::ShowVariantLabel(const Note& note, int variant) {
    if (!variantsPanel) {
        return;
    }
    if (note.noteVariants.size() > 1) {
        variantsPanel->SetActive(true);
        if (txtVariant) {
            txtVariant->text =
                localization::Localization::PhraseOr("Variant", "") + std::to_string(variant + 1);
        }
    } else {
        variantsPanel->SetActive(false);
    }
}

void OutputController::ShowPhoto(const std::string& photoName) {
    if (!imgPhoto) {
        return;
    }
    imgPhoto->sprite = GetPhotoByName(photoName);
    // An image without a picture would draw a plain box; a missing photograph shows nothing.
    imgPhoto->SetEnabled(imgPhoto->sprite != nullptr);
    if (!imgPhoto->sprite && !photoName.empty() && missingPhotos.insert(photoName).second) {
        engine::Log::Warning("no fingering picture '" + photoName +
                             "' under FlutePhotos/: its photo area stays empty");
    }
}

void OutputController::UpdateNaming(const Note&, const std::string& namingByConvention) {
    if (namingPage) {
        namingPage->SetActive(false);
    }
    if (!txtCurrentNote) {
        return;
    }
    if (namingByConvention.find('/') != std::string::npos) {
        const auto pieces = SplitAt(namingByConvention, NAME_SEPARATOR);
        // A "/" that is no " / " separator leaves the name whole, on one line.
        txtCurrentNote->text =
            pieces.size() >= 2 ? pieces[0] + "\n" + pieces[1] : namingByConvention;
    } else {
        txtCurrentNote->text = namingByConvention;
    }
}

// ---- holes ---------------------------------------------------------------------------------

void OutputController::DisableHolesAll() {
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        SetHoleState(i, false, false);
    }
}

void OutputController::ResetHoles() {
    DisableHolesAll();
    DrawStoredHoles(nullptr);
}

void OutputController::EnableHoles(const std::vector<int>& list, bool isHalf) {
    for (const int number : list) {
        SetHoleState(number, true, isHalf);
    }
}

void OutputController::SetHoleState(int index, bool isActive, bool isHalf) {
    if (index < 0 || index >= static_cast<int>(holes.size()) || !holes[index]) {
        return;
    }
    engine::SceneObject* cover = holes[index]->Child(1);
    if (!cover) {
        return;
    }
    cover->SetActive(isActive);
    if (engine::SceneObject* halfCover = cover->Child(0)) {
        halfCover->SetActive(isHalf);
    }
    if (engine::SceneObject* fullCover = cover->Child(1)) {
        fullCover->SetActive(!isHalf);
    }
}

// ---- staff notes and photographs -----------------------------------------------------------

void OutputController::LoadFlutePhotos() {
    flutePhotos = ResourcesLoader::LoadFlutePhotos();
}

void OutputController::LoadStaffNotes() {
    if (!staffNotesParent) {
        return;
    }
    for (const auto& child : staffNotesParent->Children()) {
        staffNotes.emplace_back(child);
    }
}

void OutputController::DisableStaffNotesAll() {
    for (const auto& staffNote : staffNotes) {
        if (staffNote) {
            staffNote->SetActive(false);
        }
    }
}

void OutputController::SetStaffNoteState(const std::string& staffNoteName) {
    for (const auto& staffNote : staffNotes) {
        if (staffNote && staffNote->Name() == staffNoteName) {
            staffNote->SetActive(true);
            return;
        }
    }
}

std::shared_ptr<engine::Sprite> OutputController::GetPhotoByName(const std::string& name) const {
    for (const auto& photo : flutePhotos) {
        if (photo && photo->Name() == name) {
            return photo;
        }
    }
    return nullptr;
}

// ---- labels, play button and pages ---------------------------------------------------------

void OutputController::SetPlayButtonState(bool isPlaying) {
    if (btnPlayImage) {
        btnPlayImage->sprite = isPlaying ? stopButtonImage : playButtonImage;
    }
}

void OutputController::UpdateFluteName(const std::string& text) {
    if (txnNotesType) {
        txnNotesType->text = text;
    }
}

void OutputController::SetFingeringPageActiveState(bool isActive) {
    if (fingeringPage) {
        fingeringPage->SetActive(isActive);
    }
}

void OutputController::SetNamingPageActiveState(bool isActive) {
    if (namingPage) {
        namingPage->SetActive(isActive);
    }
}

// ---- display kinds and the piano -----------------------------------------------------------

void OutputController::ToggleInstrumentDisplaying() {
    _displayMode = static_cast<InstrumentDisplayKind>((static_cast<int>(_displayMode) + 1) %
                                                      _displayModeCount);
    _isRotated = _displayMode == InstrumentDisplayKind::Rotated;
    ApplyInstrumetRotation();
    const float pivotX = _displayMode == InstrumentDisplayKind::Normal ? 1.0f : 0.0f;
    if (rectFlute) {
        rectFlute->pivot = {pivotX, rectFlute->pivot.y};
        if (rectBtnImgPhoto) {
            rectBtnImgPhoto->pivot = {pivotX, rectFlute->pivot.y};
        }
    }
}

void OutputController::ApplyInstrumetRotation() {
    // Absolute world turns in this order: holes that are children of the drawing are set first
    // and then carried along by the drawing's own turn.
    const glm::quat turn = TurnInScreenPlane(_isRotated ? 0.0f : 180.0f);
    for (const auto& hole : holes) {
        if (hole) {
            hole->GetTransform().SetRotation(turn);
        }
    }
    if (rectBtnImgPhoto) {
        rectBtnImgPhoto->SetRotation(turn);
    }
    if (rectFlute) {
        rectFlute->SetRotation(turn);
        rectFlute->anchoredPosition = {rectFlute->anchoredPosition.x, 0.0f};
    }
}

void OutputController::ShowHidePiano() {
    isPianoShown = !isPianoShown;
    if (piano) {
        piano->SetActive(isPianoShown);
    }
    for (const auto& object : toDisablePianoObjects) {
        if (object) {
            object->SetActive(!isPianoShown);
        }
    }
}

void OutputController::DumpFields(nlohmann::json& out) const {
    out["displayMode"] =
        std::string(EnumNames<InstrumentDisplayKind>::values[static_cast<int>(_displayMode)].first);
    out["isPianoShown"] = isPianoShown;
    out["isNamingPageActive"] = isNamingPageActive;
    out["isFingeringPageActive"] = isFingeringPageActive;
    out["wholeHolesIndexes"] = wholeHolesIndexes;
    out["halfHolesIndexes"] = halfHolesIndexes;
    out["staffNotes"] = staffNotes.size();
}
