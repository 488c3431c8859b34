#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Note.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mainscene/AudioController.h"
#include "mainscene/KeyProperty.h"
#include "mainscene/KeyboardController.h"
#include "mainscene/MainSceneController.h"
#include "mainscene/OutputController.h"
#include "scenes/MainScene.h"
#include "tests/engine/EngineFixture.h"

namespace keyboard::test {

/// The real main scene over the committed catalogues, in memory-only preferences, with an
/// audio controller whose clips are one second of silence for every note of every instrument.
/// The window is the canvas' reference size, so window pixels and canvas units differ only in
/// where y points.
class KeyboardFixture : public engine::test::EngineFixture {
protected:
    static constexpr float CLIP_SECONDS = 1.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(std::filesystem::path(FINGERHOLE_SOURCE_DIR) / "resources");
        StartMainScene();
    }

    /// The main scene over the resource folder set, in memory-only preferences, with the audio
    /// controller and its clips; a fixture over other resources calls this from its own SetUp.
    void StartMainScene() {
        engine::PlayerPrefs::SetFile("");
        engine::PlayerPrefs::DeleteAll();
        audio = engine::SceneObject::Create("Audio")->AddComponent<AudioController>();
        engine::SceneObject::DontDestroyOnLoad(&audio->GetSceneObject());
        audio->Init();
        scenes::MainScene::Register();
        engine::SceneManager::LoadScene("MainScene");
        Frames(2);
        scene = MainSceneController::Instance();
        keyboard = KeyboardController::Instance();
        view = OutputController::Instance();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(keyboard, nullptr);
        ASSERT_NE(view, nullptr);
        for (const Flute& flute : scene->Flutes()) {
            for (const Note& note : flute.notes) {
                AddClip(note.audioClipName, CLIP_SECONDS);
            }
        }
    }

    void AddClip(const std::string& name, float seconds) {
        audio->sounds[ClipKey(name)] = std::make_shared<engine::AudioClip>(name, seconds);
    }
    /// The audio controller's key of a clip: its name in lower case.
    static std::string ClipKey(std::string name) {
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name;
    }

    static Note MakeNote(const std::string& name, const std::string& midiNumber) {
        Note note;
        note.name = name;
        note.midiNumber = midiNumber;
        note.audioClipName = "none";
        return note;
    }
    /// Notes C4 to C5 (MIDI 60 to 72) with their catalogue names.
    static std::vector<Note> OctaveFromC4() {
        static const char* const NAMES[] = {"C4", "C#4", "D4", "D#4", "E4", "F4", "F#4",
                                            "G4", "G#4", "A4", "A#4", "B4", "C5"};
        std::vector<Note> notes;
        for (int i = 0; i < 13; ++i) {
            notes.push_back(MakeNote(NAMES[i], std::to_string(60 + i)));
        }
        return notes;
    }

    static std::vector<std::string> Names(const std::vector<engine::Ref<KeyProperty>>& keys) {
        std::vector<std::string> names;
        for (const auto& key : keys) {
            names.push_back(key ? key->GetSceneObject().Name() : "(gone)");
        }
        return names;
    }
    /// The key of that note, from the keyboard's lists (the keys are inactive while the piano
    /// is hidden, so a search by name would miss them).
    KeyProperty* Key(const std::string& noteName) const {
        for (const auto* list : {&keyboard->WhiteKeysList(), &keyboard->BlackKeysList()}) {
            for (const auto& key : *list) {
                if (key && key->noteName == noteName) {
                    return key.Get();
                }
            }
        }
        return nullptr;
    }
    static glm::vec4 Tint(const KeyProperty& key) {
        return key.GetComponent<engine::Image>()->color;
    }
    /// A window point on the key: its centre, or a point `fromBottom` of its height up.
    static glm::vec2 PointOn(const KeyProperty& key, float fromBottom = 0.5f) {
        const glm::vec4 rect = key.GetSceneObject().GetRectTransform()->ScreenRect();
        return {rect.x + rect.z * 0.5f, rect.y + rect.w * (1.0f - fromBottom)};
    }
    static bool OnScreen(glm::vec2 point) {
        return point.x > 0.0f && point.x < 1080.0f && point.y > 0.0f && point.y < 1920.0f;
    }

    void ShowPiano() {
        if (!view->IsPianoShown()) {
            view->ShowHidePiano();
        }
        Frame();
    }
    /// One frame whose input is what `feed` sets, as the backend sets it before the scenes run.
    template <typename Feed>
    static void InputFrame(Feed feed) {
        engine::Input::BeginFrame();
        feed();
        engine::Time::Advance(STEP);
        engine::SceneManager::RunFrame();
    }
    /// The primary pointer (mouse button 0) going down or up at `point`.
    static void PressAt(glm::vec2 point) {
        InputFrame([point] {
            engine::Input::SetMousePosition(point);
            engine::Input::SetMouseButton(0, true);
        });
    }
    static void ReleaseAt(glm::vec2 point) {
        InputFrame([point] {
            engine::Input::SetMousePosition(point);
            engine::Input::SetMouseButton(0, false);
        });
    }
    bool PlayButtonShowsStop() const {
        return view->btnPlayImage && view->btnPlayImage->sprite == view->stopButtonImage;
    }

    AudioController* audio = nullptr;
    MainSceneController* scene = nullptr;
    KeyboardController* keyboard = nullptr;
    OutputController* view = nullptr;
};

}  // namespace keyboard::test
