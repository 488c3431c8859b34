// The piano's row in the real main scene: dragged by the pointer on both arrangements, its
// current key marked, its C keys labelled with their octave where the naming needs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/mainscene/KeyboardFixture.h"

namespace keyboard::test {
namespace {

using engine::SceneObject;

struct WindowSize {
    int width;
    int height;
};

/// The main scene in a headless window of the given size, with the piano shown.
class KeyboardScrollingTest : public KeyboardFixture {
protected:
    void SetUp() override {}
    void TearDown() override {
        KeyboardFixture::TearDown();
        engine::Application::SetBackend(nullptr);
    }
    void Open(WindowSize size) {
        engine::BackendSettings settings;
        settings.width = size.width;
        settings.height = size.height;
        std::string error;
        ASSERT_TRUE(backend.Open(settings, error)) << error;
        engine::Application::SetBackend(&backend);
        KeyboardFixture::SetUp();
        ShowPiano();
    }

    float Offset() const { return keyboard->keysParent->GetRectTransform()->anchoredPosition.x; }
    /// The window point at the centre of a named element.
    static glm::vec2 CentreOf(const std::string& name) {
        const glm::vec4 rect = SceneObject::Find(name)->GetRectTransform()->ScreenRect();
        return {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    }
    /// Presses at `from`, moves by `by` in `steps` frames, rests, releases.
    static void DragBy(glm::vec2 from, glm::vec2 by, int steps = 10) {
        PressAt(from);
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 at = from + by * (static_cast<float>(i) / static_cast<float>(steps));
            InputFrame([at] { engine::Input::SetMousePosition(at); });
        }
        Frames(10);
        ReleaseAt(from + by);
    }
    std::vector<std::string> Marked() const {
        std::vector<std::string> marked;
        for (const auto* list : {&keyboard->WhiteKeysList(), &keyboard->BlackKeysList()}) {
            for (const auto& key : *list) {
                if (key->GetSceneObject().FindChild("CurrentKeyMark")->ActiveSelf()) {
                    marked.push_back(key->noteName);
                }
            }
        }
        return marked;
    }
    /// The octave label of each C key, empty where it is hidden.
    std::vector<std::string> Octaves() const {
        std::vector<std::string> shown;
        for (const auto& key : keyboard->WhiteKeysList()) {
            if (key->midiKey % 12 == 0) {
                const SceneObject* label = key->GetSceneObject().FindChild("Octave");
                shown.push_back(label->ActiveSelf() ? label->GetComponent<engine::Text>()->text
                                                    : "");
            }
        }
        return shown;
    }

