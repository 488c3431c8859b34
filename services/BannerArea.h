#pragma once

/// The strip at the bottom of the main screen that the banner covers, which the layout leaves
/// free.
class BannerArea {
public:
    /// Canvas units on the 1080 × 1920 reference canvas: a 50 dp smart banner on the reference
    /// phone screen (360 × 640 dp, 3 canvas units a dp).
    static constexpr float RESERVED_HEIGHT = 150.0f;
};
