#include "scenes/RecorderModel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/Palette.h"
#include "scenes/ShapeBuilder.h"

namespace scenes {

namespace {

constexpr int AROUND = 40;
constexpr float PI = 3.14159265f;

/// The turned outline from the top of the head to the bell: (radius, height).
const std::vector<glm::vec2>& Profile() {
    static const std::vector<glm::vec2> profile = {
        // head, below the beak
        {0.128f, 1.33f},
        {0.131f, 1.20f},
        {0.132f, 1.00f},
        {0.133f, 0.70f},
        // head joint's socket with its rings
        {0.140f, 0.60f},
        {0.152f, 0.575f},
        {0.158f, 0.560f},
        {0.158f, 0.545f},
        {0.150f, 0.535f},
        {0.150f, 0.44f},
        {0.157f, 0.430f},
        {0.157f, 0.415f},
        {0.146f, 0.405f},
        {0.124f, 0.395f},
        // body, narrowing towards the foot
        {0.122f, 0.38f},
        {0.118f, 0.10f},
        {0.112f, -0.40f},
        {0.106f, -0.90f},
        // foot joint's socket
        {0.118f, -1.00f},
        {0.134f, -1.025f},
        {0.141f, -1.04f},
        {0.141f, -1.055f},
        {0.136f, -1.065f},
        {0.136f, -1.145f},
        {0.141f, -1.155f},
        {0.141f, -1.170f},
        {0.124f, -1.185f},
        // foot and bell
        {0.110f, -1.22f},
        {0.104f, -1.35f},
        {0.106f, -1.44f},
        {0.116f, -1.50f},
        {0.128f, -1.535f},
        {0.137f, -1.545f},
        {0.139f, -1.560f},
        {0.132f, -1.575f},
    };
    return profile;
}

constexpr glm::vec4 WOOD_LIGHT{0.88f, 0.73f, 0.52f, 1.0f};
constexpr glm::vec4 WOOD_GRAIN{0.70f, 0.51f, 0.31f, 1.0f};
constexpr glm::vec4 WOOD_RING{0.55f, 0.37f, 0.21f, 1.0f};
constexpr glm::vec4 BORE{0.16f, 0.10f, 0.06f, 1.0f};
constexpr glm::vec4 LABIUM{0.95f, 0.85f, 0.66f, 1.0f};

/// Long streaks round the body that wander a little along it, and darker bands at the rings.
glm::vec4 WoodColor(float y, float angle) {
    const float streak = 0.5f + 0.5f * std::sin(angle * 9.0f + 1.7f * std::sin(y * 3.1f + angle));
    const float fine = 0.5f + 0.5f * std::sin(angle * 17.0f + y * 5.0f);
    float grain = 0.55f * std::pow(streak, 3.0f) + 0.25f * std::pow(fine, 4.0f);
    const bool ring = (y < 0.58f && y > 0.395f) || (y < -1.02f && y > -1.18f) || y < -1.535f;
    if (ring) {
        grain = std::max(grain, 0.35f);
    }
    glm::vec4 color = glm::mix(WOOD_LIGHT, ring ? WOOD_RING : WOOD_GRAIN, grain);
    color.a = 1.0f;
    return color;
}

/// The beak: cross-sections flatten towards the tip and lean back, the tip cut square.
void AddBeak(engine::Mesh& mesh) {
    std::vector<ShapeBuilder::Ring> rings;
    const glm::vec2 sections[][2] = {
        // (height, lean back), (half width, half depth)
        {{1.330f, 0.000f}, {0.128f, 0.128f}},  {{1.400f, -0.004f}, {0.124f, 0.118f}},
        {{1.470f, -0.012f}, {0.116f, 0.100f}}, {{1.530f, -0.022f}, {0.106f, 0.080f}},
        {{1.575f, -0.030f}, {0.098f, 0.062f}},
    };
    for (const auto& [place, radii] : sections) {
        ShapeBuilder::Ring ring;
        ring.centre = {0.0f, place.x, place.y};
        ring.side = {1.0f, 0.0f, 0.0f};
        ring.up = {0.0f, 0.0f, 1.0f};
        ring.radii = radii;
        ring.color = WoodColor(place.x, 0.4f);
        rings.push_back(ring);
    }
    ShapeBuilder::Loft(mesh, rings, AROUND, true);
    // The windway's mouth: a dark slit across the tip, towards the front.
    const float top = 1.5765f;
    const unsigned a = mesh.AddVertex({-0.060f, top, -0.012f}, {0, 1, 0}, BORE);
    const unsigned b = mesh.AddVertex({0.060f, top, -0.012f}, {0, 1, 0}, BORE);
    const unsigned c = mesh.AddVertex({0.060f, top, 0.006f}, {0, 1, 0}, BORE);
    const unsigned d = mesh.AddVertex({-0.060f, top, 0.006f}, {0, 1, 0}, BORE);
    mesh.AddTriangle(a, c, b);
    mesh.AddTriangle(a, d, c);
}

void AddWindowAndBore(engine::Mesh& mesh) {
    // The labium window: the opening, and below it the pale cut edge of the labium.
    const float windowY = 1.155f;
    ShapeBuilder::CylinderRect(mesh, RecorderModel::RadiusAt(windowY), 0.0f, windowY,
                               {0.052f, 0.030f}, 0.002f, BORE);
    ShapeBuilder::CylinderRect(mesh, RecorderModel::RadiusAt(windowY), 0.0f, windowY - 0.052f,
                               {0.052f, 0.022f}, 0.0015f, LABIUM);
    // The bore seen at the bell.
    const float bottom = -1.5765f;
    const unsigned centre = mesh.AddVertex({0.0f, bottom, 0.0f}, {0, -1, 0}, BORE);
    const unsigned start = static_cast<unsigned>(mesh.positions.size());
    constexpr int STEPS = 24;
    for (int i = 0; i < STEPS; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / STEPS;
        mesh.AddVertex({0.085f * std::sin(a), bottom, 0.085f * std::cos(a)}, {0, -1, 0}, BORE);
    }
    for (int i = 0; i < STEPS; ++i) {
        const unsigned p = start + i;
        const unsigned q = start + (i + 1) % STEPS;
        // Seen from below: counter-clockwise from -y.
        mesh.AddTriangle(centre, q, p);
    }
}

std::shared_ptr<engine::Mesh> BodyMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Recorder";
    ShapeBuilder::Lathe(*mesh, Profile(), AROUND, WoodColor);
    AddBeak(*mesh);
    AddWindowAndBore(*mesh);
    return mesh;
}

engine::SceneObject* MeshObject(const std::string& name, engine::SceneObject* parent,
                                std::shared_ptr<engine::Mesh> mesh) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    mesh->name = name;
    object->AddComponent<engine::MeshRenderer>()->mesh = std::move(mesh);
    return object;
}

