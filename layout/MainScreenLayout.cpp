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
/// Far more than any difference in scales.
constexpr float FLOOR_WEIGHT = 10.0f;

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

/// The chart's scale the piano makes way for: the held share of the short side, as far as the
/// chart's own limits allow.
float HeldChart(const MainScreenLayout::Blocks& blocks, const MainScreenLayout::Band& band,
                float limit) {
    return std::min(limit, blocks.chartHold * std::min(band.canvas.x, band.canvas.y));
}

/// The piano's extent across the band when `room` units are left for it and the chart at its
/// held scale.
float PianoExtent(const MainScreenLayout::Blocks& blocks, float room) {
    return std::clamp(room, std::min(blocks.smallestPiano, blocks.piano), blocks.piano);
}

/// The band less a gap along each edge, from the canvas centre, y up: where an arrangement's
/// blocks go.
struct Room {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    float Middle() const { return (top + bottom) * 0.5f; }
};

Room RoomIn(const MainScreenLayout::Band& band) {
    constexpr float G = MainScreenLayout::GAP;
    return {band.LeftEdge() + G, band.RightEdge() - G, band.TopEdge() - G, band.BottomEdge() + G};
}

MainScreenLayout::Plan Upright(const MainScreenLayout::Blocks& blocks,
                               const MainScreenLayout::Band& band) {
    constexpr float G = MainScreenLayout::GAP;
    const Room room = RoomIn(band);
    MainScreenLayout::Plan plan;
    if (band.pianoShown) {
        // The piano stands on the band's bottom; the chart area keeps to the room above it.
        const float acrossLimit =
            std::min(MainScreenLayout::UPRIGHT_MAX_CHART_SCALE, room.Width() / blocks.chart.x);
        const float held = HeldChart(blocks, band, acrossLimit);
        plan.pianoExtent = PianoExtent(blocks, room.Height() - blocks.chart.y * held);
        const float above = room.Height() - plan.pianoExtent;
        plan.chartScale = AtLeastSmallest(std::min(acrossLimit, above / blocks.chart.y));
        plan.chartCentre = {0.0f, room.Middle() + plan.pianoExtent * 0.5f};
        // The staff is hidden behind the piano; it keeps the place it has without it.
        MainScreenLayout::Band bare = band;
        bare.pianoShown = false;
        const MainScreenLayout::Plan without = Upright(blocks, bare);
        plan.staffScale = without.staffScale;
        plan.staffCentre = without.staffCentre;
        return plan;
    }
    const Shares shares = Share(room.Height() - G, blocks.chart.y, blocks.staff.y,
                                {room.Width() / blocks.chart.x, room.Width() / blocks.staff.x},
                                MainScreenLayout::UPRIGHT_MAX_CHART_SCALE);
    plan.chartScale = shares.chart;
    plan.staffScale = shares.staff;
    plan.chartCentre = {0.0f, band.TopEdge() - shares.gap - blocks.chart.y * shares.chart * 0.5f};
    plan.staffCentre = {0.0f,
                        band.BottomEdge() + shares.gap + blocks.staff.y * shares.staff * 0.5f};
    return plan;
}

/// Wide, chart area, staff and the turned piano (if shown) side by side.
MainScreenLayout::Plan InRow(const MainScreenLayout::Blocks& blocks,
                             const MainScreenLayout::Band& band) {
    constexpr float G = MainScreenLayout::GAP;
    const Room room = RoomIn(band);
    const float heightLimit = room.Height() / blocks.chart.y;
    MainScreenLayout::Plan plan;
    if (band.pianoShown) {
        const float held =
            HeldChart(blocks, band, std::min(MainScreenLayout::WIDE_MAX_CHART_SCALE, heightLimit));
        plan.pianoExtent =
            PianoExtent(blocks, room.Width() - 2.0f * G - blocks.chart.x * held -
                                    blocks.staff.x * MainScreenLayout::MIN_STAFF_SCALE);
        plan.pianoLength = room.Height();
        plan.pianoMiddle = room.Middle();
    }
    // The turned piano stands at the right edge, a gap clear of the staff.
    const float width = room.Width() - (band.pianoShown ? plan.pianoExtent + G : 0.0f);
    const Shares shares = Share(width - G, blocks.chart.x, blocks.staff.x,
                                {heightLimit, room.Height() / blocks.staff.y},
                                MainScreenLayout::WIDE_MAX_CHART_SCALE);
    const float chartWidth = blocks.chart.x * shares.chart;
    const float left = band.LeftEdge();
    plan.chartScale = shares.chart;
    plan.staffScale = shares.staff;
    plan.chartCentre = {left + shares.gap + chartWidth * 0.5f, room.Middle()};
    plan.staffCentre = {
        left + 2.0f * shares.gap + chartWidth + blocks.staff.x * shares.staff * 0.5f,
        room.Middle()};
    return plan;
}

