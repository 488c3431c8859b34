// The folders of the program include each other one way only, as the layers of
// docs/ARCHITECTURE.md say: a cycle between two folders means neither can be understood, built
// or replaced without the other. Every package of packages/ is a folder of its own; engine/ is
// one; app/main.cpp, which puts the program and its scenes together, stands above them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = FINGERHOLE_SOURCE_DIR;
const std::set<std::string> OUTSIDE_THE_LAYERS = {"tests", "bench",     "tools",   "build",
                                                  "docs",  "resources", "scripts", "cmake"};
const fs::path COMPOSITION_ROOT = "app/main.cpp";

// The folder a project path belongs to: its first part, or "packages/<name>".
std::string FolderOf(const fs::path& relative) {
    auto part = relative.begin();
    std::string folder = part->string();
    if (folder == "packages" && std::next(part) != relative.end()) {
        folder += '/' + std::next(part)->string();
    }
    return folder;
}

// Who includes whom, with one file that does it for each pair.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

Graph FolderIncludes() {
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*"([^"]+)")re");
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE)) {
        const fs::path relative = fs::relative(entry.path(), SOURCE);
        const std::string extension = relative.extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            relative.begin()->string().starts_with(".") ||
            OUTSIDE_THE_LAYERS.contains(relative.begin()->string()) ||
            relative == COMPOSITION_ROOT || std::distance(relative.begin(), relative.end()) < 2) {
            continue;
        }
        const std::string from = FolderOf(relative);
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            const fs::path included =
                std::regex_search(line, match, INCLUDE) ? fs::path(match[1].str()) : fs::path();
            if (std::distance(included.begin(), included.end()) < 2 ||
                !fs::exists(SOURCE / included)) {
                continue;
            }
            const std::string to = FolderOf(included);
            if (to != from) {
                graph[from].emplace(to, relative.string());
            }
        }
    }
    return graph;
}

// A cycle through `folder`, as the folders on it, or empty when there is none.
bool FindCycle(const Graph& graph, const std::string& folder, std::vector<std::string>& path,
               std::set<std::string>& done) {
    if (const auto on = std::find(path.begin(), path.end(), folder); on != path.end()) {
        path.erase(path.begin(), on);
        path.push_back(folder);
        return true;
    }
    if (done.contains(folder)) {
        return false;
    }
    path.push_back(folder);
    if (const auto edges = graph.find(folder); edges != graph.end()) {
        for (const auto& [to, file] : edges->second) {
            if (FindCycle(graph, to, path, done)) {
                return true;
            }
        }
    }
    path.pop_back();
    done.insert(folder);
    return false;
}

TEST(FolderLayersTest, NoTwoFoldersIncludeEachOther) {
    const Graph graph = FolderIncludes();
    ASSERT_TRUE(graph.contains("mainscene")) << "no sources found under " << SOURCE;
    std::set<std::string> done;
    for (const auto& [folder, edges] : graph) {
        std::vector<std::string> cycle;
        if (!FindCycle(graph, folder, cycle, done)) {
            continue;
        }
        std::string described;
        for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
            described += "\n  " + cycle[i] + " -> " + cycle[i + 1] + " (" +
                         graph.at(cycle[i]).at(cycle[i + 1]) + ")";
        }
        ADD_FAILURE() << "folders include each other:" << described;
        return;
    }
}

TEST(FolderLayersTest, TheCheckSeesACycle) {
    const Graph graph = {
        {"a", {{"b", "a/A.cpp"}}}, {"b", {{"c", "b/B.cpp"}}}, {"c", {{"a", "c/C.cpp"}}}};
    std::vector<std::string> cycle;
    std::set<std::string> done;
    ASSERT_TRUE(FindCycle(graph, "a", cycle, done));
    EXPECT_EQ(cycle, (std::vector<std::string>{"a", "b", "c", "a"}));
}

}  // namespace
