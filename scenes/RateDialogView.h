#pragma once

namespace engine {
class SceneObject;
}

namespace scenes {

/// The rate dialog in the app's look, and the RateBox that configures the rate prompt with it.
class RateDialogView {
public:
    /// Builds the hidden dialog "RateDialog" over `parentCanvas` (a dimmed full-screen backdrop
    /// holding a card with a star, the title, the message and the buttons "BtnRate",
    /// "BtnPostpone" and "BtnReject"), and a root object "RateBox" whose component points at
    /// it. Returns the dialog object.
    static engine::SceneObject* Build(engine::SceneObject& parentCanvas);
};

}  // namespace scenes
