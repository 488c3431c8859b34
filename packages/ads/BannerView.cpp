#include "packages/ads/BannerView.h"

#include <atomic>
#include <utility>

#include "packages/ads/AdTransport.h"
#include "packages/ads/MobileAds.h"

namespace ads {

namespace {

std::atomic<int>& LiveViews() {
    static std::atomic<int> count{0};
    return count;
}

float Align(float free, bool start, bool end) {
    if (start) {
        return 0.0f;
    }
    return end ? free : free * 0.5f;
}

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId(std::move(adUnitId)),
      size(size),
      position(position),
      ticket(std::make_shared<Ticket>(Ticket{this})) {
    ++LiveViews();
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed) {
        return;
    }
    loading = true;
    const long load = ++ticket->load;
    std::weak_ptr<Ticket> weak = ticket;
    MobileAds::Transport()->RequestAd(
        adUnitId, size, request, [weak, load](const AdLoadResult& result) {
            MobileAds::MainThread().ExecuteInUpdate([weak, load, result] {
                const std::shared_ptr<Ticket> live = weak.lock();
                if (live && live->load == load) {
                    live->view->Answer(result);
                }
            });
        });
}

void BannerView::Answer(const AdLoadResult& result) {
    loading = false;
    showingAd = result.filled;
    // Raised last: a handler may destroy this view.
    if (result.filled) {
        OnAdLoaded.Raise(*this, AdEventArgs{});
    } else {
        OnAdFailedToLoad.Raise(*this, AdEventArgs{result.message});
    }
}

void BannerView::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    loading = false;
    showingAd = false;
    ++ticket->load;
    --LiveViews();
}

void BannerView::Tap() {
    if (showingAd && !destroyed) {
        OnAdOpening.Raise(*this, AdEventArgs{});
    }
}

AdFrame BannerView::FrameOn(float screenWidth, float screenHeight) const {
    const float width = size.WidthOn(screenWidth);
    const float height = size.HeightOn(screenHeight);
    const bool left = position == AdPosition::TopLeft || position == AdPosition::BottomLeft;
    const bool right = position == AdPosition::TopRight || position == AdPosition::BottomRight;
    const bool top = position == AdPosition::Top || position == AdPosition::TopLeft ||
                     position == AdPosition::TopRight;
    const bool bottom = position == AdPosition::Bottom || position == AdPosition::BottomLeft ||
                        position == AdPosition::BottomRight;
    return AdFrame{Align(screenWidth - width, left, right),
                   Align(screenHeight - height, top, bottom), width, height};
}

int BannerView::LiveCount() {
    return LiveViews().load();
}

}  // namespace ads
