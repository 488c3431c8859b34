#include "mainscene/HoleLook.h"

#include <nlohmann/json.hpp>

void HoleLook::SetKeyed(bool keyed) {
    isKeyed = keyed;
    const Pictures& pictures = keyed ? keyPictures : holePictures;
    const auto show = [](const engine::Ref<engine::Image>& image,
                         const std::shared_ptr<engine::Sprite>& picture) {
        if (image) {
            image->sprite = picture;
        }
    };
    show(ring, pictures.open);
    show(halfCover, pictures.half);
    show(fullCover, pictures.closed);
}

void HoleLook::DumpFields(nlohmann::json& out) const {
    out["keyed"] = isKeyed;
}
