#include "packages/rateprompt/RateBoxPrompt.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "packages/rateprompt/RateBoxStatisticsFile.h"
#include "tests/rateprompt/PromptFixture.h"

namespace rateprompt::test {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class RateBoxPromptTest : public PromptFixture {
protected:
    // A prompt whose conditions are met, showing `dialog`.
    std::unique_ptr<RateBoxPrompt> ShownPrompt(RateDialog* dialog) {
        auto prompt = NewPrompt();
        RateBoxSettings settings = OpenSettings();
        settings.customDialog = dialog;
        prompt->Init(settings);
        EXPECT_TRUE(prompt->Show());
        EXPECT_TRUE(dialog->IsOpen());
        return prompt;
    }
};

TEST_F(RateBoxPromptTest, EachStartIsCountedOnceAndRemembered) {
    {
        auto prompt = NewPrompt();
        prompt->Init(OpenSettings());
        prompt->Init(OpenSettings());
        prompt->Show();
        EXPECT_EQ(prompt->Statistics().launchCount, 1);
    }
    now += DAY;
    auto second = NewPrompt();
    const RateBoxStatistics& stats = second->Statistics();
    EXPECT_EQ(stats.launchCount, 2);
    EXPECT_EQ(stats.firstLaunchTime, INSTALL_TIME);
    EXPECT_EQ(stats.lastLaunchTime, INSTALL_TIME + DAY);
    second->RegisterCustomEvent();
    EXPECT_EQ(NewPrompt()->Statistics().customEventCount, 1);
    // The app's own store is left alone: only its two indices live there.
    EXPECT_FALSE(fs::exists(engine::PlayerPrefs::File()));
}

TEST_F(RateBoxPromptTest, MemoryOnlyPreferencesWriteNoStatistics) {
    engine::PlayerPrefs::SetFile({});
    auto prompt = NewPrompt();
    prompt->Init(OpenSettings());
    prompt->RegisterCustomEvent();
    EXPECT_EQ(prompt->Statistics().launchCount, 1);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RateBoxPromptTest, DamagedStatisticsStartAfresh) {
    WriteStats("{\"rejected\": \"yes\"}");
    auto prompt = NewPrompt();
    EXPECT_EQ(prompt->Statistics().launchCount, 1);
    EXPECT_FALSE(prompt->Statistics().rejected);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "set aside as"), 1);
    EXPECT_EQ(NewPrompt()->Statistics().launchCount, 2);
}

TEST_F(RateBoxPromptTest, ClockTurnedBackDoesNotHoldThePromptOffForever) {
    {
        auto prompt = NewPrompt();
        prompt->Init(OpenSettings());
        prompt->Answer(RateAnswer::Postpone);
    }
    now = INSTALL_TIME - 30 * DAY;
    auto prompt = NewPrompt();
    EXPECT_EQ(prompt->Statistics().firstLaunchTime, now);
    EXPECT_EQ(prompt->Statistics().postponedAt, now);
}

TEST_F(RateBoxPromptTest, NothingIsShownWhileConditionsAreUnmet) {
    RateDialog* dialog = MakeDialog();
    auto prompt = NewPrompt();
    RateBoxSettings settings = OpenSettings();
    settings.conditions.minSessions = 3;
    settings.customDialog = dialog;
    prompt->Init(settings);
    const std::string before = ReadStats();

    EXPECT_FALSE(prompt->Show());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(ReadStats(), before);
    EXPECT_TRUE(log.Lines().empty());

    settings.debug.logDecisions = true;
    prompt->Init(settings);
    prompt->Show();
    EXPECT_EQ(log.Count(LogLevel::Info, "rate prompt: not shown (too few sessions)"), 1);
}

TEST_F(RateBoxPromptTest, ShowsOnTheStartThatMeetsTheConditions) {
    RateBoxSettings settings = OpenSettings();
    settings.conditions.minSessions = 2;
    settings.conditions.delayAfterInstallSeconds = DAY;
    for (int start = 1; start <= 2; ++start) {
        engine::SceneManager::Reset();
        RateDialog* dialog = MakeDialog();
        settings.customDialog = dialog;
        auto prompt = NewPrompt();
        prompt->Init(settings);
        EXPECT_EQ(prompt->ShouldShow(), start == 2) << "start " << start;
        EXPECT_EQ(prompt->Show(), start == 2) << "start " << start;
        EXPECT_EQ(dialog->IsOpen(), start == 2);
        EXPECT_EQ(prompt->IsShown(), start == 2);
        now += DAY;
    }
}

