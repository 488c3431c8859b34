#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct State {
    Ref<SceneObject> downTarget;
    Ref<SceneObject> upTarget;
    Ref<SceneObject> clickTarget;
};
State& TheState() {
    static State state;
    return state;
}

bool AcceptsPointer(const SceneObject& object) {
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->Enabled()) {
        return false;
    }
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && (!group->blocksRaycasts || group->alpha <= 0.0f)) {
            return false;
        }
    }
    return true;
}

/// Depth-first in reverse draw order: last child first, children before their parent.
SceneObject* TopmostIn(SceneObject& object, glm::vec2 point) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return nullptr;
    }
    const RectTransform* rect = object.GetRectTransform();
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>();
        mask && mask->Enabled() && rect && !rect->ContainsScreenPoint(point)) {
        return nullptr;
    }
    const auto& children = object.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (SceneObject* hit = TopmostIn(**child, point)) {
            return hit;
        }
    }
    if (rect && AcceptsPointer(object) && rect->ContainsScreenPoint(point)) {
        return &object;
    }
    return nullptr;
}

template <typename Handler>
SceneObject* HandlerObject(SceneObject* hit) {
    for (SceneObject* object = hit; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
                return object;
            }
        }
    }
    return nullptr;
}

template <typename Handler, typename Call>
void Send(SceneObject* target, Call call) {
    if (!target) {
        return;
    }
    const auto components = target->Components();
    for (const auto& component : components) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->IsActiveAndEnabled()) {
            call(*handler);
        }
    }
}
}  // namespace

SceneObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    // Topmost first: the canvas drawn last, and among equal sorting orders the later one.
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->FitToWindow();
        if (SceneObject* hit = TopmostIn(canvas->GetSceneObject(), screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverElement() {
    return Raycast(Input::MousePosition()) != nullptr;
}

void EventSystem::Step() {
    State& state = TheState();
    PointerEventData data;
    data.position = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        SceneObject* hit = Raycast(data.position);
        state.downTarget = HandlerObject<IPointerDownHandler>(hit);
        state.upTarget = HandlerObject<IPointerUpHandler>(hit);
        state.clickTarget = HandlerObject<IPointerClickHandler>(hit);
        data.pressTarget = hit;
        Send<IPointerDownHandler>(state.downTarget.Get(),
                                  [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    if (Input::GetMouseButtonUp(0)) {
        SceneObject* hit = Raycast(data.position);
        data.pressTarget = state.downTarget.Get();
        Send<IPointerUpHandler>(state.upTarget.Get(),
                                [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        SceneObject* click = state.clickTarget.Get();
        if (click && HandlerObject<IPointerClickHandler>(hit) == click) {
            Send<IPointerClickHandler>(
                click, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        state = State{};
    }
}

void EventSystem::Reset() {
    TheState() = State{};
}

}  // namespace engine
