// The generated hands: a pose per hole string, every finger where its fingering puts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "catalogue/HoleString.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderView.h"
#include "scenes/HandPoser.h"
#include "scenes/HandsModel.h"
#include "scenes/RecorderModel.h"
#include "scenes/RigidMeshComposer.h"
#include "scenes/ShapeBuilder.h"
#include "tests/engine/EngineFixture.h"

namespace {

using scenes::HandPoser;
using scenes::HandsModel;
using scenes::RecorderModel;

class HandPoseTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::SceneObject::Create("Instrument");
        recorder = RecorderModel::Build(*root);
        rig = engine::SceneObject::Create("HandsRig", root);
        animator = rig->AddComponent<engine::Animator>();
        hands = HandsModel::Build(*rig, recorder);
    }

    /// Where the chain's pad is now, in the recorder's space.
    static glm::vec3 PadOf(const HandsModel::Chain& chain) {
        return glm::vec3(chain.joints[HandsModel::JOINTS - 1]->WorldMatrix() *
                         glm::vec4(chain.pad, 1.0f));
    }

    /// Poses the hands for `holeString` at once.
    void Pose(const std::string& holeString) {
        HandPoser poser(hands.chains, recorder);
        auto state = poser.StateFor(holeString);
        ASSERT_TRUE(state);
        state->easeSeconds = 0.0f;
        const int layer = animator->LayerCount() ? 0 : animator->AddLayer("Fingering");
        animator->AddState(layer, *state);
        ASSERT_TRUE(animator->Play(state->name));
    }

    /// The share of hole n's opening a viewer straight in front of it sees past the hands, as
    /// the hands stand now: the opening is drawn in a flat colour just above the body, the hands
    /// unlit, and the picture's pixels of that colour counted against a picture without hands.
    float ShownShare(int n, glm::vec3 from) {
        constexpr int SIZE = 160;
        constexpr float HALF_SIZE = 0.08f;
        const RecorderModel::Spot& spot = recorder.spots[n];
        const glm::vec2 place = RecorderModel::HolePlace(n);
        auto opening = std::make_shared<engine::Mesh>();
        const float radius = RecorderModel::RadiusAt(place.x);
        const float turn = spot.isDouble ? RecorderModel::DOUBLE_OFFSET / radius : 0.0f;
        for (float offset :
             spot.isDouble ? std::vector<float>{-turn, turn} : std::vector<float>{0.0f}) {
            scenes::ShapeBuilder::CylinderDisc(*opening, radius, place.y + offset, place.x,
                                               spot.isDouble ? 0.018f : spot.radius, 0.0015f,
                                               OPENING);
        }
        rig->GetComponentInChildren<scenes::RigidMeshComposer>()->Compose();
        engine::RenderView view;
        view.rect = {0, 0, SIZE, SIZE};
        view.background = {1.0f, 1.0f, 1.0f, 1.0f};
        const glm::vec3 eye = spot.point + glm::normalize(from) * 2.0f;
        view.viewProjection = glm::ortho(-HALF_SIZE, HALF_SIZE, -HALF_SIZE, HALF_SIZE, 0.5f, 4.0f) *
                              glm::lookAt(eye, spot.point, glm::vec3(0.0f, 1.0f, 0.0f));
        view.eye = eye;
        view.forward = -glm::normalize(from);
        view.orthographic = true;
        view.light.color = glm::vec3(0.0f);
        view.light.ambient = glm::vec3(1.0f);
        view.light.specular = 0.0f;
        const auto count = [&](bool withHands) {
            view.items = {{opening}};
            if (withHands) {
                view.items.push_back({hands.renderer->mesh, rig->GetTransform().WorldMatrix()});
            }
            std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
            engine::PixelTarget target{pixels.data(), SIZE * 4, SIZE, SIZE};
            engine::Rasterizer(0).Draw(view, target);
            int shown = 0;
            for (std::size_t at = 0; at < pixels.size(); at += 4) {
                shown += pixels[at] == 0 && pixels[at + 1] == 255 && pixels[at + 2] == 0 ? 1 : 0;
            }
            return shown;
        };
        return static_cast<float>(count(true)) / static_cast<float>(std::max(count(false), 1));
    }

    static constexpr glm::vec4 OPENING{0.0f, 1.0f, 0.0f, 1.0f};
    engine::SceneObject* root = nullptr;
    engine::SceneObject* rig = nullptr;
    engine::Animator* animator = nullptr;
    RecorderModel::Model recorder;
    HandsModel::Hands hands;
};

