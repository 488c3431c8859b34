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
/// How steeply a fingertip meets the body (from the surface), and a thumb's flatter pad.
constexpr float FINGER_PITCH = 0.95f;
constexpr float THUMB_PITCH = 0.45f;
/// A pinched thumb bends at its last joint, its nail's edge in the hole.
constexpr float PINCH_PITCH = 0.8f;
constexpr float MIN_KNUCKLE = -2.4f;
constexpr float MAX_KNUCKLE = 1.2f;
/// How far a pinched thumb's pad sits back from its hole's centre (in hole radii, towards the
/// thumb's root) and down into it: the far side of the hole is left open.
constexpr float PINCH_BACK = 2.0f;
constexpr float PINCH_DEPTH = 0.012f;
/// How much further than the near hole's centre a finger half on a double hole rolls: its tip
/// reaches past the pad, and would cover the far hole from there.
constexpr float DOUBLE_ROLL = 0.035f;
/// A lifted thumb stays close behind its hole, a little above it.
constexpr float THUMB_LIFT = 0.08f;

glm::quat Curl(float radians) {
    return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

float Heading(glm::vec2 v) {
    return std::atan2(v.y, v.x);
}

glm::vec2 Along(float heading) {
    return {std::cos(heading), std::sin(heading)};
}

/// Turned a quarter towards +y: the back of a segment heading along `along`.
glm::vec2 Back(glm::vec2 along) {
    return {-along.y, along.x};
}
}  // namespace

HandPoser::HandPoser(const std::vector<HandsModel::Chain>& chains,
                     const RecorderModel::Model& recorder)
    : chains(chains), recorder(recorder) {}

std::array<glm::quat, HandsModel::JOINTS> HandPoser::Reach(const HandsModel::Chain& chain,
                                                           glm::vec3 target, glm::vec3 normal,
                                                           float pitch) {
    const glm::quat toLocal = glm::inverse(chain.rest);
    const glm::vec3 local = toLocal * (target - chain.base);
    // Aim: turn about the knuckle's y until the target lies in its x-y plane.
    const float aim = std::atan2(-local.z, local.x);
    const glm::quat aimed = glm::angleAxis(aim, glm::vec3(0.0f, 1.0f, 0.0f));
    const auto planar = [&](glm::vec3 v) {
        const glm::vec3 p = glm::inverse(aimed) * v;
        return glm::vec2(p.x, p.y);
    };
    const glm::vec2 goal = planar(local);
    glm::vec2 out = planar(toLocal * normal);
    out = glm::length(out) > 1e-4f ? glm::normalize(out) : glm::vec2(0.0f, 1.0f);
    // Along the surface, back towards the knuckle.
    glm::vec2 back = Back(out);
    if (glm::dot(back, -goal) < 0.0f) {
        back = -back;
    }
    // The tip segment comes down onto the surface at its pitch, from the knuckle's side.
    const glm::vec2 tipAlong = -out * std::sin(pitch) - back * std::cos(pitch);
    const glm::vec2 tipBack = Back(tipAlong);
    const glm::vec2 lastJoint = goal - tipAlong * chain.pad.x - tipBack * chain.pad.y;

    // Two segments from the knuckle to the last joint, bowed out of the back of the hand.
    const float a = chain.lengths[0];
    const float b = chain.lengths[1];
    const float reach = std::clamp(glm::length(lastJoint), std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    const float spread =
        std::acos(std::clamp((a * a + reach * reach - b * b) / (2.0f * a * reach), -1.0f, 1.0f));
    const float first = std::clamp(Heading(lastJoint) + spread, MIN_KNUCKLE, MAX_KNUCKLE);
    const glm::vec2 middle = Along(first) * a;
    const float second = Heading(lastJoint - middle);
    const float third = Heading(tipAlong);
    return {chain.rest * aimed * Curl(first), Curl(second - first), Curl(third - second)};
}

float HandPoser::Pitch(const HandsModel::Chain& chain, Cover cover) {
    if (!chain.isThumb) {
        return FINGER_PITCH;
    }
    return cover == Cover::Half ? PINCH_PITCH : THUMB_PITCH;
}

glm::vec3 HandPoser::Normal(const HandsModel::Chain& chain) const {
    if (chain.hole >= 0 && chain.hole < RecorderModel::HOLE_COUNT) {
        return recorder.spots[chain.hole].normal;
    }
    const glm::vec3 away(chain.restingPoint.x, 0.0f, chain.restingPoint.z);
    return glm::length(away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, 1.0f);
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
                // Pinched: the pad draws back towards the thumb's root and the tip bends into
                // the hole.
                glm::vec3 approach = spot.point - chain.base;
                approach -= spot.normal * glm::dot(approach, spot.normal);
                return spot.point - glm::normalize(approach) * (PINCH_BACK * spot.radius) -
                       spot.normal * PINCH_DEPTH;
            }
            // Rolled towards the knuckles: the fingertip off the far hole of a double hole.
            return spot.point +
                   handSide * (spot.isDouble ? RecorderModel::DOUBLE_OFFSET + DOUBLE_ROLL
                                             : 0.8f * spot.radius) +
                   spot.normal * 0.004f;
        case Cover::Open:
            break;
    }
    if (chain.isThumb) {
        return spot.point + spot.normal * THUMB_LIFT + glm::vec3(0.0f, 0.04f, 0.0f) -
               handSide * 0.03f;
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
        const auto rotations =
            Reach(chain, Target(chain, cover), Normal(chain), Pitch(chain, cover));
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
