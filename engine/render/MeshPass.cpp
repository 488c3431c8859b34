#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
struct Found {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    Light* light = nullptr;
    bool animating = false;
};

/// Walks the active part of a tree: nothing under an inactive object draws or moves.
void Collect(SceneObject& object, Found& found) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    for (const auto& component : object.Components()) {
        Component* raw = component.get();
        if (!raw->Enabled() || raw->IsDestroyed()) {
            continue;
        }
        if (auto* camera = dynamic_cast<Camera*>(raw)) {
            if (camera->Is3D()) {
                found.cameras.push_back(camera);
            }
        } else if (auto* renderer = dynamic_cast<MeshRenderer*>(raw)) {
            found.renderers.push_back(renderer);
        } else if (auto* light = dynamic_cast<Light*>(raw)) {
            found.light = found.light ? found.light : light;
        } else if (auto* animator = dynamic_cast<Animator*>(raw)) {
            found.animating = found.animating || animator->IsEasing();
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.Child(i), found);
    }
}

/// A mesh that does not hold together is skipped, with one warning per mesh.
bool Drawable(const Mesh& mesh) {
    static std::set<const Mesh*> warned;
    if (mesh.IsValid()) {
        return true;
    }
    if (warned.insert(&mesh).second) {
        Log::Warning("mesh '" + mesh.name + "' is not drawn: its arrays do not agree");
    }
    return false;
}

std::vector<RenderItem> Items(const std::vector<MeshRenderer*>& renderers) {
    std::vector<RenderItem> items;
    for (MeshRenderer* renderer : renderers) {
        if (!renderer->mesh || renderer->mesh->indices.empty() || !Drawable(*renderer->mesh)) {
            continue;
        }
        RenderItem item;
        item.mesh = renderer->mesh;
        item.world = renderer->GetTransform().WorldMatrix();
        item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        item.tint = renderer->tint;
        items.push_back(std::move(item));
    }
    return items;
}

RenderLight LightOf(const Light* light) {
    if (!light) {
        return MeshPass::DefaultLight();
    }
    RenderLight result;
    result.direction = light->Direction();
    result.color = light->color * light->intensity;
    result.ambient = light->ambient;
    return result;
}

glm::ivec4 WholePixels(glm::vec4 rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.x + rect.z));
    const int bottom = static_cast<int>(std::lround(rect.y + rect.w));
    return {left, top, right - left, bottom - top};
}
}  // namespace

RenderLight MeshPass::DefaultLight() {
    RenderLight light;
    light.direction = glm::normalize(glm::vec3(0.6f, -0.7f, -0.5f));
    return light;
}

bool MeshPass::Gather() {
    Found found;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            Collect(*root, found);
        }
    }
    animating = found.animating;
    views.clear();
    std::stable_sort(found.cameras.begin(), found.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const RenderLight light = LightOf(found.light);
    const std::vector<RenderItem> items =
        found.cameras.empty() ? std::vector<RenderItem>() : Items(found.renderers);
    for (const Camera* camera : found.cameras) {
        if (!camera->HasViewport()) {
            continue;
        }
        RenderView view;
        view.rect = WholePixels(camera->PixelRect());
        if (view.rect.z <= 0 || view.rect.w <= 0) {
            continue;
        }
        const Transform& placement = camera->GetTransform();
        view.background = camera->backgroundColor;
        view.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        view.eye = placement.Position();
        view.forward = glm::normalize(placement.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
        view.orthographic = camera->orthographic;
        view.light = light;
        view.items = items;
        views.push_back(std::move(view));
    }
    return drawnOnce ? views != drawn : !views.empty();
}

void MeshPass::Draw(MeshDrawer& drawer) {
    if (!views.empty()) {
        drawer.Draw(views);
    }
    drawn = views;
    drawnOnce = true;
}

}  // namespace engine
