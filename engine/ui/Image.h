#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A picture (or a plain colour when it has none) stretched over its rectangle, tinted by the
/// colour. With `preserveAspect` the picture keeps its proportions, centred.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
