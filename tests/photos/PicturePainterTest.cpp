#include "tools/photos/PicturePainter.h"

#include <gtest/gtest.h>

#include "tests/photos/PhotoTestSupport.h"
#include "tools/photos/Shapes.h"

namespace photos {
namespace {

TEST(PicturePainter, SmoothEdgesKeepTheShapesColourOverTransparency) {
    PicturePainter painter(40, 40);
    const Colour teal = Colour::Hex(0x2A7F7A);
    painter.FillConvex(Shapes::Circle({20, 20}, 12.3f), teal);
    const SurfacePtr picture = painter.Downsampled();
    ASSERT_EQ(picture->w, 40);
    ASSERT_EQ(picture->h, 40);

    EXPECT_EQ(test::PixelAt(picture.get(), {20, 20}), teal);
    EXPECT_EQ(test::PixelAt(picture.get(), {2, 2}).a, 0);
    // An edge pixel is partly covered: it fades by alpha, not by turning darker.
    int edgePixels = 0;
    for (int x = 0; x < 20; ++x) {
        const Colour pixel = test::PixelAt(picture.get(), {x + 0.5f, 20.5f});
        if (pixel.a > 0 && pixel.a < 255) {
            ++edgePixels;
            EXPECT_TRUE(test::Near(pixel.WithAlpha(1), teal, 1)) << pixel;
        }
    }
    EXPECT_GE(edgePixels, 1);
}

TEST(PicturePainter, ErasingOutsideACircleLeavesItsInsideAndWhatIsOutOfReach) {
    PicturePainter painter(60, 60);
    painter.FillConvex(Shapes::RoundedBox({30, 30}, {1, 0}, {30, 30}, 0), Colour::Hex(0xD59659));
    painter.EraseOutsideCircle({20, 20}, 10, 20);
    const SurfacePtr picture = painter.Downsampled();
    EXPECT_EQ(test::PixelAt(picture.get(), {20, 20}).a, 255);
    EXPECT_EQ(test::PixelAt(picture.get(), {20, 35}).a, 0);
    EXPECT_EQ(test::PixelAt(picture.get(), {36, 5}).a, 0);
    EXPECT_EQ(test::PixelAt(picture.get(), {50, 50}).a, 255);
}

}  // namespace
}  // namespace photos
