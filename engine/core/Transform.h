#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Placement of an object relative to its parent: position, rotation and scale. The first
/// component of every object. World values are derived from the parent chain on demand.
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
};

}  // namespace engine