bool IsDouble(int number) {
    return number == 6 || number == 7;
}

/// The holes' shapes round their centre: one disc, or for a double hole a larger disc on the
/// -x side and a smaller one on the +x side.
void HoleDiscs(engine::Mesh& mesh, int number, float grow, float lift, glm::vec4 color,
               bool largerOnly = false, float from = 0.0f, float to = 2.0f * PI) {
    const glm::vec2 place = RecorderModel::HolePlace(number);
    const float radius = RecorderModel::RadiusAt(place.x);
    const float size = number == 0 ? 0.034f : (number <= 3 ? 0.031f : 0.029f);
    if (!IsDouble(number)) {
        ShapeBuilder::CylinderDisc(mesh, radius, place.y, place.x, size + grow, lift, color, from,
                                   to);
        return;
    }
    const float turn = RecorderModel::DOUBLE_OFFSET / radius;
    ShapeBuilder::CylinderDisc(mesh, radius, place.y - turn, place.x, 0.021f + grow, lift, color);
    if (!largerOnly) {
        ShapeBuilder::CylinderDisc(mesh, radius, place.y + turn, place.x, 0.016f + grow, lift,
                                   color);
    }
}

/// A digit in seven strokes (a at the top, then clockwise, g across the middle), lying on the
/// body round `angle` at height `y`.
using Polyline = std::vector<glm::vec2>;

