#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
class Image;
}  // namespace engine

/// Small helpers the authored scenes use to lay out UI elements in canvas units (1080 × 1920
/// reference, y up, origin at the parent's pivot).
class SceneBuilder {
public:
    /// A root object with a Canvas scaled from the reference resolution.
    static engine::SceneObject* Canvas(const std::string& name, int sortingOrder = 0);
    /// A UI element anchored at `anchor` of its parent, its pivot at `position` from there.
    static engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent,
                                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    /// An element stretched over its parent with insets (left, bottom, right, top).
    static engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent,
                                          glm::vec4 insets = glm::vec4(0.0f));
    static engine::Image* AddImage(engine::SceneObject* object, glm::vec4 color,
                                   const std::string& picture = "");
    static engine::Text* AddText(engine::SceneObject* object, const std::string& text,
                                 float fontSize, glm::vec4 color,
                                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                 bool bold = false);
    /// The phrase's text in the current language, or `fallback` when the table has none.
    static std::string Phrase(const std::string& phrase, const std::string& fallback);
};
