// The generated hands: a pose per hole string, every finger where its fingering puts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/HoleString.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/HandPoser.h"
#include "scenes/HandsModel.h"
#include "scenes/RecorderModel.h"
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

}  // namespace