/// Points on an ellipse about `centre` from `from` to `to` degrees (counter-clockwise when `to`
/// is larger), in the digit's box.
Polyline Arc(glm::vec2 centre, glm::vec2 radii, float from, float to) {
    constexpr int STEPS_PER_TURN = 20;
    const int steps = std::max(2, static_cast<int>(std::abs(to - from) / 360.0f * STEPS_PER_TURN));
    Polyline points;
    for (int i = 0; i <= steps; ++i) {
        const float degrees =
            from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float radians = degrees * 3.14159265f / 180.0f;
        points.push_back(centre + radii * glm::vec2(std::cos(radians), std::sin(radians)));
    }
    return points;
}

Polyline Joined(Polyline first, const Polyline& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// The strokes of a plain digit in a box from (0, 0) to (1, 1), y up: an oval 0, a 1 with its
/// flag, round bellies on 2, 3, 5, 6, 8 and 9, so that none reads as a letter or a box.
std::vector<Polyline> DigitStrokes(int digit) {
    switch (digit) {
        case 0:
            return {Arc({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f, 360.0f)};
        case 1:
            return {{{0.18f, 0.76f}, {0.58f, 1.0f}, {0.58f, 0.0f}}};
        case 2:
            return {Joined(Arc({0.5f, 0.7f}, {0.45f, 0.3f}, 160.0f, -35.0f),
                           {{0.02f, 0.0f}, {0.98f, 0.0f}})};
        case 3:
            return {Joined(Arc({0.5f, 0.76f}, {0.4f, 0.24f}, 150.0f, -90.0f),
                           Arc({0.5f, 0.27f}, {0.47f, 0.27f}, 90.0f, -150.0f))};
        case 4:
            return {{{0.72f, 0.0f}, {0.72f, 1.0f}, {0.02f, 0.3f}, {0.98f, 0.3f}}};
        case 5:
            return {Joined({{0.9f, 1.0f}, {0.16f, 1.0f}, {0.1f, 0.56f}},
                           Arc({0.5f, 0.32f}, {0.45f, 0.32f}, 140.0f, -150.0f))};
        case 6:
            return {Arc({0.5f, 0.32f}, {0.45f, 0.32f}, 0.0f, 360.0f),
                    Arc({0.95f, 0.32f}, {0.9f, 0.68f}, 180.0f, 100.0f)};
        case 7:
            return {{{0.02f, 1.0f}, {0.98f, 1.0f}, {0.35f, 0.0f}}};
        case 8:
            return {Arc({0.5f, 0.76f}, {0.38f, 0.24f}, 0.0f, 360.0f),
                    Arc({0.5f, 0.27f}, {0.47f, 0.27f}, 0.0f, 360.0f)};
        default:
            return {Arc({0.5f, 0.68f}, {0.45f, 0.32f}, 0.0f, 360.0f),
                    Arc({0.05f, 0.68f}, {0.9f, 0.68f}, 0.0f, -80.0f)};
    }
}

void AddDigit(engine::Mesh& mesh, int digit, float angle, float y) {
    constexpr glm::vec2 SIZE{0.040f, 0.078f};
    constexpr float HALF_STROKE = 0.0042f;
    // On the widest part of the body under the digit, so that no stroke sinks into it where the
    // body flares.
    float radius = 0.0f;
    for (float step = -0.5f; step <= 0.5f; step += 0.25f) {
        radius = std::max(radius, RecorderModel::RadiusAt(y + step * SIZE.y));
    }
    for (const Polyline& line : DigitStrokes(digit)) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            ShapeBuilder::CylinderStroke(mesh, radius, angle, y, (line[i - 1] - 0.5f) * SIZE,
                                         (line[i] - 0.5f) * SIZE, HALF_STROKE, 0.003f,
                                         Palette::DEEP);
        }
    }
}

}  // namespace