    engine::HeadlessBackend backend;
};

TEST_F(KeyboardScrollingTest, TheTurnedPianoScrollsAlongTheScreensHeight) {
    Open({1920, 1080});
    const float before = Offset();
    const float scale = SceneObject::Find("Canvas")->GetComponent<engine::Canvas>()->ScaleFactor();
    const glm::vec2 grip = CentreOf("PianoHandleLeft");

    DragBy(grip, {120.0f, 0.0f});
    EXPECT_EQ(Offset(), before) << "across the turned keyboard nothing moves";
    // The turned row runs upwards: dragged up the screen, it shows more of its low end.
    DragBy(grip, {0.0f, -150.0f});
    const float moved = Offset() - before;
    EXPECT_GT(moved, 0.0f);
    EXPECT_TRUE(scene->CurrentNote() == &scene->CurrentFlute()->notes.at(13))
        << "a drag on the grip presses nothing";
    // Window pixels to the panel's units: the canvas' scale and the turned panel's own.
    const float panelScale = SceneObject::Find("Piano")->GetRectTransform()->localScale.x;
    EXPECT_NEAR(moved, 150.0f / (scale * panelScale) - KeyboardScroll::DRAG_THRESHOLD, 2.0f)
        << "the keys follow the finger";
}

/// A tablet upright and a square, where the panel gives way to the chart.
struct ShrunkPanel {
    WindowSize size;
    float fullScale;
    /// The way a drag shows the row's low end: the turned row runs upwards.
    glm::vec2 towardsLow;
};

class ShrunkPanelTest : public KeyboardScrollingTest,
                        public ::testing::WithParamInterface<ShrunkPanel> {};

TEST_P(ShrunkPanelTest, ADragStillReachesBothEndKeysAndTheyPlay) {
    const ShrunkPanel c = GetParam();
    Open(c.size);
    const glm::vec4 panel = SceneObject::Find("Piano")->GetRectTransform()->ScreenRect();
    EXPECT_LT(SceneObject::Find("Piano")->GetRectTransform()->localScale.y, c.fullScale - 0.01f);
    const bool turned = c.towardsLow.y != 0.0f;
    const float reach = 0.6f * (turned ? panel.w : panel.z);
    const auto press = [&](const KeyProperty& key) {
        // Near the key's front, clear of the black keys beside it.
        const glm::vec4 rect = key.GetSceneObject().GetRectTransform()->ScreenRect();
        const glm::vec2 point = turned ? glm::vec2(rect.x + rect.z * 0.9f, rect.y + rect.w * 0.5f)
                                       : glm::vec2(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.9f);
        EXPECT_TRUE(point.x > panel.x && point.x < panel.x + panel.z && point.y > panel.y &&
                    point.y < panel.y + panel.w)
            << key.noteName << " is in view";
        PressAt(point);
        EXPECT_TRUE(key.IsPressed()) << key.noteName;
        EXPECT_EQ(scene->CurrentNote()->name, key.noteName);
        ReleaseAt(point);
    };
    // From the grip at the end the drag moves away from, so that it starts on the strip.
    for (int i = 0; i < 6; ++i) {
        DragBy(CentreOf("PianoHandleLeft"), c.towardsLow * reach);
    }
    Frames(30);
    press(*keyboard->WhiteKeysList().front());
    for (int i = 0; i < 6; ++i) {
        DragBy(CentreOf("PianoHandleRight"), -c.towardsLow * reach);
    }
    Frames(30);
    press(*keyboard->WhiteKeysList().back());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShrunkPanelTest,
                         ::testing::Values(ShrunkPanel{{720, 960}, 1.0f, {1.0f, 0.0f}},
                                           ShrunkPanel{{1000, 1000}, 0.6f, {0.0f, -1.0f}}),
                         [](const ::testing::TestParamInfo<ShrunkPanel>& info) {
                             return std::to_string(info.param.size.width) + "x" +
                                    std::to_string(info.param.size.height);
                         });

TEST_F(KeyboardScrollingTest, AKeyPressedNearTheEdgeSoundsWithoutMovingTheRow) {
    Open({1080, 1920});
    // The first white key whose front is on screen from the left.
    const KeyProperty* edge = nullptr;
    for (const auto& key : keyboard->WhiteKeysList()) {
        if (OnScreen(PointOn(*key, 0.05f))) {
            edge = key.Get();
            break;
        }
    }
    ASSERT_NE(edge, nullptr);
    const float before = Offset();
    PressAt(PointOn(*edge, 0.05f));
    ReleaseAt(PointOn(*edge, 0.05f));
    Frames(60);
    EXPECT_EQ(scene->CurrentNote()->name, edge->noteName);
    EXPECT_EQ(Offset(), before) << "the key chosen by pressing it stays under the finger";
    EXPECT_EQ(Marked(), std::vector<std::string>{edge->noteName});
}

TEST_F(KeyboardScrollingTest, APageOverThePianoTakesThePressItself) {
    Open({1080, 1920});
    KeyProperty* key = Key(scene->CurrentFlute()->notes.at(15).name);
    ASSERT_TRUE(OnScreen(PointOn(*key, 0.05f)));
    view->SetFingeringPageActiveState(true);
    Frame();
    const std::string current = scene->CurrentNote()->name;
    PressAt(PointOn(*key, 0.05f));
    EXPECT_FALSE(key->IsPressed());
    EXPECT_EQ(scene->CurrentNote()->name, current);
    ReleaseAt(PointOn(*key, 0.05f));
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(KeyboardScrollingTest, TheMarkerFollowsTheCurrentNoteAcrossStepsAndInstruments) {
    Open({1080, 1920});
    EXPECT_EQ(Marked(), std::vector<std::string>{scene->CurrentNote()->name});
    scene->NextNote(false);
    EXPECT_EQ(Marked(), std::vector<std::string>{scene->CurrentNote()->name});
    scene->SetFluteByName(scene->Flutes().at(4).name, true);
    Frame();
    EXPECT_EQ(Marked(), std::vector<std::string>{scene->CurrentNote()->name});
}

TEST_F(KeyboardScrollingTest, CKeysShowTheirOctaveOnlyWhereTheNamingWritesEveryCAlike) {
    Open({1080, 1920});
    const std::vector<std::string> octaves{"5", "6", "7"};
    const std::vector<std::string> hidden(octaves.size(), "");
    const std::pair<const char*, const std::vector<std::string>*> cases[] = {
        {"English", &octaves},  {"Scientific", &hidden}, {"Solfege", &octaves},
        {"Helmholtz", &hidden}, {"Japanese", &octaves},  {"German", &octaves}};
    for (const auto& [naming, expected] : cases) {
        SCOPED_TRACE(naming);
        scene->SetNamingByName(naming);
        EXPECT_EQ(Octaves(), *expected);
    }
}

}  // namespace
}  // namespace keyboard::test
