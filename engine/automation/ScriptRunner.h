#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

/// Plays an automation script, one command a line ('#' starts a comment), stepping once per
/// frame before the scenes update: wait, tap, tapText, hold, press / move / moveBy / release,
/// touch / untouch, key, screenshot, dump, quit. A command that cannot be carried out is logged as
/// an error and counted; the rest still runs. The application quits when the script ends.
class ScriptRunner {
public:
    /// The longest script file read, in bytes.
    static constexpr std::uintmax_t MAX_SCRIPT_BYTES = 1024 * 1024;
    /// The longest `wait` or `hold`, in seconds.
    static constexpr float MAX_SECONDS = 600.0f;

    /// Reads the script from a regular file of at most MAX_SCRIPT_BYTES; false with `error`
    /// set ("cannot read the script '<file>': <why>") otherwise. Logs nothing.
    bool Load(const std::string& file, std::string& error);
    void LoadText(const std::string& text);
    /// Runs the commands due this frame.
    void Step();
    bool Finished() const { return next >= commands.size() && pendingRelease.empty(); }
    int Failures() const { return *failures; }

    /// Centre of an object's element in window pixels, or absent when it has none.
    static bool CentreOf(const SceneObject& object, glm::vec2& centre);
    /// First active object named `name` / whose text shows exactly `text`, in tree order. A name
    /// "A/B" is the first active B below the first active A (and so on for more parts).
    static SceneObject* FindByName(const std::string& name);
    static SceneObject* FindByText(const std::string& text);

private:
    struct Command {
        int line = 0;
        std::vector<std::string> words;
        std::string rest;  // everything after the command word, for names with blanks
    };

    /// Runs one command; false when the script must wait before the next.
    bool Run(const Command& command);
    void Fail(const Command& command, const std::string& why);
    /// Counts and logs a failed command into `failures`, which may outlive the runner.
    static void Fail(int& failures, const Command& command, const std::string& why);
    void PressAt(glm::vec2 point);

    std::vector<Command> commands;
    size_t next = 0;
    double waitUntil = -1.0;
    long waitFrame = -1;
    std::string pendingRelease;  // "pointer" or a key name released on the next frame
    // Shared with the screen captures still pending, which report once the frame is drawn.
    std::shared_ptr<int> failures = std::make_shared<int>(0);
};

}  // namespace engine
