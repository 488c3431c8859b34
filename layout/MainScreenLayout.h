#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class AdsManager;

namespace MainScene {

class RotatedPianoAligner;

/// Places the main screen's three blocks every frame in the band between the top bar and the
/// bottom edge, or the banner strip while a banner is shown: the chart area, the staff card and
/// the piano. Upright, the chart area stands above the staff and the piano takes the staff's
/// place while it is shown; wide, the chart area and the staff stand side by side and the
/// turned piano joins them along the right edge, or, where that leaves the chart more room,
/// stands under the staff in one column beside the chart. The chart area gets the largest
/// scale the band allows up to a cap, keeping room for the staff at its smallest; the staff
/// gets what is left. The piano gives up size across the keys (down to its smallest) while the
/// chart would otherwise fall below its held scale, which grows with the canvas's short side.
/// Leftover room is shared out evenly between the gaps. Writes only what changes.
class MainScreenLayout : public engine::Component {
public:
    enum class Arrangement { Upright, Wide };

    /// The blocks at scale 1 in canvas units; the piano's extent across the band (its height
    /// upright, its width on screen when turned), at most and at least.
    struct Blocks {
        glm::vec2 chart{0.0f};
        glm::vec2 staff{0.0f};
        float piano = 0.0f;
        float smallestPiano = 0.0f;
        /// The chart's scale the piano leaves it, per canvas unit of the canvas's short side,
        /// as far as the band allows (0: the piano keeps its full size).
        float chartHold = 0.0f;
        /// Turned and under the staff, the piano is at least this long along the band.
        float shortestPiano = 0.0f;
        /// The chart's scale, per canvas unit of the short side, that an arrangement should
        /// never go below (with the piano shown or hidden) when another one keeps it.
        float chartFloor = 0.0f;
    };

    /// The band: the canvas size and what the top bar and the bottom strip take of it, and what
    /// is kept free along each side (a turned phone's notch).
    struct Band {
        glm::vec2 canvas{0.0f};
        float top = 0.0f;
        float bottom = 0.0f;
        float sides = 0.0f;
        bool pianoShown = false;

        bool operator==(const Band&) const = default;

        /// The band's edges from the canvas centre, y up.
        float TopEdge() const { return canvas.y * 0.5f - top; }
        float BottomEdge() const { return -canvas.y * 0.5f + bottom; }
        float LeftEdge() const { return -canvas.x * 0.5f + sides; }
        float RightEdge() const { return canvas.x * 0.5f - sides; }
    };

    /// Scales and centres (from the canvas centre, y up) of the chart area and the staff; the
    /// piano's extent across the band and, turned, its length along the band and the middle
    /// of that length.
    struct Plan {
        float chartScale = 1.0f;
        glm::vec2 chartCentre{0.0f};
        float staffScale = 1.0f;
        glm::vec2 staffCentre{0.0f};
        float pianoExtent = 0.0f;
        float pianoLength = 0.0f;
        float pianoMiddle = 0.0f;
        /// Wide: the staff stands over the piano.
        bool staffOverPiano = false;
    };

    /// Kept between blocks and around them.
    static constexpr float GAP = 24.0f;
    static constexpr float UPRIGHT_MAX_CHART_SCALE = 1.0f;
    static constexpr float WIDE_MAX_CHART_SCALE = 1.05f;
    static constexpr float MIN_STAFF_SCALE = 0.55f;
    static constexpr float MAX_STAFF_SCALE = 1.0f;

    static Plan PlanFor(Arrangement arrangement, const Blocks& blocks, const Band& band);
    /// How much the staff's scale counts beside the chart's when arrangements are compared.
    static constexpr float STAFF_WEIGHT = 0.25f;
    /// The arrangement that fits better, each in its band (a notch takes the top of an upright
    /// screen, the sides of a turned one), with the piano hidden and shown alike: one that keeps
    /// the chart above its floor first, then the chart's scale, the staff's settling near ties
    /// (upright when equal).
    static Arrangement Best(const Blocks& upright, const Band& uprightBand, const Blocks& wide,
                            const Band& wideBand);

    Arrangement _arrangement = Arrangement::Upright;
    Blocks _blocks;
    /// Canvas units the top bar takes, a notch's drop included.
    float _topInset = 0.0f;
    /// Canvas units kept free along the left and the right edge (a notch at a side).
    float _sideInset = 0.0f;
    /// The strip a shown banner covers.
    float _bannerHeight = 0.0f;
    engine::Ref<engine::RectTransform> _canvas;
    engine::Ref<engine::RectTransform> _chartArea;
    engine::Ref<engine::RectTransform> _staff;
    engine::Ref<engine::SceneObject> _piano;
    /// Wide only: the turned piano's length follows the band.
    engine::Ref<RotatedPianoAligner> _turnedPianoAligner;
    /// Absent: no banner is ever shown.
    engine::Ref<AdsManager> _ads;

    /// The band as this frame sees it.
    Band CurrentBand() const;
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    void PlacePiano(const Band& band, const Plan& plan);

    /// The plans for the band last laid out, with the piano as the band has it and shown: the
    /// band changes only when the window, the banner or the piano does, so a frame that changes
    /// none of them plans nothing.
    std::optional<Band> plannedBand;
    Plan plan;
    Plan shownPlan;
};

}  // namespace MainScene
