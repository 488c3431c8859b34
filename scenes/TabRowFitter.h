#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace scenes {

/// Keeps a top bar's two tabs between the small buttons at the ends of their row: on a bar
/// narrower than the tabs' full width (a narrow phone, whose canvas is matched to its height)
/// both tabs narrow alike and close in on the centre, so neither runs under an end button.
class TabRowFitter : public engine::Component {
public:
    /// The room each end of the row keeps for its button, from the bar's edge.
    static constexpr float END_ROOM = 122.0f;
    /// Between the two tabs.
    static constexpr float GAP = 36.0f;
    static constexpr float FULL_WIDTH = 400.0f;

    engine::Ref<engine::RectTransform> left;
    engine::Ref<engine::RectTransform> right;

    /// A tab's width on a bar this wide.
    static float TabWidth(float barWidth);

protected:
    void Update() override;

private:
    float fittedWidth = -1.0f;
};

}  // namespace scenes
