#pragma once

#include <memory>
#include <string>

#include "packages/ads/AdEvent.h"
#include "packages/ads/AdEventArgs.h"
#include "packages/ads/AdFrame.h"
#include "packages/ads/AdLoadResult.h"
#include "packages/ads/AdPosition.h"
#include "packages/ads/AdRequest.h"
#include "packages/ads/AdSize.h"

namespace ads {

/// One banner slot on the screen. It shows nothing until a load is answered with an ad. Load
/// answers and every event reach it on the main thread, through MobileAds::MainThread(); an
/// answer that comes after Destroy, or after a newer LoadAd, is dropped. Main thread only; not
/// copyable or movable.
class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    /// Destroys the banner if that has not been done.
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// An ad has been received and is shown.
    AdEvent<AdEventArgs> OnAdLoaded;
    /// A load ended without an ad; the message says why.
    AdEvent<AdEventArgs> OnAdFailedToLoad;
    /// The user opened the shown ad.
    AdEvent<AdEventArgs> OnAdOpening;

    /// Asks the transport for an ad. Ignored once destroyed.
    void LoadAd(const AdRequest& request);
    /// Removes the banner from the screen for good and drops any pending answer.
    void Destroy();
    /// The user tapped the banner: raises OnAdOpening when an ad is shown, else nothing.
    void Tap();

    const std::string& AdUnitId() const { return adUnitId; }
    const AdSize& Size() const { return size; }
    AdPosition Position() const { return position; }
    bool IsLoading() const { return loading; }
    bool IsShowingAd() const { return showingAd; }
    bool IsDestroyed() const { return destroyed; }
    /// Where the banner stands on a screen of `screenWidth` × `screenHeight` dp, y down.
    AdFrame FrameOn(float screenWidth, float screenHeight) const;

    /// Banner views created and not yet destroyed.
    static int LiveCount();

private:
    // Shared with pending load answers, which check it before touching the view.
    struct Ticket {
        BannerView* view;
        long load = 0;
    };

    void Answer(const AdLoadResult& result);

    std::string adUnitId;
    AdSize size;
    AdPosition position;
    bool loading = false;
    bool showingAd = false;
    bool destroyed = false;
    std::shared_ptr<Ticket> ticket;
};

}  // namespace ads
