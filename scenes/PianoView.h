#pragma once

#include <memory>

#include "mainscene/Constants.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace scenes {

/// The piano's content: a dark case with a felt strip, the row of keys along the bottom, the
/// tool strip with the minus and plus buttons that resize the keys and a grip at either end,
/// and the two key templates (each with its hidden "CurrentKeyMark", a white key also with its
/// hidden "Octave" label). The keyboard itself
/// (KeyboardController) makes the keys from the templates.
class PianoView {
public:
    static constexpr const char* WHITE_KEY_TEMPLATE = "Piano/WhiteKey";
    static constexpr const char* BLACK_KEY_TEMPLATE = "Piano/BlackKey";
    /// Heights in canvas units. The panel should be PANEL_HEIGHT tall: the tool strip above,
    /// the keys below. A black key's top meets its white key's top.
    static constexpr float WHITE_KEY_HEIGHT = 540.0f;
    static constexpr float TOOL_STRIP_HEIGHT = 120.0f;
    static constexpr float PANEL_HEIGHT = WHITE_KEY_HEIGHT + TOOL_STRIP_HEIGHT;
    static constexpr float BLACK_KEY_HEIGHT =
        WHITE_KEY_HEIGHT - 2.0f * Constants::BLACKKEY_SPAWN_POSITION.y;

    /// Fills `pianoPanel` and assigns the fields of the KeyboardController on
    /// `controllerObject` (templates, keys parent, buttons). Call while the scene is built,
    /// before the controller wakes, so that it finds its buttons.
    static void Build(engine::SceneObject& pianoPanel, engine::SceneObject& controllerObject);
    /// Registers the white and black key templates; for a turned keyboard their labels are
    /// turned back to read upright.
    static void RegisterKeyTemplates(bool turned = false);

private:
    static void BuildCase(engine::SceneObject& pianoPanel);
    static engine::SceneObject* BuildKeysParent(engine::SceneObject& pianoPanel);
    static void BuildHandles(engine::SceneObject& strip);
    static engine::SceneObject* BuildSizeButton(engine::SceneObject& strip, const char* name,
                                                const char* picture, float x);
    static void BuildWhiteKey(engine::SceneObject& root,
                              const std::shared_ptr<engine::Sprite>& face, bool turned);
    static void BuildBlackKey(engine::SceneObject& root,
                              const std::shared_ptr<engine::Sprite>& face,
                              const std::shared_ptr<engine::Sprite>& shine, bool turned);
};

}  // namespace scenes
