#pragma once

namespace ads {

/// The size of a banner in density-independent pixels (dp). A smart banner spans the screen's
/// width, with a height the SDK picks from the screen's height.
class AdSize {
public:
    /// The standard 320 × 50 banner.
    static const AdSize Banner;
    /// Full width; 32 dp high on screens up to 400 dp high, 50 dp up to 720 dp, 90 dp above.
    static const AdSize SmartBanner;

    constexpr AdSize(float width, float height) : width(width), height(height), smart(false) {}

    bool IsSmart() const { return smart; }
    /// The size on a screen `screenWidth` × `screenHeight` dp.
    float WidthOn(float screenWidth) const;
    float HeightOn(float screenHeight) const;

    bool operator==(const AdSize& other) const = default;

private:
    struct Smart {};
    constexpr explicit AdSize(Smart) : width(0.0f), height(0.0f), smart(true) {}

    float width;
    float height;
    bool smart;
};

}  // namespace ads
