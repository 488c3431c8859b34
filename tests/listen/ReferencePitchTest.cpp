#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "listen/ListenPanelController.h"
#include "listen/ReferencePitch.h"

namespace listen {
namespace {

class ReferencePitchTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::SetFile(""); }
    void TearDown() override { engine::PlayerPrefs::SetFile(""); }
    engine::LogCapture log;
};

TEST_F(ReferencePitchTest, TheChoicesStepUpwardsAndWrapRound) {
    int hz = ReferencePitch::DEFAULT_HZ;
    std::vector<int> seen;
    for (size_t i = 0; i < ReferencePitch::CHOICES.size(); ++i) {
        hz = ReferencePitch::Next(hz);
        seen.push_back(hz);
    }
    EXPECT_EQ(seen, (std::vector<int>{442, 443, 415, 430, 440}));
    EXPECT_EQ(ReferencePitch::Next(500), ReferencePitch::DEFAULT_HZ);
}

TEST_F(ReferencePitchTest, TheStoredChoiceIsKeptAndAnythingElseFallsBackTo440) {
    EXPECT_EQ(ReferencePitch::Stored(), 440) << "nothing stored yet";
    EXPECT_TRUE(log.Lines().empty());
    ReferencePitch::Store(415);
    EXPECT_EQ(ReferencePitch::Stored(), 415);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ReferencePitch::PREFS_KEY), 415);

    engine::PlayerPrefs::SetInt(ReferencePitch::PREFS_KEY, 0);
    EXPECT_EQ(ReferencePitch::Stored(), 440);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "is not a reference pitch"), 1);
}

TEST(CentsTextTest, ShowsWholeCentsWithAPlusOrATrueMinus) {
    EXPECT_EQ(ListenPanelController::CentsText(12.4), "+12 \u00A2");
    EXPECT_EQ(ListenPanelController::CentsText(-3.0), "\u22123 \u00A2");
    EXPECT_EQ(ListenPanelController::CentsText(0.4), "0 \u00A2");
    EXPECT_EQ(ListenPanelController::CentsText(-0.4), "0 \u00A2");
    EXPECT_EQ(ListenPanelController::CentsText(-49.6), "\u221250 \u00A2");
}

}  // namespace
}  // namespace listen
