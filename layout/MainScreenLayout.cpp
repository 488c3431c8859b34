#include "layout/MainScreenLayout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "layout/RotatedPianoAligner.h"
#include "services/AdsManager.h"

namespace MainScene {

namespace {

/// Never scale a block away entirely, however small the window.
constexpr float SMALLEST_SCALE = 0.05f;
constexpr float TOLERANCE = 1e-4f;

float AtLeastSmallest(float scale) {
    return std::max(SMALLEST_SCALE, scale);
}

void Place(engine::RectTransform& rect, float scale, glm::vec2 centre) {
    if (glm::any(
            glm::greaterThan(glm::abs(rect.anchoredPosition - centre), glm::vec2(TOLERANCE)))) {
        rect.anchoredPosition = centre;
    }
    const glm::vec3 scaled(scale, scale, 1.0f);
    if (glm::any(glm::greaterThan(glm::abs(rect.localScale - scaled), glm::vec3(TOLERANCE)))) {
        rect.localScale = scaled;
    }
}

/// The chart's and the staff's scales when they share `free` units along one axis, and the
/// gap each of the three spaces around them gets: the chart as large as `maxChart` and its
/// limit across allow while the staff keeps its smallest scale, the staff what is left.
struct Shares {
    float chart = 1.0f;
    float staff = 1.0f;
    float gap = 0.0f;
};

Shares Share(float free, float chartAlong, float staffAlong, glm::vec2 acrossLimits,
             float maxChart) {
    Shares shares;
    shares.chart = AtLeastSmallest(
        std::min({maxChart, acrossLimits.x,
                  (free - staffAlong * MainScreenLayout::MIN_STAFF_SCALE) / chartAlong}));
    const float chart = chartAlong * shares.chart;
    shares.staff = AtLeastSmallest(
        std::min({MainScreenLayout::MAX_STAFF_SCALE, acrossLimits.y, (free - chart) / staffAlong}));
    const float staff = staffAlong * shares.staff;
    shares.gap = MainScreenLayout::GAP + std::max(0.0f, free - chart - staff) / 3.0f;
    return shares;
}

MainScreenLayout::Plan Upright(const MainScreenLayout::Blocks& blocks,
                               const MainScreenLayout::Band& band) {
    constexpr float G = MainScreenLayout::GAP;
    const float top = band.TopEdge();
    const float bottom = band.BottomEdge();
    const float height = top - bottom;
    const float width = band.canvas.x - 2.0f * G;
    MainScreenLayout::Plan plan;
    if (band.pianoShown) {
        // The piano stands on the band's bottom; the chart area keeps to the room above it.
        const float above = height - blocks.piano - 2.0f * G;
        plan.chartScale =
            AtLeastSmallest(std::min({MainScreenLayout::UPRIGHT_MAX_CHART_SCALE,
                                      width / blocks.chart.x, above / blocks.chart.y}));
        plan.chartCentre = {0.0f, (top + bottom + blocks.piano) * 0.5f};
        // The staff is hidden behind the piano; it keeps the place it has without it.
        MainScreenLayout::Band bare = band;
        bare.pianoShown = false;
        const MainScreenLayout::Plan without = Upright(blocks, bare);
        plan.staffScale = without.staffScale;
        plan.staffCentre = without.staffCentre;
        return plan;
    }
    const Shares shares = Share(height - 3.0f * G, blocks.chart.y, blocks.staff.y,
                                {width / blocks.chart.x, width / blocks.staff.x},
                                MainScreenLayout::UPRIGHT_MAX_CHART_SCALE);
    plan.chartScale = shares.chart;
    plan.staffScale = shares.staff;
    plan.chartCentre = {0.0f, top - shares.gap - blocks.chart.y * shares.chart * 0.5f};
    plan.staffCentre = {0.0f, bottom + shares.gap + blocks.staff.y * shares.staff * 0.5f};
    return plan;
}

MainScreenLayout::Plan Wide(const MainScreenLayout::Blocks& blocks,
                            const MainScreenLayout::Band& band) {
    constexpr float G = MainScreenLayout::GAP;
    const float top = band.TopEdge();
    const float bottom = band.BottomEdge();
    const float height = top - bottom - 2.0f * G;
    // The turned piano stands at the right edge, a gap clear of the staff.
    const float width = band.canvas.x - (band.pianoShown ? blocks.piano + G : 0.0f);
    const Shares shares = Share(width - 3.0f * G, blocks.chart.x, blocks.staff.x,
                                {height / blocks.chart.y, height / blocks.staff.y},
                                MainScreenLayout::WIDE_MAX_CHART_SCALE);
    const float chartWidth = blocks.chart.x * shares.chart;
    const float left = -band.canvas.x * 0.5f;
    const float middle = (top + bottom) * 0.5f;
    MainScreenLayout::Plan plan;
    plan.chartScale = shares.chart;
    plan.staffScale = shares.staff;
    plan.chartCentre = {left + shares.gap + chartWidth * 0.5f, middle};
    plan.staffCentre = {
        left + 2.0f * shares.gap + chartWidth + blocks.staff.x * shares.staff * 0.5f, middle};
    return plan;
}

}  // namespace

MainScreenLayout::Plan MainScreenLayout::PlanFor(Arrangement arrangement, const Blocks& blocks,
                                                 const Band& band) {
    return arrangement == Arrangement::Wide ? Wide(blocks, band) : Upright(blocks, band);
}

MainScreenLayout::Arrangement MainScreenLayout::Best(const Blocks& upright, const Blocks& wide,
                                                     const Band& band) {
    const auto score = [&band](Arrangement arrangement, const Blocks& blocks) {
        const Plan plan = PlanFor(arrangement, blocks, band);
        return plan.chartScale + STAFF_WEIGHT * plan.staffScale;
    };
    return score(Arrangement::Wide, wide) > score(Arrangement::Upright, upright)
               ? Arrangement::Wide
               : Arrangement::Upright;
}

MainScreenLayout::Band MainScreenLayout::CurrentBand() const {
    Band band;
    band.canvas = _canvas ? _canvas->Size() : glm::vec2(0.0f);
    band.top = _topInset;
    band.bottom = _ads && _ads->IsBannerShown() ? _bannerHeight : 0.0f;
    band.pianoShown = _piano && _piano->ActiveInHierarchy();
    return band;
}

void MainScreenLayout::Update() {
    const Band band = CurrentBand();
    if (band.canvas.x <= 0.0f || band.canvas.y <= 0.0f || _blocks.chart.x <= 0.0f ||
        _blocks.chart.y <= 0.0f || _blocks.staff.x <= 0.0f || _blocks.staff.y <= 0.0f) {
        return;
    }
    const Plan plan = PlanFor(_arrangement, _blocks, band);
    if (_chartArea) {
        Place(*_chartArea, plan.chartScale, plan.chartCentre);
    }
    if (_staff) {
        Place(*_staff, plan.staffScale, plan.staffCentre);
    }
    PlacePiano(band);
}

void MainScreenLayout::PlacePiano(const Band& band) {
    engine::RectTransform* piano = _piano ? _piano->GetRectTransform() : nullptr;
    if (!piano) {
        return;
    }
    if (_arrangement == Arrangement::Upright) {
        // Standing on the band's bottom edge.
        if (piano->anchoredPosition.y != band.bottom) {
            piano->anchoredPosition.y = band.bottom;
        }
        return;
    }
    // Turned: centred on the band, as long as the band less a gap at either end.
    const float middle = (band.bottom - band.top) * 0.5f;
    if (piano->anchoredPosition.y != middle) {
        piano->anchoredPosition.y = middle;
    }
    if (_turnedPianoAligner) {
        _turnedPianoAligner->_margin =
            static_cast<int>(std::lround(band.top + band.bottom + 2.0f * GAP));
    }
}

void MainScreenLayout::DumpFields(nlohmann::json& out) const {
    out["arrangement"] = _arrangement == Arrangement::Wide ? "wide" : "upright";
    const Band band = CurrentBand();
    out["bandTop"] = band.top;
    out["bandBottom"] = band.bottom;
}

}  // namespace MainScene
