#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

/// A button with a click event and a repeat event raised every 0.3 s while it is held.
class LongPressButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    /// Raised while held, at most once a frame, each time more than the interval has passed.
    engine::Event<> OnButtonEvent;
    /// Raised once for each click (press and release on the element).
    engine::Event<> OnButtonClickEvent;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    float buttonEventInterval = 0.3f;
    bool isMouseDown = false;
    float mouseDownTime = 0.0f;
};
