#include "engine/automation/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/SceneDump.h"
#include "engine/backend/KeyNames.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr const char* POINTER = "pointer";
constexpr const char* HOLD = "hold";

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseFloat(const std::string& word, float& value) {
    std::istringstream stream(word);
    stream >> value;
    return !stream.fail() && stream.eof();
}

// A duration a script may ask for; NaN fails the comparisons too.
bool ParseSeconds(const std::string& word, float& seconds) {
    return ParseFloat(word, seconds) && seconds >= 0.0f && seconds <= ScriptRunner::MAX_SECONDS;
}

std::string SecondsRange() {
    return "a number of seconds from 0 to " +
           std::to_string(static_cast<int>(ScriptRunner::MAX_SECONDS));
}

SceneObject* FindFirst(const std::function<bool(SceneObject&)>& match) {
    SceneObject* found = nullptr;
    SceneManager::ForEachObject([&](SceneObject& object) {
        if (!found && object.ActiveInHierarchy() && !object.IsDestroyed() && match(object)) {
            found = &object;
        }
    });
    return found;
}

/// The first active descendant of `scope` named `name`, depth first.
SceneObject* FindBelow(SceneObject& scope, const std::string& name) {
    for (const auto& child : scope.Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyed()) {
            continue;
        }
        if (child->Name() == name) {
            return child.get();
        }
        if (SceneObject* below = FindBelow(*child, name)) {
            return below;
        }
    }
    return nullptr;
}
}  // namespace

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    const auto refuse = [&](const std::string& why) {
        error = "cannot read the script '" + file + "': " + why;
        return false;
    };
    std::error_code status;
    const fs::file_status found = fs::status(file, status);
    if (!fs::exists(found)) {
        return refuse("there is no such file");
    }
    if (fs::is_directory(found)) {
        return refuse("it is a folder, not a file");
    }
    if (!fs::is_regular_file(found)) {
        return refuse("it is not a regular file");
    }
    const std::uintmax_t size = fs::file_size(file, status);
    if (status || size > MAX_SCRIPT_BYTES) {
        return refuse(status ? status.message()
                             : "it is larger than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
    }
    std::ifstream in(file, std::ios::binary);
    // One byte more than the size shows a file that grew since: never read past the limit.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in && !in.eof()) {
        return refuse("it cannot be read");
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > size) {
        return refuse("it changed while it was read");
    }
    LoadText(text);
    return true;
}

void ScriptRunner::LoadText(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        Command command;
        command.line = number;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            command.words.push_back(word);
        }
        if (command.words.empty()) {
            continue;  // blanks the trim keeps, such as a vertical tab
        }
        const auto space = line.find_first_of(" \t");
        command.rest = space == std::string::npos ? "" : Trim(line.substr(space));
        commands.push_back(std::move(command));
    }
}

SceneObject* ScriptRunner::FindByName(const std::string& name) {
    // "Parent/Child": each part is looked for below the one before it, which tells apart the
    // objects of the same name that two screens hold ("PracticePage/Hole3").
    const auto slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size()) {
        return FindFirst([&name](SceneObject& object) { return object.Name() == name; });
    }
    SceneObject* scope = FindByName(name.substr(0, slash));
    return scope ? FindBelow(*scope, name.substr(slash + 1)) : nullptr;
}

SceneObject* ScriptRunner::FindByText(const std::string& text) {
    return FindFirst([&text](SceneObject& object) {
        const Text* label = object.GetComponent<Text>();
        return label && label->Enabled() && label->text == text;
    });
}

bool ScriptRunner::CentreOf(const SceneObject& object, glm::vec2& centre) {
    const RectTransform* rect = object.GetRectTransform();
    if (!rect || !rect->RootCanvas()) {
        return false;
    }
    const glm::vec4 screen = rect->ScreenRect();
    centre = glm::vec2(screen.x + screen.z * 0.5f, screen.y + screen.w * 0.5f);
    return true;
}

void ScriptRunner::Fail(const Command& command, const std::string& why) {
    Fail(*failures, command, why);
}

void ScriptRunner::Fail(int& failures, const Command& command, const std::string& why) {
    ++failures;
    Log::Error("script line " + std::to_string(command.line) + " (" + command.words.front() +
               "): " + why);
}

void ScriptRunner::PressAt(glm::vec2 point) {
    Input::SetMousePosition(point);
    Input::SetMouseButton(0, true);
}

void ScriptRunner::Step() {
    bool released = false;
    if (!pendingRelease.empty() && pendingRelease != HOLD && Time::FrameCount() >= waitFrame) {
        if (pendingRelease == POINTER) {
            Input::SetMouseButton(0, false);
        } else {
            Input::SetKey(pendingRelease, false);
        }
        pendingRelease.clear();
        released = true;
    }
    if (Time::FrameCount() < waitFrame) {
        return;
    }
    if (waitUntil >= 0.0) {
        if (Time::TimeSinceStartPrecise() + 1e-7 < waitUntil) {
            return;
        }
        waitUntil = -1.0;
        if (pendingRelease == HOLD) {
            Input::SetMouseButton(0, false);
            pendingRelease.clear();
            released = true;
        }
    }
    if (released) {
        // A release shares no frame with the next press: the UI would see both edges at once
        // and lose the first click (two taps on one button would count as one).
        waitFrame = Time::FrameCount() + 1;
        return;
    }
    while (next < commands.size()) {
        if (!Run(commands[next++])) {
            return;
        }
    }
    if (Finished()) {
        Application::Quit();
    }
}

