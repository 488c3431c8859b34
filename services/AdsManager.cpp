#include "services/AdsManager.h"

#include <nlohmann/json.hpp>

#include "packages/ads/MobileAds.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

void AdsManager::Start() {
    std::weak_ptr<AdsManager> self = std::static_pointer_cast<AdsManager>(SharedFromThis());
    ads::MobileAds::Initialize([self](const ads::InitializationStatus& status) {
        HandleInitCompleteAction(self, status);
    });
}

void AdsManager::Update() {
    ads::MobileAds::MainThread().RunPending();
}

void AdsManager::OnDestroy() {
    bannerView.reset();
}

void AdsManager::HandleInitCompleteAction(std::weak_ptr<AdsManager> manager,
                                          const ads::InitializationStatus&) {
    ads::MobileAds::MainThread().ExecuteInUpdate([manager] {
        const std::shared_ptr<AdsManager> live = manager.lock();
        if (live && !live->IsDestroyed()) {
            live->RequestBanner();
        }
    });
}

void AdsManager::RequestBanner() {
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView = std::make_unique<ads::BannerView>(BannerUnitId(), ads::AdSize::SmartBanner,
                                                   ads::AdPosition::BottomRight);
    bannerView->OnAdOpening.Subscribe(
        [this](const ads::BannerView& sender, const ads::AdEventArgs& args) {
            HandleBannerAdOpened(sender, args);
        });
    bannerView->LoadAd(CreateAdRequest());
}

ads::AdRequest AdsManager::CreateAdRequest() {
    return ads::AdRequest::Builder().Build();
}

void AdsManager::HandleBannerAdOpened(const ads::BannerView&, const ads::AdEventArgs&) {}

const char* AdsManager::BannerUnitId() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return IOS_BUNNER_ID;
#else
    return ANDROID_BUNNER_ID;
#endif
}

void AdsManager::DumpFields(nlohmann::json& out) const {
    if (!bannerView) {
        out["banner"] = nullptr;
        return;
    }
    out["banner"] = {{"adUnitId", bannerView->AdUnitId()},
                     {"loading", bannerView->IsLoading()},
                     {"showingAd", bannerView->IsShowingAd()}};
}
