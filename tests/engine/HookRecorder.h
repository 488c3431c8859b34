#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

using Journal = std::vector<std::string>;

/// Writes "<object>.<hook>" to a shared journal for every hook it receives; a hook can be
/// given an action to run (after the entry is written), or an error message to throw.
class HookRecorder : public Component {
public:
    explicit HookRecorder(Journal& journal) : journal(journal) {}

    std::map<std::string, std::function<void()>> actions;
    std::map<std::string, std::string> failures;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& hook) {
        journal.push_back(GetSceneObject().Name() + "." + hook);
        if (const auto found = actions.find(hook); found != actions.end()) {
            const auto action = found->second;  // a copy: the action may remove itself
            action();
        }
        if (const auto failure = failures.find(hook); failure != failures.end()) {
            throw std::runtime_error(failure->second);
        }
    }

    Journal& journal;
};

}  // namespace engine::test