bool ScriptRunner::Run(const Command& command) {
    const std::string& verb = command.words.front();
    const auto nextFrame = [this]() {
        waitFrame = Time::FrameCount() + 1;
        return false;
    };
    auto needs = [&](size_t count) {
        if (command.words.size() < count + 1) {
            Fail(command, "needs " + std::to_string(count) + " argument(s)");
            return false;
        }
        return true;
    };
    if (verb == "wait") {
        float seconds = 0.0f;
        if (command.words.size() < 2 || !ParseSeconds(command.words[1], seconds)) {
            Fail(command, "wait needs " + SecondsRange());
            return true;
        }
        waitUntil = Time::TimeSinceStartPrecise() + seconds;
        return nextFrame();
    }
    if (verb == "tap" || verb == "tapText" || verb == "hold") {
        std::string target = command.rest;
        float seconds = 0.0f;
        if (verb == "hold") {
            const auto last = target.find_last_of(' ');
            if (last == std::string::npos || !ParseSeconds(target.substr(last + 1), seconds)) {
                Fail(command, "hold needs a name and " + SecondsRange());
                return true;
            }
            target = Trim(target.substr(0, last));
        }
        SceneObject* object = verb == "tapText" ? FindByText(target) : FindByName(target);
        glm::vec2 centre;
        if (!object) {
            Fail(command, "no active object " +
                              std::string(verb == "tapText" ? "showing" : "named") + " '" + target +
                              "'");
            return true;
        }
        if (!CentreOf(*object, centre)) {
            Fail(command, "'" + target + "' is not a UI element");
            return true;
        }
        PressAt(centre);
        if (verb == "hold") {
            pendingRelease = HOLD;
            waitUntil = Time::TimeSinceStartPrecise() + seconds;
        } else {
            pendingRelease = POINTER;
        }
        return nextFrame();
    }
    if (verb == "press" || verb == "move" || verb == "moveBy") {
        float x = 0.0f, y = 0.0f;
        if (command.words.size() < 3 || !ParseFloat(command.words[1], x) ||
            !ParseFloat(command.words[2], y)) {
            Fail(command, "needs X and Y in window pixels");
            return true;
        }
        // moveBy goes from where the pointer is, so a drag can start on any object.
        Input::SetMousePosition(glm::vec2(x, y) +
                                (verb == "moveBy" ? Input::MousePosition() : glm::vec2(0.0f)));
        if (verb == "press") {
            Input::SetMouseButton(0, true);
        }
        return nextFrame();
    }
    if (verb == "release") {
        Input::SetMouseButton(0, false);
        return nextFrame();
    }
    if (verb == "touch") {
        std::vector<glm::vec2> points;
        for (size_t i = 1; i + 1 < command.words.size(); i += 2) {
            float x = 0.0f, y = 0.0f;
            if (!ParseFloat(command.words[i], x) || !ParseFloat(command.words[i + 1], y)) {
                Fail(command, "needs pairs of X Y");
                return true;
            }
            points.emplace_back(x, y);
        }
        if (points.empty() || command.words.size() % 2 == 0) {
            Fail(command, "needs pairs of X Y");
            return true;
        }
        Input::SetTouches(points);
        return nextFrame();
    }
    if (verb == "untouch") {
        Input::ClearTouches();
        return nextFrame();
    }
    if (verb == "key") {
        if (!needs(1)) {
            return true;
        }
        if (!KeyNames::IsKnown(command.rest)) {
            Fail(command, "no key is named '" + command.rest +
                              "' (keys are named as SDL names them, " +
                              "case included: " + KeyNames::EXAMPLES + ")");
            return true;
        }
        Input::SetKey(command.rest, true);
        pendingRelease = command.rest;
        return nextFrame();
    }
    if (verb == "screenshot") {
        if (!needs(1)) {
            return true;
        }
        // The capture is of this frame, drawn once the scenes have updated: the next command
        // waits for the next frame so that it changes nothing the picture shows.
        const auto done = [failed = failures, command](const std::string& error) {
            if (!error.empty()) {
                Fail(*failed, command, error);
            }
        };
        Application::CaptureScreenshot(command.rest, done);
        return nextFrame();
    }
    if (verb == "dump") {
        if (needs(1) && !SceneDump::Write(command.rest)) {
            Fail(command, "cannot write '" + command.rest + "'");
        }
        return true;
    }
    if (verb == "quit") {
        next = commands.size();
        Application::Quit();
        return false;
    }
    Fail(command, "unknown command");
    return true;
}

}  // namespace engine
