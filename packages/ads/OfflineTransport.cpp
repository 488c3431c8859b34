#include "packages/ads/OfflineTransport.h"

namespace ads {

InitializationStatus OfflineTransport::Initialize(const std::string&) {
    InitializationStatus status;
    status.adapters[ADAPTER_NAME] = {InitializationStatus::AdapterStatus::State::NotReady,
                                     NO_AD_MESSAGE};
    return status;
}

void OfflineTransport::RequestAd(const std::string&, const AdSize&, const AdRequest&,
                                 Completion done) {
    if (done) {
        done(AdLoadResult::Failed(NO_AD_MESSAGE));
    }
}

}  // namespace ads
