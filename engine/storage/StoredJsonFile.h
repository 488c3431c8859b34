#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace engine {

/// One small JSON file a store keeps its record in: read with BoundedJson's limits, set aside
/// as "<file>.damaged-<UTC time>" with a warning when it cannot be read, never written over
/// something that is not a file or that could not be set aside, written whole (SafeFile) and
/// compactly. What the record means, and what to warn of inside it, is the store's business.
/// An empty path keeps everything in memory: nothing is read, every save succeeds.
class StoredJsonFile {
public:
    /// The store's words in its log lines, kept by view (string literals):
    ///   "<subject> '<file>' is not a file; <notAFile>"
    ///   "<subject> '<file>' <verb> unreadable (<reason>); set aside as '<aside>', <fallback>"
    ///   "<subject> '<file>' <verb> unreadable (<reason>) and could not be set aside as
    ///    '<aside>' (<error>); <stuck>"
    ///   "<savedSubject> not saved to '<file>': <why>"
    struct Wording {
        std::string_view subject;
        std::string_view verb = "is";
        std::string_view fallback;
        std::string_view notAFile;
        std::string_view stuck;
        std::string_view savedSubject;
    };

    StoredJsonFile(std::filesystem::path file, const Wording& wording)
        : file(std::move(file)), wording(wording) {}

    /// The file's JSON value, or nothing: when there is no file, when something else is at the
    /// path (which blocks saving), or when the file is not JSON or cannot be read (it is then
    /// set aside).
    std::optional<nlohmann::json> Load();
    /// Sets the file aside as unreadable for reason, for JSON the store cannot use.
    void SetAside(std::string_view reason);
    /// True when written or memory only; false with an error line otherwise, the file then as
    /// it was.
    bool Save(const nlohmann::json& value) const;

    const std::filesystem::path& Path() const { return file; }

private:
    std::filesystem::path file;
    Wording wording;
    // Set when the path must not be written: saving would destroy what is there.
    bool saveBlocked = false;
};

}  // namespace engine
