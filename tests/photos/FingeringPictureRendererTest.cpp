#include "tools/photos/FingeringPictureRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <utility>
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
                // An open hole is no bigger than its radius and lip.
                const glm::vec2 beyond(0, layout.HoleRadius(hole) + 4);
                EXPECT_FALSE(!closed && IsOpenHole(test::PixelAt(picture.get(), point + beyond)))
                    << "fingering '" << holes << "', hole " << hole;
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
    const glm::vec2 centre = layout.ThumbInsetCentre();
    const float radius = layout.ThumbInsetRadius();
    for (const char* holes : {"0", "0h"}) {
        const SurfacePtr picture = renderer.Render(Fingering::Read(holes, false));
        EXPECT_TRUE(
            IsFingertip(test::PixelAt(picture.get(), centre + glm::vec2(0, 0.6f * radius))));
        // Below the inset, where the thumb and its shadow would run on.
        int leaks = 0;
        for (float below = 6; below < 2.5f * radius; below += 4) {
            for (float across : {-15.0f, 0.0f, 15.0f, 30.0f}) {
                const glm::vec2 point = centre + glm::vec2(across, radius + below);
                leaks += test::PixelAt(picture.get(), point).a > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(leaks, 0) << "fingering '" << holes << "'";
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

// Every hole in the picture, the small holes of a double one by one, with its radius.
std::vector<std::pair<glm::vec2, float>> FrontHoles(const FingeringLayout& layout) {
    std::vector<std::pair<glm::vec2, float>> holes;
    for (int hole = 1; hole < FingeringLayout::HOLE_COUNT; ++hole) {
        for (const glm::vec2& centre : SamplePoints(layout, hole)) {
            holes.emplace_back(centre, layout.HoleRadius(hole));
        }
    }
    return holes;
}

TEST_P(FingeringPicture, HolesSitApartOnTheBodyAndTheInsetBesideIt) {
    const auto holes = FrontHoles(layout);
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const auto [centre, radius] = holes[i];
        EXPECT_LT(std::abs(centre.x - layout.CentreX()) + radius + 4, layout.HalfWidthAt(centre.y))
            << "hole " << i << " is not well inside the body";
        for (std::size_t j = i + 1; j < holes.size(); ++j) {
            EXPECT_GT(glm::length(holes[j].first - centre), radius + holes[j].second + 3)
                << "holes " << i << " and " << j << " touch";
        }
    }
    const glm::vec2 inset = layout.ThumbInsetCentre();
    EXPECT_GT(inset.x - layout.ThumbInsetRadius(), 0);
    EXPECT_LT(inset.x + layout.ThumbInsetRadius() + 8,
              layout.CentreX() - layout.HalfWidthAt(inset.y));
    EXPECT_GT(layout.TopY(), 0);
    EXPECT_LT(layout.BellMarkCentre().y + layout.BellMarkRadii().y, FingeringLayout::HEIGHT);
    for (const glm::vec2& point : layout.BocalPath()) {
        EXPECT_TRUE(point.x > 0 && point.x < FingeringLayout::WIDTH && point.y > 0) << point.x;
    }
}

INSTANTIATE_TEST_SUITE_P(CatalogueInstruments, FingeringPicture,
                         testing::Values("SopranoBaroque", "SopranoGerman", "AltoBaroque",
                                         "AltoGerman", "TenorBaroque", "BassBaroque"));

// A key's metal: grey, and lighter than the darkest wood.
bool IsMetal(Colour pixel) {
    const int low = std::min({pixel.r, pixel.g, pixel.b});
    const int high = std::max({pixel.r, pixel.g, pixel.b});
    return pixel.a == 255 && high - low < 30 && low > 110;
}

TEST(KeyedHolePicture, TheFingerPressesTheKeysTouchesAndTheCupsCoverTheHoles) {
    InstrumentLook look = InstrumentLook::ForInstrument("BassBaroque");
    look.keyedHoles = {6, 7};
    const FingeringPictureRenderer renderer(look);
    const FingeringLayout& layout = renderer.Layout();
    const SurfacePtr pressed = renderer.Render(Fingering::Read("6 7h", false));
    const SurfacePtr open = renderer.Render(Fingering::Read("", false));
    for (int hole : {6, 7}) {
        const FingeringLayout::Key key = layout.KeyOf(hole);
        ASSERT_EQ(key.count, 2) << "a double hole has a double key";
        for (int i = 0; i < 2; ++i) {
            // Closed (6) presses both keys, half-closed (7) only the first.
            const bool down = hole == 6 || i == 0;
            const Colour touch = test::PixelAt(pressed.get(), key.touches[i]);
            EXPECT_TRUE(down ? IsFingertip(touch) : IsMetal(touch))
                << "hole " << hole << ", touch " << i << ": " << touch;
            EXPECT_TRUE(IsMetal(test::PixelAt(open.get(), key.touches[i])))
                << "hole " << hole << ", touch " << i;
            for (const SDL_Surface* picture : {pressed.get(), open.get()}) {
                EXPECT_TRUE(IsMetal(test::PixelAt(picture, key.cups[i] - glm::vec2(0, 4))))
                    << "hole " << hole << ", cup " << i << ": "
                    << test::PixelAt(picture, key.cups[i] - glm::vec2(0, 4));
            }
        }
        EXPECT_LT(glm::length(key.touches[0] - key.touches[1]), 2.0f * layout.FingerRadius(hole))
            << "one finger covers both touches";
    }
}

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
