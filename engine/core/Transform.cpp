#include "engine/core/Transform.h"

#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition);
    matrix *= glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

Transform* Transform::ParentTransform() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

namespace {
std::atomic<std::uint64_t> nextGeneration{1};
}  // namespace

bool Transform::RefreshLocal() const {
    if (generation != 0 && localPosition == snapshotPosition && localRotation == snapshotRotation &&
        localScale == snapshotScale) {
        return false;
    }
    snapshotPosition = localPosition;
    snapshotRotation = localRotation;
    snapshotScale = localScale;
    cachedLocal = LocalMatrix();
    return true;
}

const glm::mat4& Transform::CachedWorld() const {
    const Transform* parent = ParentTransform();
    const glm::mat4* parentWorld = parent ? &parent->CachedWorld() : nullptr;
    const std::uint64_t parentGeneration = parent ? parent->generation : 0;
    const bool localChanged = RefreshLocal();
    if (!localChanged && generation != 0 && cachedParent == parent &&
        cachedParentGeneration == parentGeneration) {
        return cachedWorld;
    }
    cachedWorld = parentWorld ? *parentWorld * cachedLocal : cachedLocal;
    cachedParent = parent;
    cachedParentGeneration = parentGeneration;
    generation = nextGeneration.fetch_add(1, std::memory_order_relaxed);
    return cachedWorld;
}

glm::mat4 Transform::WorldMatrix() const {
    return CachedWorld();
}

glm::vec3 Transform::Position() const {
    return glm::vec3(WorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = ParentTransform();
    localPosition =
        parent ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = ParentTransform();
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::LocalEulerAngles() const {
    glm::vec3 degrees = glm::degrees(glm::eulerAngles(localRotation));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) {
            degrees[i] += 360.0f;
        }
        if (degrees[i] >= 359.9995f || std::abs(degrees[i]) < 0.0005f) {
            degrees[i] = 0.0f;  // no "360" and no "-0" for an angle that is none
        }
    }
    return degrees;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::RestoreWorld(const glm::mat4& world) {
    const Transform* parent = ParentTransform();
    const glm::mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
}

void Transform::DumpFields(nlohmann::json& out) const {
    out["localPosition"] = {localPosition.x, localPosition.y, localPosition.z};
    const glm::vec3 euler = LocalEulerAngles();
    out["localEulerAngles"] = {euler.x, euler.y, euler.z};
    out["localScale"] = {localScale.x, localScale.y, localScale.z};
}

}  // namespace engine
