#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "packages/ads/MobileAds.h"
#include "services/AdsManager.h"
#include "tests/ads/ScriptedTransport.h"
#include "tests/utility/FrameFixture.h"

/// Reaches the manager's private banner request, which the SDK's callback alone makes.
struct AdsManagerTestAccess {
    static void RequestBanner(AdsManager& manager) { manager.RequestBanner(); }
    static const ads::BannerView* Banner(const AdsManager& manager) {
        return manager.bannerView.get();
    }
};

namespace {

int ObjectCount() {
    int count = 0;
    engine::SceneManager::ForEachObject([&count](engine::SceneObject&) { ++count; });
    return count;
}

class AdsManagerTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ads::MobileAds::Reset();
        liveBefore = ads::BannerView::LiveCount();
    }
    void TearDown() override {
        FrameFixture::TearDown();
        ads::MobileAds::Reset();
    }

    AdsManager* Place() {
        manager = engine::SceneObject::Create("AdsManager")->AddComponent<AdsManager>();
        return manager;
    }
    const ads::BannerView* Banner() const { return AdsManagerTestAccess::Banner(*manager); }
    int LiveBanners() const { return ads::BannerView::LiveCount() - liveBefore; }

    AdsManager* manager = nullptr;
    int liveBefore = 0;
};

TEST_F(AdsManagerTest, TheBannerWaitsForTheSdkThenComesOnTheMainThread) {
    auto transport = std::make_shared<ScriptedTransport>();
    transport->Hold();
    ads::MobileAds::SetTransport(transport);
    Place();
    Frames(3);  // started; the SDK is still initialising
    EXPECT_EQ(Banner(), nullptr);

    transport->Release();
    ads::MobileAds::WaitForInitialization();
    EXPECT_NE(transport->initThread, std::this_thread::get_id());
    EXPECT_EQ(Banner(), nullptr) << "handed to the main thread, not made on the SDK's";
    EXPECT_EQ(ads::MobileAds::MainThread().PendingCount(), 1u);

    Frame();
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->AdUnitId(), FINGERHOLE_ADS_ANDROID_BANNER_ID);
    EXPECT_EQ(Banner()->Size(), ads::AdSize::SmartBanner);
    EXPECT_EQ(Banner()->Position(), ads::AdPosition::BottomRight);
    EXPECT_EQ(Banner()->OnAdOpening.HandlerCount(), 1);
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_TRUE(transport->calls[0].request.Keywords().empty());
    EXPECT_TRUE(transport->calls[0].request.Extras().empty());
    EXPECT_EQ(LiveBanners(), 1);

    nlohmann::json dump;
    manager->DumpFields(dump);
    EXPECT_EQ(dump["banner"]["adUnitId"], FINGERHOLE_ADS_ANDROID_BANNER_ID);
}

TEST_F(AdsManagerTest, WithoutANetworkTheBannerStaysEmptyAndNothingElseChanges) {
    Place();
    Frame();
    const int objects = ObjectCount();
    ads::MobileAds::WaitForInitialization();
    Frames(10);

    ASSERT_NE(Banner(), nullptr);
    EXPECT_FALSE(Banner()->IsShowingAd());
    EXPECT_FALSE(Banner()->IsLoading());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(ads::MobileAds::MainThread().PendingCount(), 0u);
}

TEST_F(AdsManagerTest, ASecondRequestReplacesTheBanner) {
    auto transport = std::make_shared<ScriptedTransport>();
    ads::MobileAds::SetTransport(transport);
    Place();
    Frame();
    ads::MobileAds::WaitForInitialization();
    Frame();
    const ads::BannerView* first = Banner();
    ASSERT_NE(first, nullptr);

    AdsManagerTestAccess::RequestBanner(*manager);
    EXPECT_EQ(LiveBanners(), 1);
    ASSERT_EQ(transport->calls.size(), 2u);
    transport->Answer(0, ads::AdLoadResult::Filled());  // for the replaced banner
    Frame();
    EXPECT_FALSE(Banner()->IsShowingAd());
    transport->Answer(1, ads::AdLoadResult::Filled());
    Frame();
    EXPECT_TRUE(Banner()->IsShowingAd());
    EXPECT_EQ(LiveBanners(), 1);
}

TEST_F(AdsManagerTest, AManagerGoneBeforeTheSdkAnswersGetsNoBanner) {
    auto transport = std::make_shared<ScriptedTransport>();
    transport->Hold();
    ads::MobileAds::SetTransport(transport);
    Place();
    Frame();
    engine::SceneObject::Destroy(&manager->GetSceneObject());
    Frame();

    transport->Release();
    ads::MobileAds::WaitForInitialization();
    ads::MobileAds::MainThread().RunPending();
    EXPECT_EQ(LiveBanners(), 0);
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(AdsManagerTest, ItsBannerGoesWithIt) {
    Place();
    Frame();
    ads::MobileAds::WaitForInitialization();
    Frame();
    ASSERT_EQ(LiveBanners(), 1);
    engine::SceneObject::Destroy(&manager->GetSceneObject());
    Frame();
    EXPECT_EQ(LiveBanners(), 0);
}

}  // namespace
