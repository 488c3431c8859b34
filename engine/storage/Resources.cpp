#include "engine/storage/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& RootPath() {
    static fs::path root = "resources";
    return root;
}
Resources::ClipLoader& CurrentClipLoader() {
    static Resources::ClipLoader loader = [](const std::string& file, const std::string& name) {
        return AudioClip::LoadInfo(file, name);
    };
    return loader;
}
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
fs::path Resolve(std::string_view path) {
    return RootPath() / fs::path(std::string(path));
}
}  // namespace

void Resources::SetRoot(fs::path root) {
    RootPath() = std::move(root);
}
const fs::path& Resources::Root() {
    return RootPath();
}
void Resources::SetClipLoader(ClipLoader loader) {
    CurrentClipLoader() = std::move(loader);
}

std::optional<fs::path> Resources::FindText(std::string_view path) {
    const fs::path base = Resolve(path);
    std::error_code error;
    for (const char* extension : {".json", ".txt", ".csv", ".bytes", ""}) {
        fs::path candidate = base;
        candidate += extension;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::size_t maxBytes) {
    const auto file = FindText(path);
    if (!file) {
        return std::nullopt;
    }
    std::error_code error;
    const auto size = fs::file_size(*file, error);
    if (error || size > maxBytes) {
        Log::Warning("text resource '" + file->string() + "' is larger than " +
                     std::to_string(maxBytes) + " bytes and was not read");
        return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
        Log::Warning("cannot open text resource '" + file->string() + "'");
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<fs::path> Resources::ListFiles(std::string_view folder,
                                           const std::vector<std::string>& extensions) {
    std::vector<fs::path> files;
    std::error_code error;
    const fs::path directory = Resolve(folder);
    if (!fs::is_directory(directory, error)) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        const std::string extension = LowerCase(entry.path().extension().string());
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.stem().string() < b.stem().string();
    });
    return files;
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllPictures(std::string_view folder) {
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (const auto& file : ListFiles(folder, {".png", ".jpg", ".jpeg", ".svg"})) {
        if (auto sprite = Sprite::LoadFile(file.string(), file.stem().string())) {
            pictures.push_back(std::move(sprite));
        }
    }
    return pictures;
}

std::shared_ptr<Sprite> Resources::LoadPicture(std::string_view path) {
    const fs::path base = Resolve(path);
    std::error_code error;
    for (const char* extension : {".png", ".jpg", ".jpeg", ".svg"}) {
        fs::path candidate = base;
        candidate += extension;
        if (fs::is_regular_file(candidate, error)) {
            return Sprite::LoadFile(candidate.string(), base.filename().string());
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> Resources::LoadAllClips(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& file : ListFiles(folder, {".wav", ".ogg"})) {
        if (auto clip = CurrentClipLoader()(file.string(), file.stem().string())) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

}  // namespace engine
