#include "scenes/SceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/localization/Localization.h"

engine::SceneObject* SceneBuilder::Canvas(const std::string& name, int sortingOrder) {
    engine::SceneObject* object = engine::SceneObject::Create(name, nullptr, true);
    object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return object;
}

engine::SceneObject* SceneBuilder::Element(const std::string& name, engine::SceneObject* parent,
                                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent, true);
    object->GetRectTransform()->Place(anchor, position, size);
    return object;
}

engine::SceneObject* SceneBuilder::Stretched(const std::string& name, engine::SceneObject* parent,
                                             glm::vec4 insets) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent, true);
    object->GetRectTransform()->Stretch(insets.x, insets.y, insets.z, insets.w);
    return object;
}

engine::Image* SceneBuilder::AddImage(engine::SceneObject* object, glm::vec4 color,
                                      const std::string& picture) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    if (!picture.empty()) {
        image->sprite = engine::Resources::LoadPicture(picture);
        image->preserveAspect = true;
    }
    return image;
}

engine::Text* SceneBuilder::AddText(engine::SceneObject* object, const std::string& text,
                                    float fontSize, glm::vec4 color, engine::TextAnchor alignment,
                                    bool bold) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    return label;
}

std::string SceneBuilder::Phrase(const std::string& phrase, const std::string& fallback) {
    return localization::Localization::PhraseOr(phrase, fallback);
}
