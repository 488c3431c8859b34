#include "version3d/Manager3dMode.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "mainscene/OutputController.h"
#include "version3d/ControlCamera.h"

namespace Version3D {

engine::Ref<Manager3dMode> Manager3dMode::Instance;

namespace {
constexpr const char* PANORAMA_TEMPLATE = "ButtonPanorama";
constexpr const char* EMPTY_STATE = "None";

/// The active object `name`, or null with a warning that says what goes without it.
engine::SceneObject* FindOrWarn(const std::string& name, const std::string& without) {
    engine::SceneObject* found = engine::SceneObject::Find(name);
    if (!found) {
        engine::Log::Warning("3D mode: no active scene object '" + name + "'; " + without);
    }
    return found;
}
}  // namespace

void Manager3dMode::OnEnable() {
    Instance = this;
    INotePoser::Current() = this;
    Create3dMode();
}

void Manager3dMode::Create3dMode() {
    AddPanoramaButton();

    if (engine::SceneObject* object = FindOrWarn("Btn3Dmode", "the hands cannot be hidden")) {
        button3DMode = object->GetComponent<engine::Button>();
        if (button3DMode) {
            engine::Ref<Manager3dMode> self(this);
            button3DMode->onClick.AddListener([self] {
                if (self) {
                    self->OnButton3dMode();
                }
            });
        }
    }

    controlCamera = engine::SceneManager::FindObjectOfType<ControlCamera>();
    if (!controlCamera) {
        engine::Log::Warning("3D mode: the scene has no ControlCamera; the viewpoints stay put");
    }

    HideReplacedObjects();
    HandHolesToChartView();
}

void Manager3dMode::AddPanoramaButton() {
    engine::SceneObject* canvas = FindOrWarn("Canvas", "no panorama button");
    if (!canvas) {
        return;
    }
    engine::SceneObject* copy = engine::Templates::Instantiate(PANORAMA_TEMPLATE, canvas, false);
    if (!copy) {
        return;  // the template registry has said why
    }
    buttonPanorama = copy->GetComponentInChildren<engine::Button>();
    if (buttonPanorama) {
        engine::Ref<Manager3dMode> self(this);
        buttonPanorama->onClick.AddListener([self] {
            if (self) {
                self->OnClickPanorama();
            }
        });
    }
    // First among its siblings: drawn behind the rest of the screen.
    copy->SetSiblingIndex(0);
}

void Manager3dMode::HideReplacedObjects() {
    for (const char* name : {"BtnFlute", "BtnImgPhoto", "BackgroundLeft"}) {
        if (engine::SceneObject* object = FindOrWarn(name, "it stays shown")) {
            object->SetActive(false);
        }
    }
}

void Manager3dMode::HandHolesToChartView() {
    auto* view = engine::SceneManager::FindObjectOfType<OutputController>();
    if (!view) {
        engine::Log::Warning("3D mode: no chart view to draw the model's holes");
        return;
    }
    view->holes.assign(holes.begin(), holes.end());
}

void Manager3dMode::PlayNote(const std::string& nameNote) {
    const std::string state = nameNote.empty() ? std::string(EMPTY_STATE) : nameNote;
    if (!_animator) {
        return;
    }
    if (!_animator->Play(state) && reportedStates.insert(state).second) {
        engine::Log::Warning("the hands have no pose named '" + state +
                             "'; they keep the pose they have");
    }
}

void Manager3dMode::OnClickPanorama() {
    if (ControlCamera* camera = controlCamera.Get()) {
        camera->ClickOnPannelPanorama();
    }
}

void Manager3dMode::OnButton3dMode() {
    ++numMod;
    engine::MeshRenderer* mesh = handsMesh.Get();
    engine::Log::Info(mesh ? mesh->GetSceneObject().Name() : std::string("(no hands mesh)"));
    if (numMod == 0) {
        if (mesh) {
            mesh->SetEnabled(true);
        }
        return;
    }
    if (mesh) {
        mesh->SetEnabled(numMod != 1);
    }
    numMod = -1;
}

void Manager3dMode::DumpFields(nlohmann::json& out) const {
    out["numMod"] = numMod;
    out["holes"] = holes.size();
    out["isInstance"] = Instance.Get() == this;
}

}  // namespace Version3D
