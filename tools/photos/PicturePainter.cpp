#include "tools/photos/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/photos/Shapes.h"

namespace photos {

namespace {

std::uint8_t* Row(SDL_Surface* surface, int y) {
    return static_cast<std::uint8_t*>(surface->pixels) +
           static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

SurfacePtr MakeSurface(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
    }
    return surface;
}

// The leftmost point of a wide outline, the topmost of a tall one.
std::size_t ExtremePoint(const std::vector<glm::vec2>& outline) {
    glm::vec2 low = outline[0];
    glm::vec2 high = outline[0];
    for (const glm::vec2& point : outline) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const int axis = high.x - low.x >= high.y - low.y ? 0 : 1;
    std::size_t extreme = 0;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        if (outline[i][axis] < outline[extreme][axis]) {
            extreme = i;
        }
    }
    return extreme;
}

}  // namespace

PicturePainter::PicturePainter(int width, int height)
    : width(width), height(height), canvas(MakeSurface(width * SUPERSAMPLE, height * SUPERSAMPLE)) {
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    renderer = SDL_CreateSoftwareRenderer(canvas.get());
    if (renderer == nullptr) {
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

PicturePainter::~PicturePainter() {
    SDL_DestroyRenderer(renderer);
}

SDL_Vertex PicturePainter::ToSdl(const Vertex& vertex) const {
    const glm::vec2 position = vertex.position * static_cast<float>(SUPERSAMPLE);
    const Colour& c = vertex.colour;
    return SDL_Vertex{{position.x, position.y}, {c.r, c.g, c.b, c.a}, {0.0f, 0.0f}};
}

void PicturePainter::FillTriangles(const std::vector<Vertex>& triangles) {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles.size());
    for (const Vertex& vertex : triangles) {
        vertices.push_back(ToSdl(vertex));
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void PicturePainter::FillConvex(const std::vector<glm::vec2>& outline, Colour colour) {
    if (outline.size() < 3) {
        return;
    }
    // SDL tests every pixel of a triangle's bounding box, so a fan of long wedges costs many
    // times the shape's area. Zigzagging from the extreme point of the longer side cuts the
    // shape into slices across it instead.
    const std::size_t count = outline.size();
    const std::size_t start = ExtremePoint(outline);
    const auto at = [&](std::size_t offset, bool forward) {
        return outline[(start + (forward ? offset : count - offset)) % count];
    };
    std::vector<Vertex> triangles;
    triangles.reserve(3 * (count - 2));
    std::size_t forward = 1;
    std::size_t backward = 1;
    glm::vec2 previous = outline[start];
    bool stepForward = true;
    while (forward + backward < count) {
        const glm::vec2 a = at(forward, true);
        const glm::vec2 b = at(backward, false);
        triangles.push_back({previous, colour});
        triangles.push_back({a, colour});
        triangles.push_back({b, colour});
        previous = stepForward ? a : b;
        if (stepForward) {
            ++forward;
        } else {
            ++backward;
        }
        stepForward = !stepForward;
    }
    FillTriangles(triangles);
}

void PicturePainter::FillConvexRadial(const std::vector<glm::vec2>& outline, glm::vec2 centre,
                                      Colour centreColour, Colour rimColour) {
    std::vector<Vertex> triangles;
    triangles.reserve(3 * outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        triangles.push_back({centre, centreColour});
        triangles.push_back({outline[i], rimColour});
        triangles.push_back({outline[(i + 1) % outline.size()], rimColour});
    }
    FillTriangles(triangles);
}

void PicturePainter::FillBand(const std::vector<glm::vec2>& outer,
                              const std::vector<glm::vec2>& inner, Colour colour) {
    if (outer.size() != inner.size() || outer.size() < 3) {
        return;
    }
    std::vector<Vertex> triangles;
    triangles.reserve(6 * outer.size());
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        triangles.push_back({outer[i], colour});
        triangles.push_back({outer[next], colour});
        triangles.push_back({inner[i], colour});
        triangles.push_back({inner[i], colour});
        triangles.push_back({outer[next], colour});
        triangles.push_back({inner[next], colour});
    }
    FillTriangles(triangles);
}

void PicturePainter::Line(glm::vec2 a, glm::vec2 b, float width, Colour colour) {
    FillConvex(Shapes::Capsule(a, b, width / 2), colour);
}

void PicturePainter::EraseOutsideCircle(glm::vec2 centre, float radius, float reach) {
    SDL_RenderFlush(renderer);
    const float cx = centre.x * SUPERSAMPLE;
    const float cy = centre.y * SUPERSAMPLE;
    const float inner = radius * SUPERSAMPLE;
    const float outer = reach * SUPERSAMPLE;
    const int left = std::max(0, static_cast<int>(cx - outer));
    const int right = std::min(canvas->w, static_cast<int>(cx + outer) + 1);
    const int top = std::max(0, static_cast<int>(cy - outer));
    const int bottom = std::min(canvas->h, static_cast<int>(cy + outer) + 1);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(Row(canvas.get(), y));
        const float dy = y + 0.5f - cy;
        for (int x = left; x < right; ++x) {
            const float dx = x + 0.5f - cx;
            if (dx * dx + dy * dy > inner * inner) {
                pixels[x] = 0;
            }
        }
    }
}

SurfacePtr PicturePainter::Downsampled() const {
    // The renderer batches its drawing; the surface holds it only after a flush.
    SDL_RenderFlush(renderer);
    SurfacePtr result = MakeSurface(width, height);
    constexpr int SAMPLES = SUPERSAMPLE * SUPERSAMPLE;
    SDL_Surface* source = canvas.get();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = Row(result.get(), y);
        const std::uint8_t* rows = Row(source, y * SUPERSAMPLE);
        for (int x = 0; x < width; ++x) {
            // Colours are averaged weighted by alpha so that transparent samples, whatever
            // colour they hold, do not darken an edge.
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < SUPERSAMPLE; ++sy) {
                const std::uint8_t* in = rows + sy * source->pitch + 4 * x * SUPERSAMPLE;
                for (int sx = 0; sx < SUPERSAMPLE; ++sx, in += 4) {
                    const std::uint32_t alpha = in[3];
                    sum[0] += in[0] * alpha;
                    sum[1] += in[1] * alpha;
                    sum[2] += in[2] * alpha;
                    sum[3] += alpha;
                }
            }
            for (int c = 0; c < 3; ++c) {
                out[4 * x + c] =
                    sum[3] == 0 ? 0 : static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
            }
            out[4 * x + 3] = static_cast<std::uint8_t>((sum[3] + SAMPLES / 2) / SAMPLES);
        }
    }
    return result;
}

}  // namespace photos
