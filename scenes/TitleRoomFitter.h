#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace scenes {

/// Keeps the instrument title in the top bar's icon row clear of the two icons at each end: on
/// a bar too narrow for the icons and the title's full width (a narrow phone, whose canvas is
/// matched to its height) the title's box narrows, and its text is fitted to the smaller box.
/// Sits beside the title's ParentScaleCanceller and sets the width it keeps.
class TitleRoomFitter : public engine::Component {
public:
    /// Between the title and the icons beside it.
    static constexpr float GAP = 28.0f;

    engine::Ref<engine::RectTransform> bar;
    /// The title's width where the bar has room for it.
    float fullWidth = 0.0f;

    /// The title's width on a bar this wide.
    static float TitleWidth(float barWidth, float fullWidth);

protected:
    void Update() override;

private:
    float fittedWidth = -1.0f;
};

}  // namespace scenes
