#include "scenes/TitleRoomFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "layout/ParentScaleCanceller.h"
#include "scenes/TopBarView.h"

namespace scenes {

float TitleRoomFitter::TitleWidth(float barWidth, float fullWidth) {
    return std::clamp(barWidth - 2.0f * (TopBarView::ICON_ROW_END_ROOM + GAP), 0.0f, fullWidth);
}

void TitleRoomFitter::Update() {
    const engine::RectTransform* row = bar.Get();
    auto* title = GetComponent<::MainScene::ParentScaleCanceller>();
    if (!row || !title) {
        return;
    }
    const float barWidth = row->Size().x;
    if (barWidth == fittedWidth) {
        return;
    }
    fittedWidth = barWidth;
    title->_size.x = TitleWidth(barWidth, fullWidth);
}

}  // namespace scenes
