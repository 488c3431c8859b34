#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int SUBPIXEL_BITS = 8;
constexpr std::int64_t SUBPIXELS = 1 << SUBPIXEL_BITS;
constexpr std::int64_t HALF_PIXEL = SUBPIXELS / 2;
constexpr int BAND_ROWS = 32;
constexpr std::size_t BATCH_TRIANGLES = 4096;
// Corners further out than this many pixels from the viewport's centre are clipped away, which
// keeps the fixed-point edge arithmetic far inside 64 bits.
constexpr float GUARD_PIXELS = 8192.0f;
constexpr int MAX_CORNERS = 12;

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Keeps the part of a convex polygon where dot(plane, clip) ≥ 0.
template <typename Vertex>
int ClipPolygon(const Vertex* in, int count, glm::vec4 plane, Vertex* out) {
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        const float da = glm::dot(plane, a.clip);
        const float db = glm::dot(plane, b.clip);
        if (da >= 0.0f) {
            out[written++] = a;
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            out[written++] = {glm::mix(a.clip, b.clip, t), glm::mix(a.color, b.color, t)};
        }
    }
    return written;
}

std::int64_t Fixed(float pixels) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(pixels) * SUBPIXELS));
}

/// The first pixel whose centre is at or right of (below) `fixed`, and the last at or left.
int FirstCentre(std::int64_t fixed) {
    return static_cast<int>(std::ceil(static_cast<double>(fixed - HALF_PIXEL) / SUBPIXELS));
}
int LastCentre(std::int64_t fixed) {
    return static_cast<int>(std::floor(static_cast<double>(fixed - HALF_PIXEL) / SUBPIXELS));
}
}  // namespace

Rasterizer::Rasterizer(int helpers) : workers(helpers) {}

void Rasterizer::Draw(const std::vector<RenderView>& views, const PixelTarget& target) {
    for (const RenderView& view : views) {
        Draw(view, target);
    }
}

void Rasterizer::Draw(const RenderView& view, const PixelTarget& target) {
    const int left = std::max(view.rect.x, 0);
    const int top = std::max(view.rect.y, 0);
    const int right = std::min(view.rect.x + view.rect.z, target.width);
    const int bottom = std::min(view.rect.y + view.rect.w, target.height);
    if (right <= left || bottom <= top || !target.pixels) {
        return;
    }
    const glm::ivec4 clip{left, top, right, bottom};
    if (view.background.a > 0.0f) {
        const std::uint8_t r = Channel(view.background.r), g = Channel(view.background.g),
                           b = Channel(view.background.b);
        for (int y = top; y < bottom; ++y) {
            std::uint8_t* pixel = target.pixels + y * target.pitch + left * 4;
            for (int x = left; x < right; ++x, pixel += 4) {
                pixel[target.red] = r;
                pixel[target.green] = g;
                pixel[target.blue] = b;
                if (target.alpha >= 0) {
                    pixel[target.alpha] = 255;
                }
            }
        }
    }
    depth.assign(static_cast<std::size_t>(right - left) * (bottom - top), 1.0f);
    Shade(view);
    SetUpAndFill(view, clip, target);
}

void Rasterizer::FillBatch(glm::ivec4 clip, const PixelTarget& target) {
    if (triangles.empty()) {
        return;
    }
    const int bandCount = (clip.w - clip.y + BAND_ROWS - 1) / BAND_ROWS;
    bins.resize(std::max<std::size_t>(bins.size(), bandCount));
    for (int band = 0; band < bandCount; ++band) {
        bins[band].clear();
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Setup& triangle = triangles[i];
        const int first = (triangle.minY - clip.y) / BAND_ROWS;
        const int last = (triangle.maxY - clip.y) / BAND_ROWS;
        for (int band = first; band <= last; ++band) {
            bins[band].push_back(static_cast<std::uint32_t>(i));
        }
    }
    workers.Run(bandCount, [&](int band) { FillBand(band, clip, target); });
    triangles.clear();
}

void Rasterizer::Shade(const RenderView& view) {
    std::vector<std::size_t> offsets;
    std::size_t total = 0;
    for (const RenderItem& item : view.items) {
        offsets.push_back(total);
        total += item.mesh->positions.size();
    }
    vertices.resize(total);
    workers.Run(static_cast<int>(view.items.size()), [&](int index) {
        const RenderItem& item = view.items[index];
        const Mesh& mesh = *item.mesh;
        const glm::mat4 toClip = view.viewProjection * item.world;
        Vertex* out = vertices.data() + offsets[index];
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec4 position(mesh.positions[i], 1.0f);
            const glm::vec3 world = glm::vec3(item.world * position);
            const glm::vec3 normal = glm::normalize(item.normalMatrix * mesh.normals[i]);
            out[i].clip = toClip * position;
            out[i].color = view.light.Shade(world, normal, mesh.colors[i] * item.tint, view);
        }
    });
}

