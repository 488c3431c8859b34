#include "SceneDumpFile.h"

#include <fstream>
#include <stdexcept>

namespace e2e::test {

namespace {

using nlohmann::json;

const json* FindIn(const json& objects, std::string_view name) {
    for (const json& object : objects) {
        if (object["name"] == name) {
            return &object;
        }
        if (const json* below = FindIn(object["children"], name)) {
            return below;
        }
    }
    return nullptr;
}

}  // namespace

json SceneDumpFile::ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return json::parse(in);
}

SceneDumpFile::SceneDumpFile(const std::filesystem::path& file)
    : root(ReadJson(file)), file(file.filename().string()) {}

const json* SceneDumpFile::Find(std::string_view path) const {
    const json* scope = &root["objects"];
    const json* found = nullptr;
    while (!path.empty()) {
        const auto slash = path.find('/');
        found = FindIn(*scope, path.substr(0, slash));
        if (!found) {
            return nullptr;
        }
        scope = &(*found)["children"];
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

const json& SceneDumpFile::Object(std::string_view path) const {
    const json* object = Find(path);
    if (!object) {
        throw std::runtime_error(file + " has no object " + std::string(path));
    }
    return *object;
}

const json& SceneDumpFile::Component(std::string_view path, std::string_view type) const {
    for (const json& component : Object(path)["components"]) {
        if (component["type"] == type) {
            return component;
        }
    }
    throw std::runtime_error(file + ": " + std::string(path) + " has no " + std::string(type));
}

bool SceneDumpFile::Active(std::string_view path) const {
    return Object(path)["activeInHierarchy"];
}

std::string SceneDumpFile::Text(std::string_view path) const {
    return Component(path, "Text")["text"];
}

}  // namespace e2e::test
