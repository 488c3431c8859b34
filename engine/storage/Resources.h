#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;
class AudioClip;

/// The app's bundled resources, below one root folder. Paths are relative to the root and use
/// "/" ("Json/flutes_settings", "Sounds/"). Main thread or loader threads; the root and the
/// clip loader are set once at start-up before any load.
class Resources {
public:
    using ClipLoader =
        std::function<std::shared_ptr<AudioClip>(const std::string& file, const std::string& name)>;

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// How clips are decoded; the audio backend installs its own. The default reads only the
    /// WAV header's length.
    static void SetClipLoader(ClipLoader loader);

    /// Text resource by path without extension: tries .json, .txt, .csv, .bytes, then the path
    /// as given. Absent when no such file exists or it is larger than maxBytes (a warning says
    /// which).
    static std::optional<std::string> LoadText(std::string_view path,
                                               std::size_t maxBytes = 16 * 1024 * 1024);

    /// The file a text resource resolves to, or absent.
    static std::optional<std::filesystem::path> FindText(std::string_view path);

    /// Every picture (png, jpg, jpeg, svg) directly in the folder, named by file stem, in name
    /// order. Unreadable files are skipped with a warning; a missing folder gives none.
    static std::vector<std::shared_ptr<Sprite>> LoadAllPictures(std::string_view folder);

    /// One picture by path without extension, or null.
    static std::shared_ptr<Sprite> LoadPicture(std::string_view path);

    /// Every clip (wav, ogg) directly in the folder, named by file stem, in name order.
    static std::vector<std::shared_ptr<AudioClip>> LoadAllClips(std::string_view folder);

    /// Files with one of the extensions (lower-case, with dot) directly in the folder, sorted
    /// by stem.
    static std::vector<std::filesystem::path> ListFiles(std::string_view folder,
                                                        const std::vector<std::string>& extensions);
};

}  // namespace engine
