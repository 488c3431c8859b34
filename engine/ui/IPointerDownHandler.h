#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// Implemented by components that react to a pointer down on their element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
