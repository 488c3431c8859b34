#include "engine/ui/LinearLayout.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
/// Fraction along an axis that TextAnchor asks for: 0 = start (left / top), 1 = end.
float AlignmentAlong(TextAnchor anchor, int axis) {
    const int index = static_cast<int>(anchor);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // upper, middle, lower
    return (axis == 0 ? column : row) * 0.5f;
}
}  // namespace

void LinearLayout::Arrange(LayoutGroup& group, int axis) {
    RectTransform* rect = group.GetSceneObject().GetRectTransform();
    if (!rect) {
        return;
    }
    std::vector<RectTransform*> children;
    for (const auto& child : group.GetSceneObject().Children()) {
        if (child->ActiveSelf() && !child->IsDestroyed() && child->GetRectTransform()) {
            children.push_back(child->GetRectTransform());
        }
    }
    const glm::vec4 area = rect->Rect();
    // Inner box: left, right along x; top, bottom along y (top first since columns run down).
    const float innerLeft = area.x + group.padding.x;
    const float innerRight = area.x + area.z - group.padding.z;
    const float innerTop = area.y + area.w - group.padding.w;
    const float innerBottom = area.y + group.padding.y;
    const float innerWidth = innerRight - innerLeft;
    const float innerHeight = innerTop - innerBottom;
    const int cross = 1 - axis;
    const bool controlMain = axis == 0 ? group.childControlWidth : group.childControlHeight;
    const bool controlCross = axis == 0 ? group.childControlHeight : group.childControlWidth;
    const float mainSpan = axis == 0 ? innerWidth : innerHeight;
    const float crossSpan = axis == 0 ? innerHeight : innerWidth;
    const float gaps = group.spacing * (children.empty() ? 0.0f : children.size() - 1.0f);
    float total = gaps;
    for (RectTransform* child : children) {
        total += child->sizeDelta[axis];
    }
    const float share =
        controlMain && !children.empty() ? (mainSpan - gaps) / children.size() : 0.0f;
    if (controlMain) {
        total = mainSpan;
    }
    float cursor = (mainSpan - total) * AlignmentAlong(group.childAlignment, axis);
    for (RectTransform* child : children) {
        child->anchorMin = child->anchorMax = glm::vec2(0.5f, 0.5f);
        glm::vec2 size = child->sizeDelta;
        if (controlMain) {
            size[axis] = share;
        }
        if (controlCross) {
            size[cross] = crossSpan;
        }
        child->sizeDelta = size;
        const float crossFree = crossSpan - size[cross];
        const float crossOffset = crossFree * AlignmentAlong(group.childAlignment, cross);
        glm::vec2 topLeft;
        if (axis == 0) {
            topLeft = {innerLeft + cursor, innerTop - crossOffset};
        } else {
            topLeft = {innerLeft + crossOffset, innerTop - cursor};
        }
        // Anchors sit at the parent's centre, which is the origin of the parent's rect shifted.
        const glm::vec2 parentCentre(area.x + area.z * 0.5f, area.y + area.w * 0.5f);
        const glm::vec2 pivotPoint(topLeft.x + size.x * child->pivot.x,
                                   topLeft.y - size.y * (1.0f - child->pivot.y));
        child->anchoredPosition = pivotPoint - parentCentre;
        cursor += size[axis] + group.spacing;
    }
}

}  // namespace engine
