#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "tools/photos/Colour.h"

namespace photos {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A transparent RGBA picture drawn with SDL's software renderer at SUPERSAMPLE times its size
/// and box-filtered down, which is what gives the shapes their smooth edges. Coordinates are
/// in pixels of the final picture, y down.
class PicturePainter {
public:
    static constexpr int SUPERSAMPLE = 3;

    /// A vertex of a shaded mesh, in picture pixels.
    struct Vertex {
        glm::vec2 position;
        Colour colour;
    };

    /// Throws std::runtime_error when SDL cannot make the surface or renderer.
    PicturePainter(int width, int height);
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }

    /// Blends a convex outline filled with one colour.
    void FillConvex(const std::vector<glm::vec2>& outline, Colour colour);
    /// Blends a convex outline shaded from the colour at its centre point to the rim colour.
    void FillConvexRadial(const std::vector<glm::vec2>& outline, glm::vec2 centre,
                          Colour centreColour, Colour rimColour);
    /// Blends triangles given three vertices each, colours interpolated across them.
    void FillTriangles(const std::vector<Vertex>& triangles);
    /// A band between two closed outlines with the same point count (a ring, a rim).
    void FillBand(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner,
                  Colour colour);
    /// A straight stroke of the width with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float width, Colour colour);

    /// Makes the pixels outside the circle but within reach of its centre (on both axes)
    /// transparent again, so that a drawing confined to a round window can be made before
    /// anything else is drawn around it.
    void EraseOutsideCircle(glm::vec2 centre, float radius, float reach);

    /// The picture at its final size, each pixel the average of its supersamples.
    SurfacePtr Downsampled() const;

private:
    SDL_Vertex ToSdl(const Vertex& vertex) const;

    int width;
    int height;
    SurfacePtr canvas;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace photos