TEST_F(HandPoseTest, EveryFingerReachesWhereItsCoverPutsIt) {
    const HandPoser poser(hands.chains, recorder);
    for (const char* holeString : {"0 1 2 3 4 5 6 7", "", "0h 1 2 4 5 6h 7h", "1 3 5 7"}) {
        SCOPED_TRACE(holeString);
        Pose(holeString);
        std::vector<HandPoser::Cover> covers(RecorderModel::HOLE_COUNT, HandPoser::Cover::Open);
        for (const HoleString::Hole& hole : HoleString::Parse(holeString)) {
            covers[hole.number] = hole.half ? HandPoser::Cover::Half : HandPoser::Cover::Closed;
        }
        for (const HandsModel::Chain& chain : hands.chains) {
            SCOPED_TRACE(chain.name);
            const auto cover = chain.hole >= 0 ? covers[chain.hole] : HandPoser::Cover::Open;
            EXPECT_LT(glm::distance(PadOf(chain), poser.Target(chain, cover)), 0.01f);
        }
    }
}

TEST_F(HandPoseTest, EveryTriangleOfTheHandsFacesOutwards) {
    // A triangle wound inwards is culled: the body shows through a hole in the hand.
    const auto* composer = rig->GetComponentInChildren<scenes::RigidMeshComposer>();
    for (std::size_t piece = 0; piece < composer->pieces.size(); ++piece) {
        const engine::Mesh& mesh = *composer->pieces[piece].mesh;
        int inwards = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                              mesh.positions[c] - mesh.positions[a]);
            const glm::vec3 smooth = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
            inwards += glm::dot(face, smooth) < 0.0f ? 1 : 0;
        }
        EXPECT_EQ(inwards, 0) << "piece " << piece;
    }
}

TEST_F(HandPoseTest, HolesShowOpenHalfOrHiddenAsTheirCoverSays) {
    struct Case {
        const char* holeString;
        int hole;
        float least;
        float most;
    };
    // A finger on its hole hides most of it (the rounded tip leaves a rim of the far side);
    // a pinched thumb and a finger rolled off a double hole leave a good part of it open.
    const Case cases[] = {
        {"0 1 2 3 4 5 6 7", 0, 0.0f, 0.05f}, {"0 1 2 3 4 5 6 7", 1, 0.0f, 0.35f},
        {"0 1 2 3 4 5 6 7", 4, 0.0f, 0.35f}, {"0 1 2 3 4 5 6 7", 6, 0.0f, 0.05f},
        {"0h 1 2 4 5 6h 7h", 0, 0.3f, 0.8f}, {"0h 1 2 4 5 6h 7h", 6, 0.1f, 0.6f},
        {"0h 1 2 4 5 6h 7h", 7, 0.3f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.holeString + "' hole " + std::to_string(c.hole));
        Pose(c.holeString);
        // The thumb hole as the inset shows it, from behind and the right hand's side, past
        // the thumb's root.
        const glm::vec3 from =
            c.hole == 0 ? glm::vec3(-1.6f, 0.0f, -2.3f) : recorder.spots[c.hole].normal;
        const float shown = ShownShare(c.hole, from);
        EXPECT_GE(shown, c.least);
        EXPECT_LE(shown, c.most);
    }
}

}  // namespace
