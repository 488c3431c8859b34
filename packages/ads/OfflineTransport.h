#pragma once

#include "packages/ads/AdTransport.h"

namespace ads {

/// The transport of desktop builds: there is no ad network, so every adapter stays not ready
/// and every ad request fails with NO_AD_MESSAGE.
class OfflineTransport final : public AdTransport {
public:
    static constexpr const char* NO_AD_MESSAGE = "no fill / no network";
    static constexpr const char* ADAPTER_NAME = "offline";

    InitializationStatus Initialize(const std::string& applicationId) override;
    void RequestAd(const std::string& adUnitId, const AdSize& size, const AdRequest& request,
                   Completion done) override;
};

}  // namespace ads
