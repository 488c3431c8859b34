#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The app's small persistent key-value store (integers and strings), kept in memory and
/// written to one JSON object file by Save(). Until SetFile is called the store is memory
/// only; start-up points it at DefaultFile() or at the file named on the command line.
///
/// Save() writes a temp file in the same folder, flushes it to disk and renames it over the
/// store, so a crash leaves either the old or the new store, never half of one. A store that
/// cannot be read (not JSON, not an object, unreadable) is renamed aside to
/// "<file>.damaged-<UTC time>" with a warning naming both paths, and defaults are used; it is
/// never overwritten before it has been set aside.
///
/// The store keeps one number, string, boolean or null per key: lists and objects in a file
/// are left out with one warning and vanish at the next save. Other values of a type a reader
/// does not expect are kept, for other versions of the app may read them, unless the app reads
/// the key through GetAcceptedInt. Files are read with
/// BoundedJson's size and nesting limits and written compactly (no indentation). Safe to call
/// from any thread.
class PlayerPrefs {
public:
    /// The integer under key; defaultValue when absent, not an integer or outside int range.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    /// The integer under key when `accepts` takes it; defaultValue when the key is absent. A
    /// key that holds anything else (another type, a number outside int range, a value
    /// `accepts` refuses) is told in one warning, "stored KEY VALUE <refusal>; using DEFAULT",
    /// and set to defaultValue, so the store holds, and the next save keeps, what the app uses.
    static int GetAcceptedInt(std::string_view key, int defaultValue,
                              const std::function<bool(int)>& accepts, std::string_view refusal);

    /// The string under key; defaultValue when absent or not a string.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Removes every key; the file changes only at the next Save().
    static void DeleteAll();

    /// Writes the store to its file, creating missing folders. True when written, or when the
    /// store is memory only; false with an error line when the file could not be written, in
    /// which case the previous file is left as it was.
    static bool Save();

    /// Replaces the store with the contents of path, read at once; a missing file gives an
    /// empty store. An empty path makes the store memory only (and empty).
    static void SetFile(const std::filesystem::path& path);
    /// The file Save() writes; empty when memory only.
    static std::filesystem::path File();
    /// A file called name in File()'s folder, for records kept beside the store; empty when
    /// the store is memory only.
    static std::filesystem::path FileBeside(std::string_view name);

    /// prefs.json in the user's config folder: $XDG_CONFIG_HOME/fingerhole/ or
    /// ~/.config/fingerhole/ on Linux, SDL's per-user preference folder elsewhere. Creates
    /// nothing on Linux.
    static std::filesystem::path DefaultFile();
};

}  // namespace engine