engine::SceneObject* RecorderModel::BuildHoleNumbers(engine::SceneObject& parent) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int number = 0; number < HOLE_COUNT; ++number) {
        const glm::vec2 place = HolePlace(number);
        // Beside the hole, on the side away from the hands' knuckles for the upper hand.
        const float offset = (IsDouble(number) ? 0.078f : 0.07f) / RadiusAt(place.x);
        AddDigit(*mesh, number, place.y + offset, place.x);
    }
    return MeshObject("HoleNumbers", &parent, mesh);
}

float RecorderModel::RadiusAt(float y) {
    const auto& profile = Profile();
    if (y >= profile.front().y) {
        return profile.front().x;
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 upper = profile[i];
        const glm::vec2 lower = profile[i + 1];
        if (y <= upper.y && y >= lower.y) {
            const float t = (upper.y - y) / std::max(upper.y - lower.y, 1e-6f);
            return glm::mix(upper.x, lower.x, t);
        }
    }
    return profile.back().x;
}

glm::vec2 RecorderModel::HolePlace(int number) {
    // Heights of a soprano's holes; hole 7 on the foot is turned towards the little finger.
    static constexpr std::array<glm::vec2, HOLE_COUNT> PLACES = {{
        {0.245f, PI},
        {0.185f, 0.0f},
        {-0.035f, 0.0f},
        {-0.255f, 0.0f},
        {-0.525f, 0.0f},
        {-0.735f, 0.0f},
        {-0.935f, 0.0f},
        {-1.265f, -0.33f},
    }};
    return PLACES.at(static_cast<std::size_t>(number));
}

RecorderModel::Model RecorderModel::Build(engine::SceneObject& parent) {
    Model model;
    model.root = MeshObject("Recorder", &parent, BodyMesh());
    for (int number = 0; number < HOLE_COUNT; ++number) {
        model.holes.push_back(BuildHole(*model.root, number));
        const glm::vec2 place = HolePlace(number);
        const float radius = RadiusAt(place.x);
        Spot& spot = model.spots[number];
        spot.normal = {std::sin(place.y), 0.0f, std::cos(place.y)};
        spot.point = glm::vec3(0.0f, place.x, 0.0f) + spot.normal * radius;
        spot.around = {std::cos(place.y), 0.0f, -std::sin(place.y)};
        spot.radius = number == 0 ? 0.034f : 0.031f;
        spot.isDouble = IsDouble(number);
    }
    model.holeNumbers = BuildHoleNumbers(*model.root);
    return model;
}

engine::SceneObject* RecorderModel::BuildHole(engine::SceneObject& parent, int number) {
    engine::SceneObject* hole =
        engine::SceneObject::Create("Hole" + std::to_string(number), &parent);

    auto ring = std::make_shared<engine::Mesh>();
    HoleDiscs(*ring, number, 0.006f, 0.0008f, WOOD_RING);
    HoleDiscs(*ring, number, 0.0f, 0.0016f, BORE);
    MeshObject("Ring", hole, ring);

    engine::SceneObject* cover = engine::SceneObject::Create("Cover", hole);
    auto half = std::make_shared<engine::Mesh>();
    if (IsDouble(number)) {
        HoleDiscs(*half, number, 0.006f, 0.0030f, Palette::ACCENT, true);
    } else {
        // The lower half: a pinched thumb leaves the top of its hole open.
        HoleDiscs(*half, number, 0.006f, 0.0030f, Palette::ACCENT, false, PI, 2.0f * PI);
    }
    MeshObject("HalfCover", cover, half)->SetActive(false);
    auto full = std::make_shared<engine::Mesh>();
    HoleDiscs(*full, number, 0.006f, 0.0030f, Palette::ACCENT);
    MeshObject("FullCover", cover, full);
    cover->SetActive(false);
    return hole;
}

}  // namespace scenes
