#include "packages/ads/AdSize.h"

namespace ads {

const AdSize AdSize::Banner{320.0f, 50.0f};
const AdSize AdSize::SmartBanner{AdSize::Smart{}};

float AdSize::WidthOn(float screenWidth) const {
    return smart ? screenWidth : width;
}

float AdSize::HeightOn(float screenHeight) const {
    if (!smart) {
        return height;
    }
    if (screenHeight <= 400.0f) {
        return 32.0f;
    }
    return screenHeight <= 720.0f ? 50.0f : 90.0f;
}

}  // namespace ads
