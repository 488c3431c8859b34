#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 Canvas::WindowSize() const {
    return glm::vec2(static_cast<float>(Application::ScreenWidth()),
                     static_cast<float>(Application::ScreenHeight()));
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(WindowSize(), referenceResolution, matchWidthOrHeight);
}

float Canvas::ScaleFactorFor(glm::vec2 window, glm::vec2 reference, float match) {
    if (window.x <= 0.0f || window.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(window.x / reference.x);
    const float logHeight = std::log2(window.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::WorldToScreen(glm::vec2 world) const {
    const float scale = ScaleFactor();
    const glm::vec2 window = WindowSize();
    return {window.x * 0.5f + world.x * scale, window.y * 0.5f - world.y * scale};
}

glm::vec2 Canvas::ScreenToWorld(glm::vec2 screen) const {
    const float scale = ScaleFactor();
    const glm::vec2 window = WindowSize();
    return {(screen.x - window.x * 0.5f) / scale, (window.y * 0.5f - screen.y) / scale};
}

void Canvas::FitToWindow() {
    RectTransform* rect = GetSceneObject().GetRectTransform();
    if (!rect || GetSceneObject().Parent()) {
        return;
    }
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = WindowSize() / ScaleFactor();
}

void Canvas::DumpFields(nlohmann::json& out) const {
    out["scaleFactor"] = ScaleFactor();
    out["referenceResolution"] = {referenceResolution.x, referenceResolution.y};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> canvases;
    SceneManager::ForEachObject([&canvases](SceneObject& object) {
        Canvas* canvas = object.GetComponent<Canvas>();
        if (canvas && !object.Parent() && canvas->IsActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace engine