void Rasterizer::SetUpAndFill(const RenderView& view, glm::ivec4 clip, const PixelTarget& target) {
    triangles.clear();
    const float guardX = std::max(1.0f, 2.0f * GUARD_PIXELS / static_cast<float>(view.rect.z));
    const float guardY = std::max(1.0f, 2.0f * GUARD_PIXELS / static_cast<float>(view.rect.w));
    const glm::vec4 planes[] = {{0, 0, 1, 1},      {0, 0, -1, 1},      {-1, 0, 0, guardX},
                                {1, 0, 0, guardX}, {0, -1, 0, guardY}, {0, 1, 0, guardY}};
    std::size_t base = 0;
    for (const RenderItem& item : view.items) {
        const std::vector<std::uint32_t>& indices = item.mesh->indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vertex corners[MAX_CORNERS] = {vertices[base + indices[i]],
                                           vertices[base + indices[i + 1]],
                                           vertices[base + indices[i + 2]]};
            // A corner at infinity or not a number (a broken mesh or camera) has no place.
            if (!std::all_of(corners, corners + 3, [](const Vertex& v) {
                    return std::isfinite(v.clip.x) && std::isfinite(v.clip.y) &&
                           std::isfinite(v.clip.z) && std::isfinite(v.clip.w);
                })) {
                continue;
            }
            int count = 3;
            for (const glm::vec4& plane : planes) {
                const bool outside = std::any_of(corners, corners + count, [&](const Vertex& v) {
                    return glm::dot(plane, v.clip) < 0.0f;
                });
                if (outside) {
                    Vertex kept[MAX_CORNERS];
                    count = ClipPolygon(corners, count, plane, kept);
                    std::copy(kept, kept + count, corners);
                }
                if (count < 3) {
                    break;
                }
            }
            Emit(corners, count, view, clip);
            // Batches keep the set-up triangles few; each batch fills in order, so what is
            // drawn later still wins only where it is nearer.
            if (triangles.size() >= BATCH_TRIANGLES) {
                FillBatch(clip, target);
            }
        }
        base += item.mesh->positions.size();
    }
    FillBatch(clip, target);
}

void Rasterizer::Emit(const Vertex* corners, int count, const RenderView& view, glm::ivec4 clip) {
    for (int i = 1; i + 1 < count; ++i) {
        AddTriangle(corners[0], corners[i], corners[i + 1], view, clip);
    }
}

void Rasterizer::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                             const RenderView& view, glm::ivec4 clip) {
    Setup triangle;
    const Vertex* corners[3] = {&a, &b, &c};
    // Clipping leaves w > 0 but for a triangle squeezed onto the eye point itself.
    if (a.clip.w <= 0.0f || b.clip.w <= 0.0f || c.clip.w <= 0.0f) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const glm::vec4& position = corners[i]->clip;
        const float inverseW = 1.0f / position.w;
        const float sx = static_cast<float>(view.rect.x) +
                         (position.x * inverseW + 1.0f) * 0.5f * static_cast<float>(view.rect.z);
        const float sy = static_cast<float>(view.rect.y) +
                         (1.0f - position.y * inverseW) * 0.5f * static_cast<float>(view.rect.w);
        triangle.x[i] = Fixed(sx);
        triangle.y[i] = Fixed(sy);
        triangle.z[i] = position.z * inverseW * 0.5f + 0.5f;
        triangle.inverseW[i] = inverseW;
        triangle.colorOverW[i] = corners[i]->color * inverseW;
    }
    // Counter-clockwise with y up is negative area with y down; others face away.
    const std::int64_t area = (triangle.x[1] - triangle.x[0]) * (triangle.y[2] - triangle.y[0]) -
                              (triangle.y[1] - triangle.y[0]) * (triangle.x[2] - triangle.x[0]);
    if (area >= 0) {
        return;
    }
    std::swap(triangle.x[1], triangle.x[2]);
    std::swap(triangle.y[1], triangle.y[2]);
    std::swap(triangle.z[1], triangle.z[2]);
    std::swap(triangle.inverseW[1], triangle.inverseW[2]);
    std::swap(triangle.colorOverW[1], triangle.colorOverW[2]);
    triangle.minX =
        std::max(FirstCentre(std::min({triangle.x[0], triangle.x[1], triangle.x[2]})), clip.x);
    triangle.maxX =
        std::min(LastCentre(std::max({triangle.x[0], triangle.x[1], triangle.x[2]})), clip.z - 1);
    triangle.minY =
        std::max(FirstCentre(std::min({triangle.y[0], triangle.y[1], triangle.y[2]})), clip.y);
    triangle.maxY =
        std::min(LastCentre(std::max({triangle.y[0], triangle.y[1], triangle.y[2]})), clip.w - 1);
    if (triangle.minX > triangle.maxX || triangle.minY > triangle.maxY) {
        return;
    }
    triangles.push_back(triangle);
}

