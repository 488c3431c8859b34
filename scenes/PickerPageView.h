#pragma once

#include <memory>
#include <string>

#include "scenes/ViewPictures.h"

namespace engine {
class SceneObject;
class RectTransform;
class Button;
class Sprite;
}  // namespace engine

namespace scenes {

/// A drop-down page of the main screen (the instrument page, the naming page): a dimmed
/// backdrop below the top bar ("Backdrop", a button) with a card holding a title, a close button
/// and the list parent (toggle group, column layout) that the picker entries are added to. Also
/// registers the entry templates.
class PickerPageView {
public:
    static constexpr const char* FLUTE_ENTRY_TEMPLATE = "Templates/FluteEntry";
    static constexpr const char* NAMING_ENTRY_TEMPLATE = "Templates/NamingEntry";

    struct Page {
        engine::SceneObject* page = nullptr;
        engine::RectTransform* listParent = nullptr;
        engine::Button* close = nullptr;
        /// The dimmed backdrop around the card: a tap on it should close the page.
        engine::Button* backdrop = nullptr;
    };

    /// Builds the hidden page `name`, its top `fromTop` below the canvas top, with the close
    /// button `closeName` and the list parent `listName`.
    static Page Build(engine::SceneObject& canvas, const std::string& name, float fromTop,
                      const std::string& title, const std::string& closeName,
                      const std::string& listName, ViewPictures& pictures);

    /// Both entry templates: a card with a Toggle, its first child the highlight shown while
    /// on (with the radio dot), its second child the label, its third the radio ring. Entries
    /// start off.
    static void RegisterEntryTemplates(ViewPictures& pictures);

private:
    static void BuildEntry(engine::SceneObject& root, const std::shared_ptr<engine::Sprite>& ring,
                           const std::shared_ptr<engine::Sprite>& disc);
};

}  // namespace scenes
