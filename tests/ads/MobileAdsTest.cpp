#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogCapture.h"
#include "packages/ads/MobileAds.h"
#include "packages/ads/OfflineTransport.h"
#include "tests/ads/ScriptedTransport.h"

namespace {

class MobileAdsTest : public ::testing::Test {
protected:
    void SetUp() override { ads::MobileAds::Reset(); }
    void TearDown() override { ads::MobileAds::Reset(); }

    engine::LogCapture log;
};

TEST_F(MobileAdsTest, CompletionComesOnTheSdkThreadAndHandedWorkWaitsForTheMainThread) {
    std::thread::id callbackThread;
    std::thread::id workThread;
    ads::InitializationStatus reported;
    ads::MobileAds::Initialize([&](const ads::InitializationStatus& status) {
        callbackThread = std::this_thread::get_id();
        reported = status;
        ads::MobileAds::MainThread().ExecuteInUpdate(
            [&] { workThread = std::this_thread::get_id(); });
    });
    ads::MobileAds::WaitForInitialization();

    EXPECT_NE(callbackThread, std::thread::id());
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(workThread, std::thread::id()) << "not before the main thread's update";
    EXPECT_EQ(ads::MobileAds::MainThread().RunPending(), 1);
    EXPECT_EQ(workThread, std::this_thread::get_id());

    ASSERT_EQ(reported.adapters.count(ads::OfflineTransport::ADAPTER_NAME), 1u);
    EXPECT_EQ(reported.adapters.at(ads::OfflineTransport::ADAPTER_NAME).state,
              ads::InitializationStatus::AdapterStatus::State::NotReady);
}

TEST_F(MobileAdsTest, TheTransportIsGivenTheBuildsApplicationIdentifier) {
    auto transport = std::make_shared<ScriptedTransport>();
    ads::MobileAds::SetTransport(transport);
    ads::MobileAds::Initialize(nullptr);
    ads::MobileAds::WaitForInitialization();
    EXPECT_EQ(transport->receivedApplicationId, ads::MobileAds::ApplicationId());
    EXPECT_FALSE(ads::MobileAds::ApplicationId().empty());
}

TEST_F(MobileAdsTest, AFailingCompletionIsLoggedInsteadOfEndingTheProgram) {
    ads::MobileAds::Initialize(
        [](const ads::InitializationStatus&) { throw std::runtime_error("adapter broke"); });
    ads::MobileAds::WaitForInitialization();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "adapter broke"), 1);
}

TEST_F(MobileAdsTest, ExecutorRunsInOrderAndLaterWorkWaitsForTheNextRun) {
    ads::MainThreadExecutor executor;
    std::vector<std::string> ran;
    std::thread([&] {
        executor.ExecuteInUpdate([&] { ran.push_back("first"); });
        executor.ExecuteInUpdate([] { throw std::runtime_error("bad action"); });
        executor.ExecuteInUpdate([&] {
            ran.push_back("second");
            executor.ExecuteInUpdate([&] { ran.push_back("queued while running"); });
        });
    }).join();

    EXPECT_EQ(executor.RunPending(), 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "bad action"), 1);
    EXPECT_EQ(executor.PendingCount(), 1u);
    executor.RunPending();
    EXPECT_EQ(ran.back(), "queued while running");
}

}  // namespace
