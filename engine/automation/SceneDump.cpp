#include "engine/automation/SceneDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

nlohmann::json SceneDump::Object(const SceneObject& object) {
    nlohmann::json entry;
    entry["name"] = object.Name();
    entry["tag"] = object.Tag();
    entry["active"] = object.ActiveSelf();
    entry["activeInHierarchy"] = object.ActiveInHierarchy();
    entry["components"] = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        nlohmann::json fields;
        fields["type"] = component->ClassName();
        fields["enabled"] = component->Enabled();
        component->DumpFields(fields);
        entry["components"].push_back(std::move(fields));
    }
    entry["children"] = nlohmann::json::array();
    for (const auto& child : object.Children()) {
        entry["children"].push_back(Object(*child));
    }
    return entry;
}

nlohmann::json SceneDump::Build() {
    nlohmann::json dump;
    dump["time"] = Time::TimeSinceStart();
    dump["frame"] = Time::FrameCount();
    dump["scenes"] = nlohmann::json::array();
    dump["objects"] = nlohmann::json::array();
    for (Scene* scene : SceneManager::LoadedScenes()) {
        dump["scenes"].push_back(scene->Name());
        for (const auto& root : scene->Roots()) {
            dump["objects"].push_back(Object(*root));
        }
    }
    return dump;
}

bool SceneDump::Write(const std::string& file) {
    std::ofstream out(file);
    if (!out) {
        Log::Error("cannot write the scene dump to '" + file + "'");
        return false;
    }
    out << Build().dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace engine
