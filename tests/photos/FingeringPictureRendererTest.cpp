#include "tools/photos/FingeringPictureRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/photos/PhotoTestSupport.h"
#include "tools/photos/Palette.h"

namespace photos {
namespace {

constexpr int TOLERANCE = 10;

bool IsFingertip(Colour pixel) {
    return test::Near(pixel, Palette::SKIN, TOLERANCE) ||
           test::Near(pixel, Palette::NAIL, TOLERANCE);
}

bool IsOpenHole(Colour pixel) {
    return test::Near(pixel, Palette::HOLE, TOLERANCE);
}

// Where a hole is looked at: its centre, or the centres of both small holes of a double.
std::vector<glm::vec2> SamplePoints(const FingeringLayout& layout, int hole) {
    if (FingeringLayout::IsDouble(hole)) {
        const auto small = layout.SmallHoleCentres(hole);
        return {small[0], small[1]};
    }
    return {layout.HoleCentre(hole)};
}

class FingeringPicture : public testing::TestWithParam<std::string> {
protected:
    FingeringPictureRenderer renderer{InstrumentLook::ForInstrument(GetParam())};
    const FingeringLayout& layout = renderer.Layout();
};

TEST_P(FingeringPicture, HasTheAppsPortraitSize) {
    const SurfacePtr picture = renderer.Render(Fingering::Read("0 1 2", false));
    EXPECT_EQ(picture->w, FingeringLayout::WIDTH);
    EXPECT_EQ(picture->h, FingeringLayout::HEIGHT);
    EXPECT_EQ(picture->format->format, SDL_PIXELFORMAT_RGBA32);
}

// Between them the two fingerings close every hole once and leave it open once, so a
// finger drawn on the wrong hole or a hole drawn in the wrong place shows on both.
TEST_P(FingeringPicture, ClosedHolesShowAFingertipAndOpenHolesTheirDarkInside) {
    for (const char* holes : {"0 1 3 5 7", "2 4 6"}) {
        const Fingering fingering = Fingering::Read(holes, false);
        const SurfacePtr picture = renderer.Render(fingering);
        for (int hole = 0; hole < FingeringLayout::HOLE_COUNT; ++hole) {
            const bool closed = fingering.HoleCover(hole) == Fingering::Cover::Closed;
            for (const glm::vec2& point : SamplePoints(layout, hole)) {
                const Colour pixel = test::PixelAt(picture.get(), point);
                EXPECT_TRUE(closed ? IsFingertip(pixel) : IsOpenHole(pixel))
                    << "fingering '" << holes << "', hole " << hole << ": " << pixel;
            }
        }
    }
}

TEST_P(FingeringPicture, AHalfClosedHoleIsCoveredOnTheHandsSideOnly) {
    const SurfacePtr picture = renderer.Render(Fingering::Read("0h 3h 6h 7h", false));
    for (int hole : {0, 3}) {
        const glm::vec2 centre = layout.HoleCentre(hole);
        const glm::vec2 towardsHand =
            layout.FingerDirection(hole) * (0.5f * layout.HoleRadius(hole));
        EXPECT_TRUE(IsFingertip(test::PixelAt(picture.get(), centre + towardsHand)))
            << "hole " << hole;
        EXPECT_TRUE(IsOpenHole(test::PixelAt(picture.get(), centre - towardsHand)))
            << "hole " << hole;
    }
    for (int hole : {6, 7}) {
        const auto small = layout.SmallHoleCentres(hole);
        EXPECT_TRUE(IsFingertip(test::PixelAt(picture.get(), small[0]))) << "hole " << hole;
        EXPECT_TRUE(IsOpenHole(test::PixelAt(picture.get(), small[1]))) << "hole " << hole;
    }
}

TEST_P(FingeringPicture, TheThumbStaysInsideItsInset) {
    const SurfacePtr picture = renderer.Render(Fingering::Read("0", false));
    const glm::vec2 centre = layout.ThumbInsetCentre();
    const float radius = layout.ThumbInsetRadius();
    EXPECT_TRUE(IsFingertip(test::PixelAt(picture.get(), centre + glm::vec2(0, 0.6f * radius))));
    for (float below : {8.0f, 40.0f, 90.0f, 130.0f}) {
        EXPECT_EQ(test::PixelAt(picture.get(), centre + glm::vec2(0, radius + below)).a, 0)
            << below << " pixels below the inset";
    }
}

TEST_P(FingeringPicture, OnlyAClosedBellIsMarked) {
    const glm::vec2 mark = layout.BellMarkCentre();
    const SurfacePtr closed = renderer.Render(Fingering::Read("0h 1 3 4 6", true));
    const SurfacePtr open = renderer.Render(Fingering::Read("0h 1 3 4 6", false));
    EXPECT_TRUE(test::Near(test::PixelAt(closed.get(), mark), Palette::WARM, 30))
        << test::PixelAt(closed.get(), mark);
    EXPECT_LT(test::PixelAt(open.get(), mark).a, 100);
}

INSTANTIATE_TEST_SUITE_P(CatalogueInstruments, FingeringPicture,
                         testing::Values("SopranoBaroque", "SopranoGerman", "AltoBaroque",
                                         "AltoGerman", "TenorBaroque", "BassBaroque"));

TEST(InstrumentLook, AnUnknownInstrumentIsDrawnAsASoprano) {
    const InstrumentLook unknown = InstrumentLook::ForInstrument("Sopranino");
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.size, InstrumentLook::Size::Soprano);
    EXPECT_TRUE(InstrumentLook::ForInstrument("AltoGerman").known);
    EXPECT_TRUE(InstrumentLook::ForInstrument("AltoGerman").german);
    EXPECT_FALSE(InstrumentLook::ForInstrument("AltoBaroque").german);
}

}  // namespace
}  // namespace photos
