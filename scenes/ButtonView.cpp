#include "scenes/ButtonView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

namespace {
constexpr glm::vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float ICON_SHARE = 0.62f;
}  // namespace

engine::SceneObject* ButtonView::Element(const std::string& name, engine::SceneObject* parent,
                                         glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                                         glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent, true);
    engine::RectTransform* rect = object->GetRectTransform();
    rect->pivot = pivot;
    rect->Place(anchor, position, size);
    return object;
}

engine::SceneObject* ButtonView::TopStrip(const std::string& name, engine::SceneObject* parent,
                                          float fromTop, float height) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent, true);
    engine::RectTransform* rect = object->GetRectTransform();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -fromTop};
    rect->sizeDelta = {0.0f, height};
    return object;
}

engine::SceneObject* ButtonView::BottomStrip(const std::string& name, engine::SceneObject* parent,
                                             float fromBottom, float height) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent, true);
    engine::RectTransform* rect = object->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, fromBottom};
    rect->sizeDelta = {0.0f, height};
    return object;
}

engine::Image* ButtonView::AddPicture(engine::SceneObject* object, ViewPictures& pictures,
                                      const std::string& picture, glm::vec4 color,
                                      bool preserveAspect) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    if (!picture.empty()) {
        image->sprite = pictures.Get(picture);
        image->preserveAspect = preserveAspect;
    }
    return image;
}

engine::Button* ButtonView::MakeButton(engine::SceneObject* object) {
    if (!object->GetComponent<engine::Image>()) {
        object->AddComponent<engine::Image>()->color = CLEAR;
    }
    return object->AddComponent<engine::Button>();
}

engine::Image* ButtonView::AddIcon(engine::SceneObject* parent, ViewPictures& pictures,
                                   const std::string& name, const std::string& picture,
                                   glm::vec4 color, float size) {
    engine::SceneObject* icon =
        Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    return AddPicture(icon, pictures, picture, color);
}

engine::SceneObject* ButtonView::RoundButton(const std::string& name, engine::SceneObject* parent,
                                             ViewPictures& pictures, glm::vec2 anchor,
                                             glm::vec2 position, float diameter,
                                             glm::vec4 background, const std::string& icon,
                                             glm::vec4 iconColor) {
    engine::SceneObject* button =
        Element(name, parent, anchor, {0.5f, 0.5f}, position, {diameter, diameter});
    AddPicture(button, pictures, "button_disc", background);
    AddIcon(button, pictures, "Icon", icon, iconColor, diameter * ICON_SHARE);
    return button;
}

}  // namespace scenes
