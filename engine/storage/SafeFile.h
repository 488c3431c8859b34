#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// Small files written whole or not at all, read with a size limit, and set aside when damaged.
/// Only the steps: what a failure means, and how it is reported, is the caller's business.
///
/// A write never goes through anything it did not create: its temp file gets a fresh name in
/// the target's folder and is created exclusively (O_CREAT | O_EXCL | O_NOFOLLOW where POSIX),
/// so a link, a folder or a stale file at any earlier temp name is left alone.
class SafeFile {
public:
    /// Where a write stopped.
    enum class Step { None, CreatingFolder, Opening, Writing, Renaming };

    struct WriteOptions {
        /// Ends the temp file's name: "<target name>.<random><tempSuffix>" beside the target.
        std::string_view tempSuffix = ".tmp";
        /// Creates the missing folders on the way to the target first.
        bool createFolders = false;
    };

    struct WriteResult {
        /// The step that failed; None when the target now holds the new bytes.
        Step failedAt = Step::None;
        std::error_code error;
        /// What the failed step worked on: the folder, the temp file or the target.
        std::filesystem::path path;
        /// The temp file the write used; it is gone again whatever happened.
        std::filesystem::path temp;

        bool Ok() const { return failedAt == Step::None; }
        /// The failure in the words the stores log, always with the system's cause: "cannot
        /// create folder '<folder>': <why>", "cannot write '<temp>': <why>" or "cannot rename
        /// '<temp>' to '<target>': <why>".
        std::string Describe() const;
    };

    /// What ReadSmall found at a path.
    struct ReadResult {
        enum class Found { Nothing, NotAFile, Unreadable, Bytes };
        Found found = Found::Nothing;
        /// The whole file when found is Bytes.
        std::string bytes;
        /// Why the file could not be read when found is Unreadable: "empty", "cannot be
        /// opened", "larger than <N> bytes" or the system's message.
        std::string problem;
    };

    /// Replaces the file at path with bytes: writes them to a temp file of its own beside it
    /// (mode 0600 while it is written, then the target's permissions when there is a target),
    /// flushes them to the disk, renames the temp file over path and, where POSIX, makes the
    /// rename durable too; a crash leaves the old file or the new one, never part of one. On
    /// failure the target is as it was and the temp file this call made is removed.
    static WriteResult WriteAtomically(const std::filesystem::path& path,
                                       std::span<const std::byte> bytes);
    static WriteResult WriteAtomically(const std::filesystem::path& path,
                                       std::span<const std::byte> bytes,
                                       const WriteOptions& options);
    static WriteResult WriteAtomically(const std::filesystem::path& path, std::string_view text);
    static WriteResult WriteAtomically(const std::filesystem::path& path, std::string_view text,
                                       const WriteOptions& options);

    /// Creates or empties the file at path and writes bytes into it in place, flushed to the
    /// disk before it returns; the step behind WriteAtomically's temp file. On failure the
    /// result says whether opening or writing failed, with the error seen.
    static WriteResult WriteDurably(const std::filesystem::path& path,
                                    std::span<const std::byte> bytes);

    /// The whole regular file at path when it is at most maxBytes long. A missing path (or
    /// one whose state cannot be learnt) is Nothing; a folder, device or the like NotAFile.
    static ReadResult ReadSmall(const std::filesystem::path& path, std::uintmax_t maxBytes);

    /// Renames the file at path to "<path>.<reason>-<UTC time>" ("damaged" gives
    /// "prefs.json.damaged-20240102T030405Z"), adding "-1", "-2"... when that name is taken, so
    /// an earlier file set aside is never replaced. Returns the name chosen; error is set, and
    /// the file left where it was, when it could not be moved there.
    static std::filesystem::path SetAside(const std::filesystem::path& path,
                                          std::string_view reason, std::error_code& error);
};

}  // namespace engine
