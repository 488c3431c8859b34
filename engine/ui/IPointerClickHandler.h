#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// Implemented by components that react to a pointer click on their element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
