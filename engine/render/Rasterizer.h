#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderView.h"
#include "engine/render/WorkerPool.h"

namespace engine {

/// 32-bit pixels to draw into, y down: where each channel's byte sits within a pixel.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    int red = 0;
    int green = 1;
    int blue = 2;
    /// -1 when the pixels have no alpha byte; covered pixels get 255.
    int alpha = 3;
};

/// Draws 3D views into 32-bit pixels with a depth buffer, on the CPU: triangles clipped to the
/// near and far planes, back faces culled (front faces are counter-clockwise), covered pixels
/// found by the pixel-centre rule with a top-left tie rule on 1/256-pixel vertex positions,
/// colours lit per vertex and interpolated with perspective, depth tested "less". Bands of
/// rows are drawn in parallel.
class Rasterizer {
public:
    /// `helpers` threads beside the caller's.
    explicit Rasterizer(int helpers = WorkerPool::DefaultHelpers());

    /// Draws every view in order, each with its depth buffer cleared first.
    void Draw(const std::vector<RenderView>& views, const PixelTarget& target);
    void Draw(const RenderView& view, const PixelTarget& target);

private:
    struct Vertex {
        glm::vec4 clip;
        glm::vec4 color;
    };
    /// A triangle ready to fill: fixed-point corners and what interpolates across it.
    struct Setup {
        std::int64_t x[3];
        std::int64_t y[3];
        float z[3];
        float inverseW[3];
        glm::vec4 colorOverW[3];
        int minX, minY, maxX, maxY;
    };

    void Shade(const RenderView& view);
    /// Sets up the view's triangles and fills them, a batch at a time.
    void SetUpAndFill(const RenderView& view, glm::ivec4 clip, const PixelTarget& target);
    /// Fills the set-up triangles, bands of rows in parallel, and forgets them.
    void FillBatch(glm::ivec4 clip, const PixelTarget& target);
    void Emit(const Vertex* corners, int count, const RenderView& view, glm::ivec4 clip);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const RenderView& view,
                     glm::ivec4 clip);
    void FillBand(int band, glm::ivec4 clip, const PixelTarget& target);
    void Fill(const Setup& triangle, int top, int bottom, glm::ivec4 clip,
              const PixelTarget& target);

    WorkerPool workers;
    std::vector<Vertex> vertices;
    std::vector<Setup> triangles;
    std::vector<std::vector<std::uint32_t>> bins;
    std::vector<float> depth;
};

}  // namespace engine
