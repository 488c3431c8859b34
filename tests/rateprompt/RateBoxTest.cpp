#include "packages/rateprompt/RateBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/SceneObject.h"
#include "packages/rateprompt/RateBoxPrompt.h"
#include "tests/rateprompt/PromptFixture.h"

namespace rateprompt::test {
namespace {

using engine::LogLevel;

class RateBoxTest : public PromptFixture {
protected:
    void SetUp() override {
        PromptFixture::SetUp();
        box = engine::SceneObject::Create("RateBox")->AddComponent<RateBox>();
    }

    RateBox* box = nullptr;
};

TEST_F(RateBoxTest, FindReturnsTheActiveComponent) {
    EXPECT_EQ(RateBox::Find(), box);
    box->GetSceneObject().SetActive(false);
    EXPECT_EQ(RateBox::Find(), nullptr);
}

TEST_F(RateBoxTest, SetTextsReplacesAllFiveInOrder) {
    box->SetTexts("T", "M", "R", "P", "X");
    const RateBoxTexts texts = box->BuildSettings().texts;
    EXPECT_EQ(texts.title, "T");
    EXPECT_EQ(texts.message, "M");
    EXPECT_EQ(texts.rateButton, "R");
    EXPECT_EQ(texts.postponeButton, "P");
    EXPECT_EQ(texts.rejectButton, "X");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RateBoxTest, MissingPhraseKeepsTheSceneText) {
    box->title = "Scene title";
    box->rejectButton = "Scene reject";
    box->SetTexts(std::nullopt, "M", "R", "P", std::string());
    EXPECT_EQ(box->title, "Scene title");
    EXPECT_EQ(box->message, "M");
    EXPECT_EQ(box->rejectButton, "Scene reject");
    EXPECT_EQ(log.Count(LogLevel::Error, "RateBox: no title text given; keeping 'Scene title'"), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "RateBox: no reject button text given; keeping 'Scene reject'"),
        1);
}

TEST_F(RateBoxTest, EmptySceneTextFallsBackToThePackagesEnglish) {
    box->postponeButton.clear();
    EXPECT_EQ(box->BuildSettings().texts.postponeButton, RateBox::DefaultTexts().postponeButton);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "the postpone button text is empty"), 1);
}

TEST_F(RateBoxTest, HoursBecomeWholeSecondsRoundedUp) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {0.0, 0},
        {1.0, 3600},
        {48.0, 172800},
        {0.1, 360},
        {0.7, 2520},
        {1.0 / 3.0, 1200},
        {0.0001, 1},
        {1e-12, 1},
        {1.5 / 3600.0, 2},
        {-2.0, 0},
        {nan, 0},
        {infinity, 3162240000},
        {1e300, 3162240000},
    };
    for (const auto& [hours, seconds] : cases) {
        EXPECT_EQ(RateBox::HoursToSeconds(hours), seconds) << hours;
    }
}

TEST_F(RateBoxTest, SettingsCarryTheSceneConfiguration) {
    box->minSessions = 4;
    box->minCustomEvents = -3;
    box->delayAfterInstallHours = 0.5;
    box->delayAfterLaunchHours = 0.25;
    box->postponeCooldownHours = 12.0;
    box->requiresInternet = false;
    box->androidPackageId = "org.example.app";
    box->usePlatformDialog = true;
    box->debugLogDecisions = true;
    const RateBoxSettings settings = box->BuildSettings();
    EXPECT_EQ(settings.conditions.minSessions, 4);
    EXPECT_EQ(settings.conditions.minCustomEvents, 0);
    EXPECT_EQ(settings.conditions.delayAfterInstallSeconds, 1800);
    EXPECT_EQ(settings.conditions.delayAfterLaunchSeconds, 900);
    EXPECT_EQ(settings.conditions.postponeCooldownSeconds, 43200);
    EXPECT_FALSE(settings.conditions.requiresInternet);
    // The tests run without a platform: the web page of the Android store.
    EXPECT_EQ(settings.storeLink, "https://play.google.com/store/apps/details?id=org.example.app");
    EXPECT_TRUE(settings.usePlatformDialog);
    EXPECT_TRUE(settings.debug.logDecisions);
    EXPECT_FALSE(settings.debug.alwaysShow);
    EXPECT_FALSE(settings.customDialog);
}

TEST_F(RateBoxTest, MalformedStoreIdentifiersGiveNoLink) {
    box->androidPackageId = "org.example.app\" onclick=\"x";
    box->iosAppId = "12ab";
    EXPECT_EQ(box->BuildSettings().storeLink, "");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "is not an Android package id"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "is not an iOS app id"), 1);
}

TEST_F(RateBoxTest, CustomDialogMustCarryARateDialog) {
    RateDialog* dialog = MakeDialog();
    box->customDialog = &dialog->GetSceneObject();
    EXPECT_EQ(box->BuildSettings().customDialog.Get(), dialog);

    box->customDialog = engine::SceneObject::Create("Plain");
    EXPECT_FALSE(box->BuildSettings().customDialog);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'Plain' has no RateDialog"), 1);
}

TEST_F(RateBoxTest, InitHandsTheSettingsToThePrompt) {
    auto prompt = NewPrompt();
    box->SetTexts("Localised", "M", "R", "P", "X");
    box->minSessions = 2;
    box->Init(*prompt);
    ASSERT_TRUE(prompt->IsInitialized());
    EXPECT_EQ(prompt->Settings().texts.title, "Localised");
    EXPECT_EQ(prompt->Check(), RateBlock::TooFewSessions);
}

}  // namespace
}  // namespace rateprompt::test
