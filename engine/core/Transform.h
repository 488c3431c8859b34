#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Placement of an object relative to its parent: position, rotation and scale. The first
/// component of every object. World values are derived from the parent chain on demand; the
/// world matrix is cached and rebuilt only when this transform's local values, its parent or
/// the parent's world matrix changed, so the public fields stay free to write.
class Transform : public Component {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    /// Local placement as a matrix in the parent's space.
    virtual glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    Transform* ParentTransform() const;

    void DumpFields(nlohmann::json& out) const override;

    /// Called before the object moves to a new parent with world placement kept; returns the
    /// state that RestoreWorld re-applies afterwards.
    virtual glm::mat4 CaptureWorld() const { return WorldMatrix(); }
    virtual void RestoreWorld(const glm::mat4& world);

protected:
    /// Brings `cachedLocal` up to date with the local values; true when it changed. A subclass
    /// whose local matrix depends on more than the three fields overrides this.
    virtual bool RefreshLocal() const;

    mutable glm::mat4 cachedLocal{1.0f};

private:
    /// The world matrix, rebuilt first if anything it derives from changed.
    const glm::mat4& CachedWorld() const;

    mutable glm::vec3 snapshotPosition{0.0f};
    mutable glm::quat snapshotRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 snapshotScale{1.0f};
    mutable glm::mat4 cachedWorld{1.0f};
    mutable const Transform* cachedParent = nullptr;
    mutable std::uint64_t cachedParentGeneration = 0;
    /// Unique per rebuild of `cachedWorld` (0: never built), so a child can tell its parent's
    /// world matrix is no longer the one it was built on.
    mutable std::uint64_t generation = 0;
};

}  // namespace engine
