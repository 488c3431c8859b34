#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The 3D instrument's hands as the fingering view sees them: posed for every fingering the view
/// draws, before its holes are drawn.
class INotePoser {
public:
    virtual ~INotePoser() = default;
    /// Poses the hands for the hole string, exactly as stored ("" for no hole closed).
    virtual void PlayNote(const std::string& nameNote) = 0;

    /// The poser of the running scene: set by the 3D mode manager when it is enabled, never
    /// cleared; it reads as absent in the 2D version and once that manager is destroyed.
    static engine::Ref<engine::Component>& Current() {
        static engine::Ref<engine::Component> current;
        return current;
    }
};