/// Wide with the piano shown: the chart area on the left, the staff over the turned piano in a
/// column along the right edge.
MainScreenLayout::Plan StaffOverPiano(const MainScreenLayout::Blocks& blocks,
                                      const MainScreenLayout::Band& band) {
    constexpr float G = MainScreenLayout::GAP;
    const Room room = RoomIn(band);
    const float smallest = std::min(blocks.smallestPiano, blocks.piano);
    MainScreenLayout::Plan plan;
    plan.staffOverPiano = true;
    plan.chartScale = AtLeastSmallest(
        std::min({MainScreenLayout::WIDE_MAX_CHART_SCALE, room.Height() / blocks.chart.y,
                  (room.Width() - smallest) / blocks.chart.x}));
    const float chartWidth = blocks.chart.x * plan.chartScale;
    const float column = room.Width() - chartWidth;
    plan.pianoExtent = std::min(blocks.piano, column);
    plan.staffScale =
        AtLeastSmallest(std::min({MainScreenLayout::MAX_STAFF_SCALE, (column - G) / blocks.staff.x,
                                  (room.Height() - G - blocks.shortestPiano) / blocks.staff.y}));
    const float staffHeight = blocks.staff.y * plan.staffScale;
    plan.chartCentre = {room.left + chartWidth * 0.5f, room.Middle()};
    plan.staffCentre = {band.RightEdge() - column * 0.5f, room.top - staffHeight * 0.5f};
    plan.pianoLength = room.Height() - G - staffHeight;
    plan.pianoMiddle = room.bottom + plan.pianoLength * 0.5f;
    return plan;
}

float Score(const MainScreenLayout::Plan& plan) {
    return plan.chartScale + MainScreenLayout::STAFF_WEIGHT * plan.staffScale;
}

MainScreenLayout::Plan Wide(const MainScreenLayout::Blocks& blocks,
                            const MainScreenLayout::Band& band) {
    const MainScreenLayout::Plan row = InRow(blocks, band);
    if (!band.pianoShown) {
        return row;
    }
    const MainScreenLayout::Plan column = StaffOverPiano(blocks, band);
    return Score(column) > Score(row) ? column : row;
}

}  // namespace

MainScreenLayout::Plan MainScreenLayout::PlanFor(Arrangement arrangement, const Blocks& blocks,
                                                 const Band& band) {
    return arrangement == Arrangement::Wide ? Wide(blocks, band) : Upright(blocks, band);
}

MainScreenLayout::Arrangement MainScreenLayout::Best(const Blocks& upright, const Band& uprightBand,
                                                     const Blocks& wide, const Band& wideBand) {
    const auto score = [](Arrangement arrangement, const Blocks& blocks, const Band& band) {
        // Keeping the chart above its floor counts before any difference in scales.
        const float cap =
            arrangement == Arrangement::Wide ? WIDE_MAX_CHART_SCALE : UPRIGHT_MAX_CHART_SCALE;
        const float floor =
            std::min(cap, blocks.chartFloor * std::min(band.canvas.x, band.canvas.y));
        float total = 0.0f;
        for (const bool pianoShown : {false, true}) {
            Band state = band;
            state.pianoShown = pianoShown;
            // Upright the piano stands in for the staff, which keeps its scale behind it.
            const Plan plan = PlanFor(arrangement, blocks, state);
            total += Score(plan) + (plan.chartScale + TOLERANCE >= floor ? FLOOR_WEIGHT : 0.0f);
        }
        return total;
    };
    return score(Arrangement::Wide, wide, wideBand) >
                   score(Arrangement::Upright, upright, uprightBand)
               ? Arrangement::Wide
               : Arrangement::Upright;
}

