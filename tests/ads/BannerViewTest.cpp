#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/BannerView.h"
#include "packages/ads/MobileAds.h"
#include "packages/ads/OfflineTransport.h"
#include "tests/ads/ScriptedTransport.h"

namespace {

// What a banner reported, in order.
struct Journal {
    std::vector<std::string> events;

    void Watch(ads::BannerView& banner) {
        banner.OnAdLoaded.Subscribe([this](const ads::BannerView&, const ads::AdEventArgs&) {
            events.push_back("loaded");
        });
        banner.OnAdFailedToLoad.Subscribe(
            [this](const ads::BannerView&, const ads::AdEventArgs& args) {
                events.push_back("failed: " + args.message);
            });
        banner.OnAdOpening.Subscribe([this](const ads::BannerView&, const ads::AdEventArgs&) {
            events.push_back("opening");
        });
    }
};

class BannerViewTest : public ::testing::Test {
protected:
    void SetUp() override { ads::MobileAds::Reset(); }
    void TearDown() override { ads::MobileAds::Reset(); }

    static void MainThreadUpdate() { ads::MobileAds::MainThread().RunPending(); }
    static ads::AdRequest Request() { return ads::AdRequest::Builder().Build(); }

    Journal journal;
};

TEST_F(BannerViewTest, OfflineLoadEndsWithoutAnAdOnTheMainThread) {
    ads::BannerView banner("unit", ads::AdSize::SmartBanner, ads::AdPosition::Bottom);
    journal.Watch(banner);
    banner.LoadAd(Request());
    EXPECT_TRUE(banner.IsLoading());
    EXPECT_TRUE(journal.events.empty()) << "answers wait for the main thread's update";

    MainThreadUpdate();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"failed: no fill / no network"}));
    EXPECT_FALSE(banner.IsLoading());
    EXPECT_FALSE(banner.IsShowingAd());
    banner.Tap();
    EXPECT_EQ(journal.events.size(), 1u) << "nothing to open";
}

TEST_F(BannerViewTest, AFilledLoadShowsAnAdThatATapOpens) {
    auto transport = std::make_shared<ScriptedTransport>();
    ads::MobileAds::SetTransport(transport);
    ads::BannerView banner("unit-7", ads::AdSize::SmartBanner, ads::AdPosition::BottomRight);
    journal.Watch(banner);
    banner.LoadAd(ads::AdRequest::Builder().AddKeyword("music").Build());
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(transport->calls[0].adUnitId, "unit-7");
    EXPECT_EQ(transport->calls[0].request.Keywords(), std::vector<std::string>{"music"});

    transport->Answer(0, ads::AdLoadResult::Filled());
    EXPECT_FALSE(banner.IsShowingAd());
    MainThreadUpdate();
    EXPECT_TRUE(banner.IsShowingAd());
    banner.Tap();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening"}));
}

TEST_F(BannerViewTest, AnswersAfterDestroyOrANewerLoadAreDropped) {
    auto transport = std::make_shared<ScriptedTransport>();
    ads::MobileAds::SetTransport(transport);
    const int before = ads::BannerView::LiveCount();

    ads::BannerView kept("unit", ads::AdSize::SmartBanner, ads::AdPosition::Bottom);
    journal.Watch(kept);
    kept.LoadAd(Request());
    kept.LoadAd(Request());
    auto destroyed =
        std::make_unique<ads::BannerView>("unit", ads::AdSize::Banner, ads::AdPosition::Top);
    journal.Watch(*destroyed);
    destroyed->LoadAd(Request());
    auto freed =
        std::make_unique<ads::BannerView>("unit", ads::AdSize::Banner, ads::AdPosition::Top);
    freed->LoadAd(Request());
    EXPECT_EQ(ads::BannerView::LiveCount(), before + 3);

    destroyed->Destroy();
    freed.reset();
    EXPECT_EQ(ads::BannerView::LiveCount(), before + 1);
    for (std::size_t call = 0; call < 4; ++call) {
        transport->Answer(
            call, call == 0 ? ads::AdLoadResult::Filled() : ads::AdLoadResult::Failed("later"));
    }
    MainThreadUpdate();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"failed: later"}))
        << "only the newer load of the kept banner counts";
    EXPECT_FALSE(kept.IsShowingAd());
    destroyed->LoadAd(Request());
    EXPECT_EQ(transport->calls.size(), 4u) << "a destroyed banner loads nothing";
}

TEST_F(BannerViewTest, StandsWhereItsPositionAndSizeSay) {
    struct Case {
        ads::AdSize size;
        ads::AdPosition position;
        float screenWidth, screenHeight;
        ads::AdFrame frame;
    };
    const Case cases[] = {
        {ads::AdSize::SmartBanner, ads::AdPosition::BottomRight, 360, 640, {0, 590, 360, 50}},
        {ads::AdSize::SmartBanner, ads::AdPosition::Bottom, 400, 400, {0, 368, 400, 32}},
        {ads::AdSize::SmartBanner, ads::AdPosition::Bottom, 360, 720, {0, 670, 360, 50}},
        {ads::AdSize::SmartBanner, ads::AdPosition::Bottom, 360, 780, {0, 690, 360, 90}},
        {ads::AdSize::Banner, ads::AdPosition::BottomRight, 360, 640, {40, 590, 320, 50}},
        {ads::AdSize::Banner, ads::AdPosition::Top, 360, 640, {20, 0, 320, 50}},
        {ads::AdSize::Banner, ads::AdPosition::Center, 360, 640, {20, 295, 320, 50}},
    };
    for (const Case& given : cases) {
        const ads::BannerView banner("unit", given.size, given.position);
        const ads::AdFrame frame = banner.FrameOn(given.screenWidth, given.screenHeight);
        EXPECT_EQ(frame.x, given.frame.x);
        EXPECT_EQ(frame.y, given.frame.y);
        EXPECT_EQ(frame.width, given.frame.width);
        EXPECT_EQ(frame.height, given.frame.height) << given.screenHeight;
    }
}

}  // namespace
