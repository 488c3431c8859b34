#include "scenes/HandsModel.h"

// Sections: the sizes of the fingers; the segment, nail and palm shapes; one hand's anchors;
// the build.

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/RigidMeshComposer.h"
#include "scenes/ShapeBuilder.h"

namespace scenes {

namespace {

constexpr int AROUND = 14;
constexpr glm::vec4 SKIN{0.91f, 0.69f, 0.58f, 1.0f};
constexpr glm::vec4 SKIN_PALM{0.97f, 0.79f, 0.71f, 1.0f};
constexpr glm::vec4 PAD{0.98f, 0.75f, 0.68f, 1.0f};
constexpr glm::vec4 KNUCKLE{0.82f, 0.57f, 0.49f, 1.0f};
constexpr glm::vec4 NAIL{0.95f, 0.74f, 0.72f, 1.0f};
/// The free edge of a nail, paler than the bed.
constexpr glm::vec4 NAIL_EDGE{0.99f, 0.92f, 0.87f, 1.0f};
constexpr glm::vec4 TIP{0.95f, 0.68f, 0.60f, 1.0f};
constexpr glm::vec4 CREASE{0.84f, 0.60f, 0.53f, 1.0f};

/// A finger's make: the three segment lengths, and its half-width and half-height at the
/// knuckle and at the tip.
struct FingerSize {
    const char* name;
    std::array<float, HandsModel::JOINTS> lengths;
    glm::vec2 knuckle;
    glm::vec2 tip;
};

constexpr FingerSize THUMB{"Thumb", {0.24f, 0.25f, 0.22f}, {0.100f, 0.088f}, {0.084f, 0.070f}};
constexpr std::array<FingerSize, 4> FINGERS = {{
    {"Index", {0.40f, 0.235f, 0.20f}, {0.082f, 0.072f}, {0.064f, 0.054f}},
    {"Middle", {0.44f, 0.27f, 0.21f}, {0.084f, 0.074f}, {0.066f, 0.056f}},
    {"Ring", {0.41f, 0.255f, 0.205f}, {0.079f, 0.070f}, {0.062f, 0.053f}},
    {"Little", {0.32f, 0.19f, 0.18f}, {0.069f, 0.062f}, {0.055f, 0.047f}},
}};

glm::vec2 SizeAt(const FingerSize& size, float t) {
    return glm::mix(size.knuckle, size.tip, t);
}

// ---- shapes --------------------------------------------------------------------------------

/// How a segment is shaped beyond its length and its two ends.
struct SegmentKind {
    bool isTip = false;
    /// The thumb's first segment, widened into the fleshy ball and web it makes with the palm.
    bool isThumbRoot = false;
    /// A finger's first segment, whose end behind its joint lies in the palm: kept short, so
    /// that a finger curled far does not push it out through the back of the hand.
    bool isFingerRoot = false;
};

/// The make of one segment: its length between joints, its half-sizes at both joints, and how
/// far its rounded ends reach past them so that neighbours meet in a knuckle.
struct SegmentShape {
    float length;
    glm::vec2 from;
    glm::vec2 to;
    SegmentKind kind;

    float Back() const { return from.x * (kind.isFingerRoot ? 0.5f : 0.7f); }
    float Front() const { return kind.isTip ? 0.0f : to.x * 0.4f; }