MainScreenLayout::Band MainScreenLayout::CurrentBand() const {
    Band band;
    band.canvas = _canvas ? _canvas->Size() : glm::vec2(0.0f);
    band.top = _topInset;
    band.sides = _sideInset;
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
    if (band != plannedBand) {
        plannedBand = band;
        plan = PlanFor(_arrangement, _blocks, band);
        // A hidden piano is kept placed for the moment it shows: the turned one's length follows.
        Band shown = band;
        shown.pianoShown = true;
        shownPlan = band.pianoShown ? plan : PlanFor(_arrangement, _blocks, shown);
    }
    if (_chartArea) {
        Place(*_chartArea, plan.chartScale, plan.chartCentre);
    }
    if (_staff) {
        Place(*_staff, plan.staffScale, plan.staffCentre);
    }
    PlacePiano(band, shownPlan);
}

void MainScreenLayout::PlacePiano(const Band& band, const Plan& plan) {
    engine::RectTransform* piano = _piano ? _piano->GetRectTransform() : nullptr;
    if (!piano || piano->sizeDelta.y <= 0.0f || plan.pianoExtent <= 0.0f) {
        return;
    }
    // The panel keeps its own size across the keys and is scaled to its extent, so that its
    // keys, labels and buttons shrink together and the keys keep their widths in its units.
    const float scale = plan.pianoExtent / piano->sizeDelta.y;
    if (_arrangement == Arrangement::Upright) {
        // Standing on the band's bottom edge, as wide as the canvas whatever its scale.
        const glm::vec3 scaled(scale, scale, 1.0f);
        if (glm::any(
                glm::greaterThan(glm::abs(piano->localScale - scaled), glm::vec3(TOLERANCE)))) {
            piano->localScale = scaled;
        }
        const float widthDelta = band.canvas.x / scale - band.canvas.x;
        if (std::abs(piano->sizeDelta.x - widthDelta) > TOLERANCE * band.canvas.x) {
            piano->sizeDelta.x = widthDelta;
        }
        if (piano->anchoredPosition.y != band.bottom) {
            piano->anchoredPosition.y = band.bottom;
        }
        return;
    }
    // Turned: the squeeze along the keys (its x to its y) stays as the aspect changer set it.
    const glm::vec3 current = piano->localScale;
    const float squeeze = current.y != 0.0f ? current.x / current.y : 1.0f;
    if (std::abs(current.y - scale) > TOLERANCE) {
        piano->localScale = glm::vec3(scale * squeeze, scale, current.z);
    }
    // Its key fronts on the band's right edge.
    const glm::vec2 position(-band.sides, plan.pianoMiddle);
    if (glm::any(
            glm::greaterThan(glm::abs(piano->anchoredPosition - position), glm::vec2(TOLERANCE)))) {
        piano->anchoredPosition = position;
    }
    if (_turnedPianoAligner) {
        _turnedPianoAligner->_margin =
            static_cast<int>(std::lround(band.canvas.y - plan.pianoLength));
    }
}

void MainScreenLayout::DumpFields(nlohmann::json& out) const {
    out["arrangement"] = _arrangement == Arrangement::Wide ? "wide" : "upright";
    const Band band = CurrentBand();
    out["bandTop"] = band.top;
    out["bandBottom"] = band.bottom;
    out["bandSides"] = band.sides;
    if (band.pianoShown && _blocks.chart.x > 0.0f && _blocks.staff.x > 0.0f) {
        out["staffOverPiano"] = PlanFor(_arrangement, _blocks, band).staffOverPiano;
    }
}

}  // namespace MainScene
