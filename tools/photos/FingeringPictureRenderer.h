#pragma once

#include <filesystem>

#include "tools/photos/Fingering.h"
#include "tools/photos/FingeringLayout.h"
#include "tools/photos/PicturePainter.h"

namespace photos {

/// Draws the picture of one fingering on one instrument: the instrument from the front with
/// a fingertip on every closed hole and half over every half-closed one, the thumb in its
/// inset, and the bell's mark when the fingering closes the bell. The picture is
/// FingeringLayout::WIDTH by HEIGHT pixels on a transparent background.
class FingeringPictureRenderer {
public:
    explicit FingeringPictureRenderer(const InstrumentLook& look);

    const FingeringLayout& Layout() const { return layout; }

    /// Throws std::runtime_error when SDL cannot provide a surface to draw on.
    SurfacePtr Render(const Fingering& fingering) const;
    /// Renders and writes a PNG file; false, with an error line, when either fails.
    bool RenderToFile(const Fingering& fingering, const std::filesystem::path& file) const;

private:
    void DrawThumbInset(PicturePainter& painter, Fingering::Cover thumb) const;
    void DrawInsetFrame(PicturePainter& painter) const;
    /// Calls draw(tip, base, radius) for every finger on a front hole.
    template <class Draw>
    void ForEachFinger(const Fingering& fingering, Draw draw) const;

    FingeringLayout layout;
};

}  // namespace photos
