#pragma once

#include <functional>
#include <string>

#include "packages/ads/AdLoadResult.h"
#include "packages/ads/AdRequest.h"
#include "packages/ads/AdSize.h"
#include "packages/ads/InitializationStatus.h"

namespace ads {

/// How the SDK reaches an ad network. Pluggable so that builds without a network, and tests,
/// decide what the network answers.
class AdTransport {
public:
    using Completion = std::function<void(const AdLoadResult&)>;

    virtual ~AdTransport();

    /// Sets the adapters up; runs on the SDK's initialisation thread.
    virtual InitializationStatus Initialize(const std::string& applicationId) = 0;
    /// Asks for one ad. `done` is called exactly once, on any thread, at any later time or
    /// inside this call; the SDK hands the answer to the main thread itself.
    virtual void RequestAd(const std::string& adUnitId, const AdSize& size,
                           const AdRequest& request, Completion done) = 0;

protected:
    AdTransport() = default;
};

}  // namespace ads
