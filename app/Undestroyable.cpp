#include "app/Undestroyable.h"

#include "engine/core/SceneObject.h"

void Undestroyable::Awake() {
    engine::SceneObject::DontDestroyOnLoad(&GetSceneObject());
}
