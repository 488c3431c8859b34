#pragma once

#include <string>

#include <glm/glm.hpp>

#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
class Image;
class Button;
}  // namespace engine

namespace scenes {

/// Placement and button helpers of the main screen, in canvas units (y up).
class ButtonView {
public:
    /// An element anchored at one point of its parent with its own pivot.
    static engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent,
                                        glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                                        glm::vec2 size);
    /// An element spanning its parent's width, `height` tall, its top edge `fromTop` below the
    /// parent's top.
    static engine::SceneObject* TopStrip(const std::string& name, engine::SceneObject* parent,
                                         float fromTop, float height);
    /// The same measured from the parent's bottom edge.
    static engine::SceneObject* BottomStrip(const std::string& name, engine::SceneObject* parent,
                                            float fromBottom, float height);
    /// An image showing a picture tinted by `color`, or a plain colour without one.
    static engine::Image* AddPicture(engine::SceneObject* object, ViewPictures& pictures,
                                     const std::string& picture, glm::vec4 color,
                                     bool preserveAspect = true);
    /// Makes the element a button: an invisible image catches the pointer unless it shows one.
    static engine::Button* MakeButton(engine::SceneObject* object);
    /// A child icon centred on `parent`, `size` across.
    static engine::Image* AddIcon(engine::SceneObject* parent, ViewPictures& pictures,
                                  const std::string& name, const std::string& picture,
                                  glm::vec4 color, float size);
    /// A round button of `diameter` with a centred icon (named "Icon"), anchored at `anchor`.
    static engine::SceneObject* RoundButton(const std::string& name, engine::SceneObject* parent,
                                            ViewPictures& pictures, glm::vec2 anchor,
                                            glm::vec2 position, float diameter,
                                            glm::vec4 background, const std::string& icon,
                                            glm::vec4 iconColor);
};

}  // namespace scenes
