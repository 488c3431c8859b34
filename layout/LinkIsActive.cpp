#include "layout/LinkIsActive.h"

#include "engine/core/SceneObject.h"

namespace UI {

void LinkIsActive::Follow() {
    if (_linkedObject) {
        _linkedObject->SetActive(GetSceneObject().ActiveInHierarchy());
    }
}

}  // namespace UI
