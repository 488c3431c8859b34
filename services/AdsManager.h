#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "packages/ads/AdRequest.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/InitializationStatus.h"

/// Shows one full-width advertising banner at the bottom of the screen: at scene start it
/// initialises the advertising SDK, and once the SDK reports it is ready it places the banner
/// and loads an ad into it. A failed load is not watched: the banner area simply stays empty.
/// Its Update runs the actions the SDK hands to the main thread.
class AdsManager : public engine::Component {
public:
    /// True while the banner shows an ad (the layout then keeps its strip free).
    bool IsBannerShown() const { return bannerView && bannerView->IsShowingAd(); }
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend struct AdsManagerTestAccess;

    static constexpr const char* ANDROID_BUNNER_ID = FINGERHOLE_ADS_ANDROID_BANNER_ID;
    static constexpr const char* IOS_BUNNER_ID = FINGERHOLE_ADS_IOS_BANNER_ID;

    std::unique_ptr<ads::BannerView> bannerView;

    /// Runs on the SDK's thread: it only hands RequestBanner to the main thread, where the
    /// manager is looked at again, since it may have gone in the meantime.
    static void HandleInitCompleteAction(std::weak_ptr<AdsManager> manager,
                                         const ads::InitializationStatus& status);
    /// Destroys the previous banner, so that at most one exists, then creates and loads one.
    void RequestBanner();
    static ads::AdRequest CreateAdRequest();
    void HandleBannerAdOpened(const ads::BannerView& sender, const ads::AdEventArgs& args);
    /// The unit identifier for the platform the app runs on.
    static const char* BannerUnitId();
};
