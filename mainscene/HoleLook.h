#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

/// How one hole of the fingering chart is drawn: as a hole the finger covers, or as the key an
/// instrument has there instead. Only the pictures change; the open, half-closed and closed
/// states stay those of the hole's ring and covers. Its fields are assigned by the scene.
class HoleLook : public engine::Component {
public:
    /// The pictures of one look: the ring of the open hole and its two covers.
    struct Pictures {
        std::shared_ptr<engine::Sprite> open;
        std::shared_ptr<engine::Sprite> half;
        std::shared_ptr<engine::Sprite> closed;
    };

    engine::Ref<engine::Image> ring;
    engine::Ref<engine::Image> halfCover;
    engine::Ref<engine::Image> fullCover;
    Pictures holePictures;
    Pictures keyPictures;

    /// Draws the hole as a key (true) or as a hole (false).
    void SetKeyed(bool keyed);
    bool IsKeyed() const { return isKeyed; }

    void DumpFields(nlohmann::json& out) const override;

private:
    bool isKeyed = false;
};