TEST_F(RateBoxPromptTest, RequiredInternetIsNeverThereOnThisBuild) {
    RateDialog* dialog = MakeDialog();
    auto prompt = NewPrompt();
    RateBoxSettings settings = OpenSettings();
    settings.conditions.requiresInternet = true;
    settings.customDialog = dialog;
    prompt->Init(settings);
    EXPECT_FALSE(prompt->Show());
    EXPECT_FALSE(prompt->Show());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "requires an internet connection"), 1);

    prompt->SetConnectionCheck([]() { return true; });
    EXPECT_TRUE(prompt->Show());
}

TEST_F(RateBoxPromptTest, ShowBeforeInitShowsNothing) {
    auto prompt = NewPrompt();
    EXPECT_FALSE(prompt->ShouldShow());
    EXPECT_FALSE(prompt->Show());
    EXPECT_FALSE(prompt->Show());
    EXPECT_EQ(log.Count(LogLevel::Warning, "rate prompt: Show before Init; nothing shown"), 1);
}

TEST_F(RateBoxPromptTest, RateOpensTheHttpsStorePageAndEndsThePrompt) {
    RateDialog* dialog = MakeDialog();
    auto prompt = ShownPrompt(dialog);
    prompt->Answer(RateAnswer::Rate);
    EXPECT_EQ(engine::Application::LastOpenedURL(), OpenSettings().storeLink);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(prompt->Show());

    now += 365 * DAY;
    auto later = NewPrompt();
    later->Init(OpenSettings());
    EXPECT_TRUE(later->Statistics().rated);
    EXPECT_EQ(later->Check(), RateBlock::Rated);
}

TEST_F(RateBoxPromptTest, RateNeverOpensAnythingButHttps) {
    for (const std::string link :
         {"", "http://play.google.com/store/apps/details?id=org.example.app", "javascript:alert(1)",
          "file:///etc/passwd", "market://details?id=org.example.app"}) {
        engine::Application::Reset();
        auto prompt = NewPrompt();
        RateBoxSettings settings = OpenSettings();
        settings.storeLink = link;
        prompt->Init(settings);
        log.Clear();
        prompt->Answer(RateAnswer::Rate);
        EXPECT_EQ(engine::Application::LastOpenedURL(), "") << link;
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no https store link"), 1) << link;
        EXPECT_TRUE(prompt->Statistics().rated);
        fs::remove(statsFile);
    }
}

TEST_F(RateBoxPromptTest, PostponeWaitsForTheCooldown) {
    RateBoxSettings settings = OpenSettings();
    settings.conditions.postponeCooldownSeconds = DAY;
    RateDialog* dialog = MakeDialog();
    settings.customDialog = dialog;
    auto prompt = NewPrompt();
    prompt->Init(settings);
    ASSERT_TRUE(prompt->Show());
    now += 100;
    prompt->Answer(RateAnswer::Postpone);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(prompt->Statistics().postponedAt, INSTALL_TIME + 100);

    now += DAY - 1;
    EXPECT_FALSE(prompt->Show());
    now += 1;
    EXPECT_TRUE(prompt->Show());
    EXPECT_EQ(engine::Application::LastOpenedURL(), "");
}

TEST_F(RateBoxPromptTest, RejectEndsThePromptForGood) {
    auto prompt = ShownPrompt(MakeDialog());
    prompt->Answer(RateAnswer::Reject);
    EXPECT_EQ(engine::Application::LastOpenedURL(), "");
    now += 3650 * DAY;
    auto later = NewPrompt();
    later->Init(OpenSettings());
    EXPECT_FALSE(later->Show());
    EXPECT_EQ(later->Check(), RateBlock::Rejected);
}

TEST_F(RateBoxPromptTest, DebugAlwaysShowIgnoresEveryCondition) {
    auto prompt = NewPrompt();
    RateBoxSettings settings = OpenSettings();
    settings.conditions.minSessions = 10;
    settings.customDialog = MakeDialog();
    settings.debug.alwaysShow = true;
    prompt->Init(settings);
    prompt->Answer(RateAnswer::Reject);
    EXPECT_TRUE(prompt->Show());
}