void Rasterizer::FillBand(int band, glm::ivec4 clip, const PixelTarget& target) {
    const int top = clip.y + band * BAND_ROWS;
    const int bottom = std::min(top + BAND_ROWS, clip.w) - 1;
    for (std::uint32_t index : bins[band]) {
        Fill(triangles[index], top, bottom, clip, target);
    }
}

void Rasterizer::Fill(const Setup& t, int top, int bottom, glm::ivec4 clip,
                      const PixelTarget& target) {
    const int firstRow = std::max(t.minY, top);
    const int lastRow = std::min(t.maxY, bottom);
    if (firstRow > lastRow) {
        return;
    }
    // Edge i runs from corner i+1 to corner i+2, opposite corner i; inside is ≥ 0 (> 0 on
    // edges that are neither top nor left, so shared edges are filled once).
    std::int64_t stepX[3], stepY[3], rowStart[3];
    const std::int64_t px = static_cast<std::int64_t>(t.minX) * SUBPIXELS + HALF_PIXEL;
    const std::int64_t py = static_cast<std::int64_t>(firstRow) * SUBPIXELS + HALF_PIXEL;
    for (int i = 0; i < 3; ++i) {
        const int from = (i + 1) % 3;
        const int to = (i + 2) % 3;
        const std::int64_t dx = t.x[to] - t.x[from];
        const std::int64_t dy = t.y[to] - t.y[from];
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        stepX[i] = -dy * SUBPIXELS;
        stepY[i] = dx * SUBPIXELS;
        rowStart[i] = dx * (py - t.y[from]) - dy * (px - t.x[from]) - (topLeft ? 0 : 1);
    }
    const double area = static_cast<double>((t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) -
                                            (t.y[1] - t.y[0]) * (t.x[2] - t.x[0]));
    const float inverseArea = static_cast<float>(1.0 / area);
    const int width = clip.z - clip.x;
    for (int y = firstRow; y <= lastRow; ++y) {
        std::int64_t e[3] = {rowStart[0], rowStart[1], rowStart[2]};
        float* depthRow = depth.data() + static_cast<std::size_t>(y - clip.y) * width - clip.x;
        std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        for (int x = t.minX; x <= t.maxX; ++x) {
            if ((e[0] | e[1] | e[2]) >= 0) {
                // Undo the tie bias for the weights: it is far below their precision anyway.
                const float w0 = static_cast<float>(e[0]) * inverseArea;
                const float w1 = static_cast<float>(e[1]) * inverseArea;
                const float w2 = 1.0f - w0 - w1;
                const float z = w0 * t.z[0] + w1 * t.z[1] + w2 * t.z[2];
                if (z < depthRow[x]) {
                    depthRow[x] = z;
                    const float inverseW =
                        w0 * t.inverseW[0] + w1 * t.inverseW[1] + w2 * t.inverseW[2];
                    const glm::vec4 color =
                        (w0 * t.colorOverW[0] + w1 * t.colorOverW[1] + w2 * t.colorOverW[2]) /
                        inverseW;
                    std::uint8_t* pixel = row + x * 4;
                    pixel[target.red] = Channel(color.r);
                    pixel[target.green] = Channel(color.g);
                    pixel[target.blue] = Channel(color.b);
                    if (target.alpha >= 0) {
                        pixel[target.alpha] = 255;
                    }
                }
            }
            for (int i = 0; i < 3; ++i) {
                e[i] += stepX[i];
            }
        }
        for (int i = 0; i < 3; ++i) {
            rowStart[i] += stepY[i];
        }
    }
}

}  // namespace engine
