#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// Implemented by components that react to a pointer up on their element.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