TEST_F(RateBoxPromptTest, ButtonsCarryTheAnswer) {
    const std::vector<std::pair<RateAnswer, std::string>> answers = {
        {RateAnswer::Rate, "Rate"},
        {RateAnswer::Postpone, "Postpone"},
        {RateAnswer::Reject, "Reject"}};
    for (const auto& [answer, buttonName] : answers) {
        engine::SceneManager::Reset();
        engine::Application::Reset();
        fs::remove(statsFile);
        RateDialog* dialog = MakeDialog();
        auto prompt = ShownPrompt(dialog);
        EXPECT_EQ(dialog->title->text, "Title");

        Tap(*dialog->GetSceneObject().FindChild(buttonName));
        EXPECT_FALSE(dialog->IsOpen()) << buttonName;
        const RateBoxStatistics& stats = prompt->Statistics();
        EXPECT_EQ(stats.rated, answer == RateAnswer::Rate) << buttonName;
        EXPECT_EQ(stats.postponedAt.has_value(), answer == RateAnswer::Postpone) << buttonName;
        EXPECT_EQ(stats.rejected, answer == RateAnswer::Reject) << buttonName;
        EXPECT_EQ(engine::Application::LastOpenedURL().empty(), answer != RateAnswer::Rate);
    }
}

TEST_F(RateBoxPromptTest, ReopenedDialogAnswersOnce) {
    RateDialog* dialog = MakeDialog();
    auto prompt = ShownPrompt(dialog);
    dialog->Close();
    ASSERT_TRUE(prompt->Show());
    // Wired twice, answered once: a second listener would have opened the store page.
    dialog->postponeButton->onClick.Invoke();
    EXPECT_EQ(dialog->postponeButton->onClick.ListenerCount(), 0);
    EXPECT_EQ(dialog->rateButton->onClick.ListenerCount(), 0);
    EXPECT_FALSE(prompt->Statistics().rated);
    EXPECT_TRUE(prompt->Statistics().postponedAt);
}

TEST_F(RateBoxPromptTest, ButtonOutlivingThePromptDoesNothing) {
    RateDialog* dialog = MakeDialog();
    auto prompt = ShownPrompt(dialog);
    prompt.reset();
    dialog->rejectButton->onClick.Invoke();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(NewPrompt()->Statistics().rejected);
}

TEST_F(RateBoxPromptTest, WithoutAUsableCustomDialogThePackageBuildsItsOwn) {
    RateDialog* incomplete = MakeDialog();
    incomplete->rejectButton = nullptr;
    for (RateDialog* custom : {static_cast<RateDialog*>(nullptr), incomplete}) {
        auto prompt = NewPrompt();
        RateBoxSettings settings = OpenSettings();
        settings.customDialog = custom;
        prompt->Init(settings);
        ASSERT_TRUE(prompt->Show());
        EXPECT_FALSE(incomplete->IsOpen());
        engine::SceneObject* own = engine::SceneObject::Find("RateDialog");
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->Parent()->Name(), "RateDialogCanvas");
        EXPECT_EQ(engine::SceneObject::Find("BtnRate")
                      ->FindChild("Label")
                      ->GetComponent<engine::Text>()
                      ->text,
                  "Rate");
        Tap(*engine::SceneObject::Find("BtnPostpone"));
        EXPECT_EQ(engine::SceneObject::Find("RateDialog"), nullptr);
        EXPECT_TRUE(prompt->Statistics().postponedAt);
        fs::remove(statsFile);
    }
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "lacks its buttons"), 1);
}

TEST_F(RateBoxPromptTest, PlatformReviewReplacesTheDialogWhereThereIsOne) {
    RateDialog* dialog = MakeDialog();
    RateBoxSettings settings = OpenSettings();
    settings.usePlatformDialog = true;
    settings.customDialog = dialog;

    auto without = NewPrompt();
    without->Init(settings);
    EXPECT_TRUE(without->Show());
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "has no review dialog of its own"), 1);
    dialog->Close();
    fs::remove(statsFile);

    int reviews = 0;
    auto with = NewPrompt();
    with->SetPlatformReview([&reviews]() { return ++reviews > 0; });
    with->Init(settings);
    EXPECT_TRUE(with->Show());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(reviews, 1);
    EXPECT_FALSE(with->Show());
}

TEST_F(RateBoxPromptTest, InstanceIsOneObject) {
    EXPECT_EQ(&RateBoxPrompt::Instance(), &RateBoxPrompt::Instance());
}

}  // namespace
}  // namespace rateprompt::test
