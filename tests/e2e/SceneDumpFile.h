#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace e2e::test {

/// One scene dump the program wrote ("dump <file>" in a script), read whole. Objects are found
/// by name in tree order, or by a path "Parent/Child" where each part is searched for below the
/// one before it; asking for what is not there throws, naming the dump.
class SceneDumpFile {
public:
    /// The JSON in file, which the program wrote or reads; throws naming it when it cannot be
    /// opened.
    static nlohmann::json ReadJson(const std::filesystem::path& file);

    explicit SceneDumpFile(const std::filesystem::path& file);

    const nlohmann::json& Root() const { return root; }

    /// The object at path; nullptr when there is none.
    const nlohmann::json* Find(std::string_view path) const;
    const nlohmann::json& Object(std::string_view path) const;
    /// The object's first component of that type.
    const nlohmann::json& Component(std::string_view path, std::string_view type) const;
    bool Active(std::string_view path) const;
    /// The text of the object's Text component.
    std::string Text(std::string_view path) const;

private:
    nlohmann::json root;
    std::string file;
};

}  // namespace e2e::test