    /// The half-width and half-height at x (0 at the segment's joint): the finger's taper, a
    /// slight waist, flatter than wide, and the rounded ends.
    glm::vec2 RadiiAt(float x) const {
        const float t = std::clamp(x / length, 0.0f, 1.0f);
        const float waist = 1.0f - 0.10f * std::sin(3.14159265f * t);
        glm::vec2 radii = glm::mix(from, to, t) * waist * glm::vec2(1.0f, 0.9f);
        if (kind.isThumbRoot) {
            radii.x *= glm::mix(1.55f, 1.0f, t);
        }
        const float behind = std::max((from.x - Back() - x) / from.x, 0.0f);
        const float beyond = std::max((x - length - Front() + to.x) / to.x, 0.0f);
        const float end = std::min(std::max(behind, beyond), 1.0f);
        return radii * std::max(std::sqrt(1.0f - end * end), 0.02f);
    }
};

/// The superellipse the segments' cross-sections follow (see ShapeBuilder::Ring).
constexpr float SEGMENT_SQUARENESS = 0.35f;

/// One segment along +x from its joint, rounded at both ends: fuller on the palm side (most at
/// the pad of a tip), with a ridge and a darker tint over the knuckle it starts at and a
/// crease under it.
std::shared_ptr<engine::Mesh> SegmentMesh(const SegmentShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float back = shape.Back();
    const float span = shape.length + back + shape.Front();
    const bool isTip = shape.kind.isTip;
    std::vector<ShapeBuilder::Ring> rings;
    for (const glm::vec2& point :
         ShapeBuilder::RoundedProfile(span, shape.from.x, shape.to.x, 4, isTip ? 4 : 3)) {
        const float x = point.x - back;
        const float t = std::clamp(x / shape.length, 0.0f, 1.0f);
        const glm::vec2 radii = shape.RadiiAt(x);
        const float nearJoint = std::min(std::abs(x), std::abs(x - shape.length)) / shape.from.x;
        const float overKnuckle = x / shape.from.x;
        ShapeBuilder::Ring ring;
        ring.centre = {x, 0.0f, 0.0f};
        ring.side = {0.0f, 0.0f, 1.0f};
        ring.up = {0.0f, 1.0f, 0.0f};
        ring.radii = radii;
        ring.squareness = SEGMENT_SQUARENESS;
        ring.underScale = shape.kind.isThumbRoot ? 1.3f : 1.1f + (isTip ? 0.25f * t : 0.0f);
        ring.backBulge = radii.y * 0.34f * std::exp(-2.5f * overKnuckle * overKnuckle);
        const glm::vec4 top =
            isTip ? glm::mix(SKIN, TIP, std::clamp((t - 0.5f) * 2.0f, 0.0f, 1.0f)) : SKIN;
        ring.color = glm::mix(KNUCKLE, top, std::clamp(nearJoint * 1.6f, 0.0f, 1.0f));
        ring.underColor = glm::mix(CREASE, SKIN_PALM, std::clamp(nearJoint * 2.5f, 0.0f, 1.0f));
        rings.push_back(ring);
    }
    ShapeBuilder::Loft(*mesh, rings, AROUND);
    return mesh;
}

/// The nail on the back of a tip segment, lying on its surface (a hair above it) from the
/// middle of the segment over the curve of its rounded end.
void AddNail(engine::Mesh& mesh, const SegmentShape& shape) {
    constexpr int ALONG = 5;
    constexpr int ACROSS = 4;
    constexpr float LIFT = 0.0025f;
    const float power = 1.0f - 0.5f * SEGMENT_SQUARENESS;
    const unsigned start = static_cast<unsigned>(mesh.positions.size());
    for (int i = 0; i <= ALONG; ++i) {
        const float x = shape.length * (0.45f + 0.47f * static_cast<float>(i) / ALONG);
        const glm::vec2 radii = shape.RadiiAt(x);
        // Narrower at the root of the nail.
        const float width = radii.x * (i == 0 ? 0.45f : 0.64f);
        for (int j = 0; j <= ACROSS; ++j) {
            const float u = -1.0f + 2.0f * static_cast<float>(j) / ACROSS;
            const float z = u * width;
            // The top of the cross-section's superellipse at z.
            const float cosine = std::pow(std::abs(z) / radii.x, 1.0f / power);
            const float sine = std::sqrt(std::max(1.0f - cosine * cosine, 0.0f));
            const float y = radii.y * std::pow(sine, power) + LIFT;
            const glm::vec3 normal = glm::normalize(glm::vec3(0.0f, y / radii.y, z / radii.x));
            mesh.AddVertex({x, y, z}, normal, i == ALONG ? NAIL_EDGE : NAIL);
        }
    }
    for (int i = 0; i < ALONG; ++i) {
        for (int j = 0; j < ACROSS; ++j) {
            const unsigned a = start + i * (ACROSS + 1) + j;
            const unsigned b = a + ACROSS + 1;
            // Facing +y.
            mesh.AddTriangle(a, a + 1, b + 1);
            mesh.AddTriangle(a, b + 1, b);
        }
    }
}

/// The palm's own frame: the middle of the knuckle line, and unit ways along the knuckles
/// (towards the index finger and thumb), back to the wrist and out of the back of the hand.
struct PalmFrame {
    glm::vec3 knuckles;
    glm::vec3 across;
    glm::vec3 toWrist;
    glm::vec3 back;
};

/// One cross-section of the palm: how far back from the knuckles, its half-width, and how far
/// the back and the palm side reach from the middle.
struct PalmSection {
    float along;
    float width;
    float backHeight;
    float palmDepth;
};

float Bump(float x, float y, float width, float length) {
    return std::exp(-(x * x) / (width * width) - (y * y) / (length * length));
}

/// How far the back of the hand rises at a point, and how much of that is a knuckle (0 to 1).
struct BackRise {
    float height = 0.0f;
    float knuckle = 0.0f;
};

/// The back of the hand at `across` (from the knuckle line's middle) and `along`: a bump over
/// each finger's knuckle and the tendons fanning from them towards the wrist.
BackRise BackRelief(const std::array<float, 4>& knuckleAcross, float across, float along) {
    constexpr std::array<float, 4> KNUCKLE_RISE = {0.046f, 0.052f, 0.044f, 0.034f};
    BackRise rise;
    for (int i = 0; i < 4; ++i) {
        const float knuckle = Bump(across - knuckleAcross[i], along - 0.01f, 0.042f, 0.075f);
        rise.height += KNUCKLE_RISE[i] * knuckle;
        rise.knuckle = std::max(rise.knuckle, knuckle);
        const float tendon = knuckleAcross[i] * (1.0f - 0.55f * along);
        const float fade = std::clamp(1.0f - along / 0.75f, 0.0f, 1.0f) *
                           std::clamp((along - 0.04f) / 0.1f, 0.0f, 1.0f);
        rise.height += 0.007f * fade * Bump(across - tendon, 0.0f, 0.028f, 1.0f);
    }
    return rise;
}

/// How far the palm side swells at `side` (-1 at the little finger's edge, 1 at the thumb's)
/// and `along`: the ball of the thumb, the heel under the little finger, the pads under the
/// finger roots, and the hollow between them.
float PalmRelief(float side, float along) {
    return 0.060f * Bump(side - 0.55f, along - 0.72f, 0.42f, 0.24f) +
           0.032f * Bump(side + 0.62f, along - 0.62f, 0.36f, 0.30f) +
           0.016f * Bump(side, along - 0.08f, 1.1f, 0.07f) -
           0.014f * Bump(side + 0.05f, along - 0.38f, 0.45f, 0.16f);
}

/// The palm from the knuckles to a short, rounded wrist: the back domed across, with knuckle
/// bumps and tendons, in the darker skin of the back; the palm side fuller, in paler skin, with
/// the ball of the thumb and the heel of the hand.
std::shared_ptr<engine::Mesh> PalmMesh(const PalmFrame& frame,
                                       const std::array<float, 4>& knuckleAcross, float halfWidth) {
    constexpr int AROUND_PALM = 48;
    // The wrist ends the hand; a forearm would only hide the thumb from the views behind.
    const PalmSection sections[] = {
        {-0.121f, 0.00f, 0.000f, 0.000f}, {-0.118f, 0.62f, 0.012f, 0.012f},
        {-0.112f, 0.86f, 0.028f, 0.028f}, {-0.095f, 0.97f, 0.052f, 0.050f},
        {-0.050f, 1.00f, 0.072f, 0.068f}, {0.000f, 1.00f, 0.080f, 0.076f},
        {0.050f, 1.00f, 0.082f, 0.078f},  {0.120f, 1.00f, 0.084f, 0.080f},
        {0.210f, 0.99f, 0.086f, 0.082f},  {0.310f, 0.97f, 0.088f, 0.084f},
        {0.420f, 0.94f, 0.088f, 0.084f},  {0.530f, 0.89f, 0.086f, 0.082f},
        {0.640f, 0.82f, 0.082f, 0.080f},  {0.740f, 0.74f, 0.080f, 0.080f},
        {0.840f, 0.64f, 0.086f, 0.086f},  {0.930f, 0.58f, 0.094f, 0.094f},
        {1.020f, 0.56f, 0.100f, 0.098f},  {1.120f, 0.56f, 0.102f, 0.100f},
        {1.190f, 0.52f, 0.096f, 0.094f},  {1.235f, 0.42f, 0.080f, 0.078f},
        {1.262f, 0.26f, 0.050f, 0.048f},  {1.274f, 0.06f, 0.012f, 0.012f},
        {1.276f, 0.00f, 0.000f, 0.000f},
    };
    std::vector<glm::vec3> points;
    std::vector<glm::vec4> colors;
    for (const PalmSection& section : sections) {
        const glm::vec3 centre = frame.knuckles + frame.toWrist * section.along;
        const float width = halfWidth * section.width;
        // The relief grows in with the section, so that the rounded ends stay smooth.
        const float fullness = std::min(section.width, 1.0f);
        for (int j = 0; j < AROUND_PALM; ++j) {
            const float angle = 6.2831853f * static_cast<float>(j) / AROUND_PALM;
            const float cosine = std::cos(angle);
            const float sine = std::sin(angle);
            const float side = std::copysign(std::pow(std::abs(cosine), 0.8f), cosine);
            const float across = width * side;
            // The thumb's side is the hand's thickest edge (the index finger's bone, the web and
            // the ball of the thumb): squarer there than at the little finger's side.
            const float thick = std::max(side, 0.0f);
            float height = 0.0f;
            glm::vec4 color;
            if (sine >= 0.0f) {
                // Domed: highest over the middle finger's bone, falling off to both edges.
                const float dome = std::pow(sine, glm::mix(0.75f, 0.45f, thick));
                const BackRise rise = BackRelief(knuckleAcross, across, section.along);
                height = dome * (section.backHeight + fullness * rise.height);
                color = glm::mix(SKIN, KNUCKLE, 0.8f * rise.knuckle * dome);
            } else {
                const float depth = std::pow(-sine, glm::mix(0.7f, 0.45f, thick));
                const float relief = fullness * PalmRelief(side, section.along);
                height = -depth * (section.palmDepth + relief);
                // Paler on the pads, a shade darker in the hollow.
                const glm::vec4 palm = glm::mix(SKIN_PALM, relief > 0.0f ? PAD : CREASE,
                                                std::clamp(std::abs(relief) * 18.0f, 0.0f, 0.7f));
                color = glm::mix(SKIN, palm, std::min(depth * 1.6f, 1.0f));
            }
            points.push_back(centre + frame.across * across + frame.back * height);
            colors.push_back(color);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    ShapeBuilder::Tube(*mesh, points, colors, AROUND_PALM);
    // Both ends close in a point, which faces along the hand.
    for (int j = 0; j < AROUND_PALM; ++j) {
        mesh->normals[j] = -frame.toWrist;
        mesh->normals[mesh->normals.size() - 1 - j] = frame.toWrist;
    }
    return mesh;
}

// ---- one hand --------------------------------------------------------------------------------

/// Where one hand's parts sit, in the recorder's space.
struct HandAnchors {
    bool isLeft = true;
    std::array<glm::vec3, 4> knuckles;
    /// Out of the back of the hand.
    glm::vec3 back{1.0f, 0.0f, 0.0f};
    /// A point towards the wrist, to tell which way the palm runs.
    glm::vec3 wristSide{0.0f};
    std::array<int, 4> holes;
    int thumbHole = -1;
    glm::vec3 thumbRest{0.0f};
    glm::vec3 littleRest{0.0f};
};

HandAnchors Anchors(bool isLeft, const RecorderModel::Model& recorder) {
    HandAnchors hand;
    hand.isLeft = isLeft;
    const float side = isLeft ? 1.0f : -1.0f;
    const float top = isLeft ? 0.27f : -0.44f;
    for (int i = 0; i < 4; ++i) {
        hand.knuckles[i] = {side * (0.30f - (i == 3 ? 0.03f : 0.0f)), top - 0.20f * i, -0.02f * i};
    }
    hand.back = glm::normalize(glm::vec3(side, 0.0f, -0.25f));
    hand.wristSide = hand.knuckles[1] + glm::vec3(0.05f * side, -0.25f, -0.6f);
    hand.holes = isLeft ? std::array<int, 4>{1, 2, 3, -1} : std::array<int, 4>{4, 5, 6, 7};
    hand.thumbHole = isLeft ? 0 : -1;
    // The right thumb holds the body from behind, between holes 4 and 5.
    const float supportY = -0.63f;
    hand.thumbRest = isLeft ? recorder.spots[0].point
                            : glm::vec3(0.0f, supportY, -RecorderModel::RadiusAt(supportY));
    hand.littleRest = {side * 0.07f, top - 0.62f, 0.23f};
    return hand;
}

/// A frame from its x and a y guess (made square to x); z completes it.
glm::quat Frame(glm::vec3 x, glm::vec3 yGuess) {
    x = glm::normalize(x);
    const glm::vec3 y = glm::normalize(yGuess - x * glm::dot(x, yGuess));
    const glm::vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

engine::SceneObject* Joint(const std::string& name, engine::SceneObject* parent, glm::vec3 position,
                           glm::quat rotation) {
    engine::SceneObject* joint = engine::SceneObject::Create(name, parent);
    joint->GetTransform().localPosition = position;
    joint->GetTransform().localRotation = rotation;
    return joint;
}

/// The three joints of a finger and their pieces; the chain starts straight.
HandsModel::Chain BuildChain(const std::string& name, const FingerSize& size,
                             engine::SceneObject& hand, glm::vec3 base, glm::quat rest,
                             bool isThumb, RigidMeshComposer& composer) {
    HandsModel::Chain chain;
    chain.name = name;
    chain.lengths = size.lengths;
    chain.base = base;
    chain.rest = rest;
    engine::SceneObject* parent = &hand;
    glm::vec3 position = base;
    glm::quat rotation = rest;
    float reached = 0.0f;
    const float total = size.lengths[0] + size.lengths[1] + size.lengths[2];
    for (int i = 0; i < HandsModel::JOINTS; ++i) {
        engine::SceneObject* joint =
            Joint(name + std::to_string(i + 1), parent, position, rotation);
        chain.joints[i] = &joint->GetTransform();
        const float length = size.lengths[i];
        const glm::vec2 from = SizeAt(size, reached / total);
        const glm::vec2 to = SizeAt(size, (reached + length) / total);
        const bool isTip = i == HandsModel::JOINTS - 1;
        const SegmentShape shape{length, from, to, {isTip, isThumb && i == 0, !isThumb && i == 0}};
        auto mesh = SegmentMesh(shape);
        if (isTip) {
            AddNail(*mesh, shape);
            chain.pad = {length - 0.5f * to.x, -0.8f * to.y, 0.0f};
        }
        composer.pieces.push_back({chain.joints[i], mesh});
        reached += length;
        parent = joint;
        position = {length, 0.0f, 0.0f};
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return chain;
}

engine::SceneObject* BuildHand(const HandAnchors& anchors, engine::SceneObject& rig,
                               RigidMeshComposer& composer,
                               std::vector<HandsModel::Chain>& chains) {
    const std::string side = anchors.isLeft ? "Left" : "Right";
    engine::SceneObject* hand = engine::SceneObject::Create(side + "Hand", &rig);

    const glm::vec3 middle = (anchors.knuckles[0] + anchors.knuckles[3]) * 0.5f;
    const glm::vec3 across = glm::normalize(anchors.knuckles[0] - anchors.knuckles[3]);
    glm::vec3 toWrist = glm::normalize(glm::cross(anchors.back, across));
    if (glm::dot(toWrist, anchors.wristSide - middle) < 0.0f) {
        toWrist = -toWrist;
    }
    const glm::vec3 back =
        glm::normalize(glm::cross(across, toWrist)) *
        (glm::dot(glm::cross(across, toWrist), anchors.back) < 0.0f ? -1.0f : 1.0f);
    const float halfWidth = glm::length(anchors.knuckles[0] - anchors.knuckles[3]) * 0.5f + 0.07f;
    std::array<float, 4> knuckleAcross{};
    for (int i = 0; i < 4; ++i) {
        knuckleAcross[i] = glm::dot(anchors.knuckles[i] - middle, across);
    }
    composer.pieces.push_back({&hand->GetTransform(), PalmMesh({middle, across, toWrist, back},
                                                               knuckleAcross, halfWidth)});

    // Straight fingers would carry on from the palm, past the front of the body.
    const glm::quat fingerRest = Frame(-toWrist, back);
    for (int i = 0; i < 4; ++i) {
        HandsModel::Chain chain = BuildChain(side + FINGERS[i].name, FINGERS[i], *hand,
                                             anchors.knuckles[i], fingerRest, false, composer);
        chain.isLeft = anchors.isLeft;
        chain.hole = anchors.holes[i];
        chain.restingPoint = anchors.littleRest;
        chains.push_back(chain);
    }

    // The thumb rises from the palm's inner side near the wrist and lies along the back of the
    // body, its pad towards the body and its nail towards the player.
    const glm::vec3 thumbBase = middle + toWrist * 0.50f - back * 0.03f + across * 0.22f;
    const glm::vec3 thumbAlong = -back + across * 0.25f - toWrist * 0.35f;
    HandsModel::Chain thumb = BuildChain(side + THUMB.name, THUMB, *hand, thumbBase,
                                         Frame(thumbAlong, {0.0f, 0.0f, -1.0f}), true, composer);
    thumb.isThumb = true;
    thumb.isLeft = anchors.isLeft;
    thumb.hole = anchors.thumbHole;
    thumb.restingPoint = anchors.thumbRest;
    chains.push_back(thumb);
    return hand;
}

}  // namespace

HandsModel::Hands HandsModel::Build(engine::SceneObject& rig,
                                    const RecorderModel::Model& recorder) {
    Hands hands;
    engine::SceneObject* drawn = engine::SceneObject::Create("Hands", &rig);
    hands.renderer = drawn->AddComponent<engine::MeshRenderer>();
    auto* composer = drawn->AddComponent<RigidMeshComposer>();
    hands.leftHand = BuildHand(Anchors(true, recorder), rig, *composer, hands.chains);
    hands.rightHand = BuildHand(Anchors(false, recorder), rig, *composer, hands.chains);
    return hands;
}

}  // namespace scenes
