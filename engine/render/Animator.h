#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

/// The local placement one transform takes in an animator state.
struct AnimatorTrack {
    Ref<Transform> target;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A named pose: the placements of its tracks, reached from the placement at the switch over
/// `easeSeconds` of game time (0 snaps at once).
struct AnimatorState {
    std::string name;
    std::vector<AnimatorTrack> pose;
    float easeSeconds = 0.0f;
};

/// A group of states of which one is current.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    /// Index into `states`; -1 before the first switch.
    int current = -1;
};

/// Plays named states, grouped in layers, on the transforms their tracks name, and keeps named
/// integer and bool parameters for whoever drives it. Switching makes a state current at once;
/// its pose then eases in during the following Updates.
class Animator : public Component {
public:
    /// Adds an empty layer and returns its index.
    int AddLayer(const std::string& name);
    /// Adds `state` to layer `layer`, replacing a state of the same name there.
    void AddState(int layer, AnimatorState state);
    int LayerCount() const { return static_cast<int>(layers.size()); }
    const AnimatorLayer& Layer(int layer) const { return layers.at(layer); }
    /// Whether any layer holds a state named `name`.
    bool HasState(const std::string& name) const;

    /// Makes the state named `name` current in whichever layer holds it (the first such layer)
    /// and starts its ease. False, with nothing changed, when no layer holds it.
    bool Play(const std::string& name);
    /// The current state's name in `layer`; empty before the first switch.
    std::string CurrentStateName(int layer = 0) const;
    /// True while a pose is still easing in (something moves this frame).
    bool IsEasing() const { return easeLeft > 0.0f; }

    void SetInteger(const std::string& name, int value) { integers[name] = value; }
    /// The integer parameter `name`, 0 when never set.
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    /// The bool parameter `name`, false when never set.
    bool GetBool(const std::string& name) const;

    /// Adds "state", "layers" and "parameters" to the dump.
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    struct Easing {
        Ref<Transform> target;
        glm::vec3 fromPosition{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 toPosition{0.0f};
        glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void StartEase(const AnimatorState& state);
    void ApplyEase(float progress);

    std::vector<AnimatorLayer> layers;
    std::map<std::string, int> integers;
    std::map<std::string, bool> bools;
    std::vector<Easing> easing;
    float easeSeconds = 0.0f;
    float easeLeft = 0.0f;
};

}  // namespace engine
