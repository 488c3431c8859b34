#include "mainscene/LongPressButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

void LongPressButton::OnPointerDown(const engine::PointerEventData&) {
    isMouseDown = true;
}

void LongPressButton::OnPointerUp(const engine::PointerEventData&) {
    mouseDownTime = 0.0f;
    isMouseDown = false;
}

void LongPressButton::OnPointerClick(const engine::PointerEventData&) {
    if (OnButtonClickEvent.ListenerCount() > 0) {
        OnButtonClickEvent.Invoke();
    }
}

void LongPressButton::Update() {
    if (!isMouseDown) {
        return;
    }
    mouseDownTime += engine::Time::DeltaTime();
    if (mouseDownTime > buttonEventInterval) {
        mouseDownTime = 0.0f;
        if (OnButtonEvent.ListenerCount() > 0) {
            OnButtonEvent.Invoke();
        }
    }
}

void LongPressButton::DumpFields(nlohmann::json& out) const {
    out["isMouseDown"] = isMouseDown;
}
