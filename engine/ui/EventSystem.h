#pragma once

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

/// Routes the primary pointer to the UI once per frame, before the scenes update: down to the
/// topmost element under the pointer that accepts it (or its nearest ancestor with a handler),
/// up to the element that got the down wherever the release is, click only when the release is
/// over that same element. An element accepts pointers through an active Graphic with
/// raycastTarget, unless a CanvasGroup above it blocks raycasts.
class EventSystem {
public:
    /// One frame of pointer routing (installed as an engine system).
    static void Step();
    /// The topmost element accepting pointers at a window point, or null.
    static SceneObject* Raycast(glm::vec2 screenPoint);
    /// True when the pointer is over a UI element that accepts it.
    static bool IsPointerOverElement();
    static void Reset();
};

}  // namespace engine
