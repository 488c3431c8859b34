#include "engine/render/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
/// Slow at both ends, so a finger settles on its hole instead of stopping dead.
float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

int Animator::AddLayer(const std::string& name) {
    layers.push_back(AnimatorLayer{name, {}, -1});
    return static_cast<int>(layers.size()) - 1;
}

void Animator::AddState(int layer, AnimatorState state) {
    std::vector<AnimatorState>& states = layers.at(layer).states;
    auto same = std::find_if(states.begin(), states.end(),
                             [&](const AnimatorState& s) { return s.name == state.name; });
    if (same != states.end()) {
        *same = std::move(state);
    } else {
        states.push_back(std::move(state));
    }
}

bool Animator::HasState(const std::string& name) const {
    return std::any_of(layers.begin(), layers.end(), [&](const AnimatorLayer& layer) {
        return std::any_of(layer.states.begin(), layer.states.end(),
                           [&](const AnimatorState& s) { return s.name == name; });
    });
}

bool Animator::Play(const std::string& name) {
    for (AnimatorLayer& layer : layers) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) {
                layer.current = static_cast<int>(i);
                StartEase(layer.states[i]);
                return true;
            }
        }
    }
    return false;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const AnimatorLayer& chosen = layers[layer];
    return chosen.current >= 0 ? chosen.states[chosen.current].name : std::string();
}

int Animator::GetInteger(const std::string& name) const {
    auto found = integers.find(name);
    return found != integers.end() ? found->second : 0;
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::StartEase(const AnimatorState& state) {
    // A switch in the middle of an ease starts from where the transforms are now.
    easing.clear();
    for (const AnimatorTrack& track : state.pose) {
        if (Transform* target = track.target.Get()) {
            easing.push_back(Easing{track.target, target->localPosition, target->localRotation,
                                    track.localPosition, track.localRotation});
        }
    }
    easeSeconds = std::max(state.easeSeconds, 0.0f);
    easeLeft = easeSeconds;
    if (easeSeconds == 0.0f) {
        ApplyEase(1.0f);
    }
}

void Animator::ApplyEase(float progress) {
    const float t = SmoothStep(std::clamp(progress, 0.0f, 1.0f));
    for (const Easing& move : easing) {
        if (Transform* target = move.target.Get()) {
            target->localPosition = glm::mix(move.fromPosition, move.toPosition, t);
            target->localRotation = glm::slerp(move.fromRotation, move.toRotation, t);
        }
    }
}

void Animator::Update() {
    if (easeLeft <= 0.0f) {
        return;
    }
    easeLeft = std::max(easeLeft - Time::DeltaTime(), 0.0f);
    ApplyEase(1.0f - easeLeft / easeSeconds);
}

void Animator::DumpFields(nlohmann::json& out) const {
    out["state"] = CurrentStateName(0);
    nlohmann::json layerList = nlohmann::json::array();
    for (int i = 0; i < LayerCount(); ++i) {
        layerList.push_back({{"name", layers[i].name},
                             {"state", CurrentStateName(i)},
                             {"states", layers[i].states.size()}});
    }
    out["layers"] = layerList;
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [name, value] : integers) {
        parameters[name] = value;
    }
    for (const auto& [name, value] : bools) {
        parameters[name] = value;
    }
    out["parameters"] = parameters;
}

}  // namespace engine
