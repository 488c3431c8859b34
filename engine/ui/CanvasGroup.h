#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades a whole UI subtree (alpha multiplies down the tree) and can make it ignore pointers.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void DumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
