#include "packages/ads/AdTransport.h"

namespace ads {

AdTransport::~AdTransport() = default;

}  // namespace ads
