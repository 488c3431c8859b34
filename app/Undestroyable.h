#pragma once

#include "engine/core/Component.h"

/// Keeps its scene object (and the tree it roots) when a scene replaces all others.
class Undestroyable : public engine::Component {
protected:
    void Awake() override;
};
