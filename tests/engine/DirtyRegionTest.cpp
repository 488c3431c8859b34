#include "engine/render/DirtyRegion.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using Rect = DirtyRegion::Rect;

TEST(DirtyRegionTest, OverlappingPartsMergeAndSeparateOnesStaySeparate) {
    DirtyRegion region;
    region.Add({0, 0, 10, 10});
    region.Add({100, 100, 10, 10});
    region.Add({0, 0, 0, 5});  // empty
    EXPECT_EQ(region.Rects().size(), 2u);
    EXPECT_EQ(region.Area(), 200);
    // Bridging both: all three become one.
    region.Add({5, 5, 100, 100});
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (Rect{0, 0, 110, 110}));
}

TEST(DirtyRegionTest, TooManyPartsBecomeOneCoveringThemAll) {
    DirtyRegion region;
    for (int i = 0; i <= static_cast<int>(DirtyRegion::MAX_RECTS); ++i) {
        region.Add({i * 20, 0, 10, 10});
    }
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0],
              (Rect{0, 0, static_cast<int>(DirtyRegion::MAX_RECTS) * 20 + 10, 10}));
}

}  // namespace
}  // namespace engine::test
