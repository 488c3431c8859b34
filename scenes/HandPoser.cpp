#include "scenes/HandPoser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>

#include "catalogue/HoleString.h"
#include "engine/core/Transform.h"

namespace scenes {

namespace {
constexpr float MAX_CURL = 1.9f;  // radians, at the middle joint
constexpr float MIN_KNUCKLE = -1.75f;
constexpr float MAX_KNUCKLE = 0.6f;
/// A pinched thumb bends its tip further into its hole.
constexpr float PINCH_DEPTH = 0.012f;

glm::quat Curl(float radians) {
    return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

/// The pad's place in the knuckle's plane (x along, y out of the back) for a middle-joint curl
/// of `curl` and a knuckle curl of 0.
glm::vec2 PadInPlane(const HandsModel::Chain& chain, float curl) {
    const float angles[] = {0.0f, -curl, -curl * chain.coupling};
    glm::vec2 position(0.0f);
    float heading = 0.0f;
    for (int i = 0; i < HandsModel::JOINTS; ++i) {
        heading += angles[i];
        const glm::vec2 along(std::cos(heading), std::sin(heading));
        const glm::vec2 up(-along.y, along.x);
        if (i == HandsModel::JOINTS - 1) {
            return position + along * chain.pad.x + up * chain.pad.y;
        }
        position += along * chain.lengths[i];
    }
    return position;
}
}  // namespace

HandPoser::HandPoser(const std::vector<HandsModel::Chain>& chains,
                     const RecorderModel::Model& recorder)
    : chains(chains), recorder(recorder) {}

std::array<glm::quat, HandsModel::JOINTS> HandPoser::Reach(const HandsModel::Chain& chain,
                                                           glm::vec3 target) {
    const glm::vec3 local = glm::inverse(chain.rest) * (target - chain.base);
    // Aim: turn about the knuckle's y until the target lies in its x-y plane.
    const float aim = std::atan2(-local.z, local.x);
    const glm::vec2 planar(std::sqrt(local.x * local.x + local.z * local.z), local.y);
    const float distance = glm::length(planar);
    // The pad's reach shrinks as the finger curls: find the curl that matches the distance.
    float low = 0.0f;
    float high = MAX_CURL;
    for (int step = 0; step < 40; ++step) {
        const float curl = (low + high) * 0.5f;
        (glm::length(PadInPlane(chain, curl)) > distance ? low : high) = curl;
    }
    const float curl = (low + high) * 0.5f;
    const glm::vec2 pad = PadInPlane(chain, curl);
    const float knuckle = std::clamp(std::atan2(planar.y, planar.x) - std::atan2(pad.y, pad.x),
                                     MIN_KNUCKLE, MAX_KNUCKLE);
    return {chain.rest * glm::angleAxis(aim, glm::vec3(0.0f, 1.0f, 0.0f)) * Curl(knuckle),
            Curl(-curl), Curl(-curl * chain.coupling)};
}

glm::vec3 HandPoser::Target(const HandsModel::Chain& chain, Cover cover) const {
    if (chain.hole < 0 || chain.hole >= RecorderModel::HOLE_COUNT) {
        return chain.restingPoint;
    }
    const RecorderModel::Spot& spot = recorder.spots[chain.hole];
    // Towards the hand's own side of the body.
    const glm::vec3 handSide = spot.around * (chain.isLeft ? 1.0f : -1.0f);
    switch (cover) {
        case Cover::Closed:
            return spot.point + spot.normal * 0.004f;
        case Cover::Half:
            if (chain.isThumb) {
                // Pinched: the tip slides down the hole and bends into it.
                return spot.point - glm::vec3(0.0f, 0.55f * spot.radius, 0.0f) -
                       spot.normal * PINCH_DEPTH;
            }
            // Rolled towards the knuckles: off the far hole of a double hole.
            return spot.point +
                   handSide * (spot.isDouble ? RecorderModel::DOUBLE_OFFSET : 0.8f * spot.radius) +
                   spot.normal * 0.004f;
        case Cover::Open:
            break;
    }
    return spot.point + spot.normal * LIFT + handSide * 0.05f;
}

std::optional<engine::AnimatorState> HandPoser::StateFor(const std::string& holeString) const {
    std::vector<HoleString::Hole> holes;
    try {
        holes = HoleString::Parse(holeString);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    std::array<Cover, RecorderModel::HOLE_COUNT> covers;
    covers.fill(Cover::Open);
    for (const HoleString::Hole& hole : holes) {
        if (hole.number < 0 || hole.number >= RecorderModel::HOLE_COUNT) {
            return std::nullopt;
        }
        // A hole listed both ways ends up closed, as the chart draws it.
        if (covers[hole.number] != Cover::Closed) {
            covers[hole.number] = hole.half ? Cover::Half : Cover::Closed;
        }
    }
    engine::AnimatorState state;
    state.name = holeString.empty() ? std::string(EMPTY_STATE) : holeString;
    state.easeSeconds = EASE_SECONDS;
    for (const HandsModel::Chain& chain : chains) {
        const Cover cover = chain.hole >= 0 ? covers[chain.hole] : Cover::Open;
        const auto rotations = Reach(chain, Target(chain, cover));
        for (int i = 0; i < HandsModel::JOINTS; ++i) {
            engine::Transform* joint = chain.joints[i].Get();
            if (!joint) {
                continue;
            }
            state.pose.push_back({chain.joints[i], joint->localPosition, rotations[i]});
        }
    }
    return state;
}

std::vector<engine::AnimatorState> HandPoser::States(
    const std::vector<std::string>& holeStrings) const {
    std::vector<engine::AnimatorState> states;
    std::set<std::string> seen;
    for (const std::string& holeString : holeStrings) {
        const std::string name = holeString.empty() ? std::string(EMPTY_STATE) : holeString;
        if (!seen.insert(name).second) {
            continue;
        }
        if (auto state = StateFor(holeString)) {
            states.push_back(std::move(*state));
        }
    }
    if (seen.insert(EMPTY_STATE).second) {
        states.push_back(*StateFor(""));
    }
    return states;
}

}  // namespace scenes
