#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Animator.h"
#include "scenes/HandsModel.h"
#include "scenes/RecorderModel.h"

namespace scenes {

/// The hands' poses for fingerings. Each finger with a hole is down on it when the hole string
/// closes it, half on it when the string half-closes it (the thumb pinched, a finger rolled
/// half off a double hole) and lifted clear above it otherwise; fingers without a hole rest.
class HandPoser {
public:
    /// The ease into a pose, in seconds of game time.
    static constexpr float EASE_SECONDS = 0.12f;
    /// How far a lifted fingertip stays above its hole.
    static constexpr float LIFT = 0.16f;
    static constexpr const char* EMPTY_STATE = "None";

    enum class Cover { Open, Half, Closed };

    HandPoser(const std::vector<HandsModel::Chain>& chains, const RecorderModel::Model& recorder);

    /// The state named `holeString` ("None" for the empty string) posing every finger for it.
    /// Absent for a malformed string or one naming a hole the model lacks.
    std::optional<engine::AnimatorState> StateFor(const std::string& holeString) const;
    /// One state per distinct hole string of `holeStrings`, and "None", in first-seen order.
    std::vector<engine::AnimatorState> States(const std::vector<std::string>& holeStrings) const;

    /// Where the chain's pad goes for a cover of its hole (the hands' space).
    glm::vec3 Target(const HandsModel::Chain& chain, Cover cover) const;
    /// The way out of the body where the chain's pad meets it.
    glm::vec3 Normal(const HandsModel::Chain& chain) const;
    /// How steeply (radians from the surface) the chain's tip segment meets its hole for a
    /// cover: a pinched thumb stands its tip up into the hole.
    static float Pitch(const HandsModel::Chain& chain, Cover cover);
    /// The joint rotations that bring the chain's pad to `target`, its tip segment coming down
    /// at `pitch` onto a surface facing `normal`.
    static std::array<glm::quat, HandsModel::JOINTS> Reach(const HandsModel::Chain& chain,
                                                           glm::vec3 target, glm::vec3 normal,
                                                           float pitch);

private:
    std::vector<HandsModel::Chain> chains;
    RecorderModel::Model recorder;
};

}  // namespace scenes
