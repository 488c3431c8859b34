#include "engine/backend/sdl/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Relative difference of proportions below which a vector drawing counts as drawn unstretched.
constexpr float ASPECT_TOLERANCE = 0.03f;

/// A window-pixel rectangle as whole pixels covering it, cut to `outer` when there is one.
SDL_Rect ClipRect(glm::vec4 rect, const std::optional<SDL_Rect>& outer) {
    SDL_Rect pixels{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)), 0,
                    0};
    pixels.w = static_cast<int>(std::ceil(rect.x + rect.z)) - pixels.x;
    pixels.h = static_cast<int>(std::ceil(rect.y + rect.w)) - pixels.y;
    SDL_Rect cut = pixels;
    if (outer && !SDL_IntersectRect(&pixels, &*outer, &cut)) {
        cut = SDL_Rect{outer->x, outer->y, 0, 0};
    }
    return cut;
}

// Above this share of the frame, one whole repaint is cheaper than painting the parts.
constexpr double WHOLE_FRAME_SHARE = 0.6;
// A translucent fill over at least this share of the frame dims what lies under a page: that is
// kept in a layer.
constexpr double BACKDROP_SHARE = 0.5;

bool MostOf(const DirtyRegion& region, const DirtyRegion::Rect& frame) {
    return static_cast<double>(region.Area()) >
           WHOLE_FRAME_SHARE * static_cast<double>(frame.Area());
}

/// The pixel layout of what the renderer draws into, for a layer that blends exactly as it does.
Uint32 TargetFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format =
        window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

Uint32 Packed(SDL_Color c) {
    return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 |
           static_cast<Uint32>(c.b) << 8 | c.a;
}

bool SameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
}

SDL_Rect ToSdl(const DirtyRegion::Rect& rect) {
    return SDL_Rect{rect.x, rect.y, rect.w, rect.h};
}

/// The whole pixels the corners' box touches, cut to the clip and the frame.
DirtyRegion::Rect Bounds(const glm::vec2 screen[4], const std::optional<SDL_Rect>& clip,
                         glm::ivec2 frame) {
    const glm::vec2 low = glm::min(glm::min(screen[0], screen[1]), glm::min(screen[2], screen[3]));
    const glm::vec2 high = glm::max(glm::max(screen[0], screen[1]), glm::max(screen[2], screen[3]));
    SDL_Rect box{static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)), 0, 0};
    box.w = static_cast<int>(std::ceil(high.x)) - box.x;
    box.h = static_cast<int>(std::ceil(high.y)) - box.y;
    const SDL_Rect whole{0, 0, frame.x, frame.y};
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&box, &whole, &cut) ||
        (clip && !SDL_IntersectRect(&cut, &*clip, &cut))) {
        return {};
    }
    return DirtyRegion::Rect{cut.x, cut.y, cut.w, cut.h};
}

/// Whether the quad is a fill or a picture copied pixel for pixel, upright and unmirrored: the
/// only copies that a clip cuts without changing the pixels inside it.
bool IsUnscaledCopy(SDL_Texture* texture, const glm::vec2 screen[4]) {
    if (!texture) {
        return true;
    }
    constexpr float TOLERANCE = 0.01f;
    const glm::vec2 across = screen[1] - screen[0];
    const glm::vec2 up = screen[3] - screen[0];  // window y runs down
    const bool upright = std::abs(across.y) < TOLERANCE && std::abs(up.x) < TOLERANCE &&
                         across.x > 0.0f && up.y < 0.0f;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const auto same = [](float length, int pixels) { return std::abs(length - pixels) < 0.5f; };
    return upright && same(across.x, w) && same(-up.y, h);
}

SDL_Color ToSdl(glm::vec4 color) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

glm::vec2 Horizontal(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return {0.0f, 0.0f};
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return {1.0f, 0.0f};
        default:
            return {0.5f, 0.0f};
    }
}

float Vertical(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 0.0f;
        default:
            return 0.5f;
    }
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_RendererInfo info;
    retainsFrame = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

UiRenderer::~UiRenderer() {
    const auto destroyAll = [](auto& cache) {
        for (auto& [key, entry] : cache) {
            SDL_DestroyTexture(entry.texture);
        }
    };
    destroyAll(sprites);
    destroyAll(texts);
    ReleaseLayer();
}

void UiRenderer::ForgetExpired() {
    const auto forget = [](auto& cache) {
        std::erase_if(cache, [](auto& item) {
            if (!item.second.owner.expired()) {
                return false;
            }
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    };
    forget(sprites);
    forget(texts);
}

void UiRenderer::Draw(glm::vec4 background, const std::function<void()>& underlay) {
    ForgetExpired();
    ++drawCount;
    glm::ivec2 size(0);
    SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    const SDL_Color clear = ToSdl(background);
    if (size != outputSize || !SameColor(clear, lastBackground) || !retainsFrame || underlay) {
        wholeFrame = true;
    }
    outputSize = size;
    lastBackground = clear;
    previousOps.swap(ops);
    ops.clear();
    Collect();
    ForgetUndrawnPictures();

    DirtyRegion region;
    // The 3D pass draws straight into the frame, under everything: no layer then.
    layered = retainsFrame && !underlay ? LayeredQuads() : 0;
    if (layered > 0 && !UpdateLayer(clear, region)) {
        layered = 0;
    }
    if (layered == 0) {
        // The texture stays for the next page: making one costs more than a frame's painting.
        layer.current = false;
        layer.ops.clear();
        layerPaintedPixels = 0;
    }
    const DirtyRegion::Rect frame{0, 0, size.x, size.y};
    if (!wholeFrame) {
        FindChanges(previousOps, ops, region);
        // The layer's part is a plain copy, which any edge cuts cleanly.
        TakeInWholeQuads(std::span<const DrawOp>(ops).subspan(layered), region);
        wholeFrame = MostOf(region, frame);
    }
    if (wholeFrame) {
        region.Clear();
        region.Add(frame);
        wholeFrame = false;
    }
    paintedPixels = region.Area();
    for (const DirtyRegion::Rect& area : region.Rects()) {
        if (layered > 0) {
            PaintOverLayer(area);
        } else {
            Paint(area, clear, ops, underlay);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // Nothing of the textures drawn this frame is needed to compare the next one with.
    for (DrawOp& op : ops) {
        op.texture = nullptr;
    }
}

size_t UiRenderer::LayeredQuads() const {
    const double frame = static_cast<double>(outputSize.x) * outputSize.y;
    for (size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        if (!op.texture && op.tint.a < 255 &&
            static_cast<double>(op.bounds.Area()) >= BACKDROP_SHARE * frame) {
            return i + 1;
        }
    }
    return 0;
}

bool UiRenderer::UpdateLayer(SDL_Color background, DirtyRegion& changed) {
    const std::span<const DrawOp> held(ops.data(), layered);
    const DirtyRegion::Rect frame{0, 0, outputSize.x, outputSize.y};
    DirtyRegion region;
    if (layer.size != outputSize) {
        ReleaseLayer();
    }
    if (!layer.texture) {
        layer.texture = SDL_CreateTexture(renderer, TargetFormat(renderer),
                                          SDL_TEXTUREACCESS_TARGET, outputSize.x, outputSize.y);
        if (!layer.texture) {
            return false;
        }
        layer.size = outputSize;
    }
    if (!layer.current || !SameColor(layer.background, background)) {
        region.Add(frame);
    } else {
        FindChanges(layer.ops, held, region);
        TakeInWholeQuads(held, region);
        if (MostOf(region, frame)) {
            region.Clear();
            region.Add(frame);
        }
    }
    layerPaintedPixels = region.Area();
    if (!region.Empty()) {
        if (SDL_SetRenderTarget(renderer, layer.texture) != 0) {
            ReleaseLayer();
            return false;
        }
        for (const DirtyRegion::Rect& area : region.Rects()) {
            Paint(area, background, held, {});
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    for (const DirtyRegion::Rect& area : region.Rects()) {
        changed.Add(area);
    }
    layer.current = true;
    layer.background = background;
    layer.ops.assign(held.begin(), held.end());
    for (DrawOp& op : layer.ops) {
        op.texture = nullptr;
    }
    return true;
}

void UiRenderer::ReleaseLayer() {
    if (layer.texture) {
        SDL_DestroyTexture(layer.texture);
    }
    layer = Layer{};
    layerPaintedPixels = 0;
}

void UiRenderer::Collect() {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->FitToWindow();
        CollectTree(canvas->GetSceneObject(), *canvas, 1.0f);
    }
}

bool UiRenderer::DrawOp::SameAs(const DrawOp& other) const {
    return serial == other.serial && opaque == other.opaque && SameColor(tint, other.tint) &&
           SameRect(clip, other.clip) &&
           std::equal(std::begin(screen), std::end(screen), std::begin(other.screen));
}

size_t UiRenderer::DrawOp::Hash() const {
    size_t hash = std::hash<long>{}(serial) ^ (static_cast<size_t>(Packed(tint)) << 1);
    for (const glm::vec2& corner : screen) {
        hash = hash * 31 + std::hash<float>{}(corner.x);
        hash = hash * 31 + std::hash<float>{}(corner.y);
    }
    return hash;
}

void UiRenderer::FindChanges(std::span<const DrawOp> before, std::span<const DrawOp> now,
                             DirtyRegion& region) {
    std::unordered_map<size_t, std::vector<size_t>> earlier;
    for (size_t i = before.size(); i-- > 0;) {
        earlier[before[i].Hash()].push_back(i);  // last entry: first in drawing order
    }
    std::vector<bool> matched(before.size(), false);
    long lastMatched = -1;
    for (const DrawOp& op : now) {
        auto found = earlier.find(op.Hash());
        std::optional<size_t> match;
        if (found != earlier.end()) {
            auto& candidates = found->second;
            for (size_t k = candidates.size(); k-- > 0;) {
                if (before[candidates[k]].SameAs(op)) {
                    match = candidates[k];
                    candidates.erase(candidates.begin() + static_cast<long>(k));
                    break;
                }
            }
        }
        if (!match) {
            region.Add(op.bounds);
            continue;
        }
        matched[*match] = true;
        if (static_cast<long>(*match) < lastMatched) {
            // Drawn in another order than before: what lies under or over it may differ.
            region.Add(op.bounds);
        } else {
            lastMatched = static_cast<long>(*match);
        }
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!matched[i]) {
            region.Add(before[i].bounds);
        }
    }
}

void UiRenderer::TakeInWholeQuads(std::span<const DrawOp> quads, DirtyRegion& region) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawOp& op : quads) {
            if (!op.paintsWhole) {
                continue;
            }
            bool touches = false;
            bool inside = false;
            for (const DirtyRegion::Rect& area : region.Rects()) {
                touches = touches || area.Overlaps(op.bounds);
                inside = inside || area.Contains(op.bounds);
            }
            if (touches && !inside) {
                region.Add(op.bounds);
                grew = true;
            }
        }
    }
}

void UiRenderer::Paint(const DirtyRegion::Rect& area, SDL_Color background,
                       std::span<const DrawOp> quads, const std::function<void()>& underlay) {
    const SDL_Rect pixels = ToSdl(area);
    SDL_RenderSetClipRect(renderer, &pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer, &pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (underlay) {
        // Only ever with the whole frame: the 3D pass draws where it likes.
        SDL_RenderSetClipRect(renderer, nullptr);
        underlay();
    }
    DrawQuads(pixels, quads);
}

void UiRenderer::PaintOverLayer(const DirtyRegion::Rect& area) {
    const SDL_Rect pixels = ToSdl(area);
    SDL_RenderSetClipRect(renderer, &pixels);
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, layer.texture, &pixels, &pixels);
    DrawQuads(pixels, std::span<const DrawOp>(ops).subspan(layered));
}

void UiRenderer::DrawQuads(const SDL_Rect& area, std::span<const DrawOp> quads) {
    const DirtyRegion::Rect bounds{area.x, area.y, area.w, area.h};
    for (const DrawOp& op : quads) {
        if (!op.bounds.Overlaps(bounds)) {
            continue;
        }
        SDL_Rect cut = area;
        if (op.clip && !SDL_IntersectRect(&area, &*op.clip, &cut)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, &cut);
        Execute(op);
    }
}

void UiRenderer::ForgetUndrawnPictures() {
    // Pictures that left the screen and can be decoded again give their texture back, so
    // stepping through every fingering photo does not keep them all.
    std::erase_if(sprites, [this](auto& item) {
        const auto sprite = std::static_pointer_cast<const Sprite>(item.second.owner.lock());
        // Vector drawings at screen size are small and come back often (staff signs): keep them.
        if (!sprite || !sprite->Reloadable() || sprite->IsVector() ||
            item.second.lastDrawn == drawCount) {
            return false;
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

void UiRenderer::CollectTree(SceneObject& object, const Canvas& canvas, float alpha) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        alpha *= group->alpha;
    }
    if (alpha <= 0.0f) {
        return;
    }
    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
        CollectImage(*image, canvas, alpha);
    }
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled()) {
        CollectText(*text, canvas, alpha);
    }
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    if (!mask || !mask->Enabled()) {
        for (const auto& child : object.Children()) {
            CollectTree(*child, canvas, alpha);
        }
        return;
    }
    const std::optional<SDL_Rect> outer = clip;
    clip = ClipRect(mask->ScreenClip(), outer);
    if (clip->w > 0 && clip->h > 0) {
        for (const auto& child : object.Children()) {
            CollectTree(*child, canvas, alpha);
        }
    }
    clip = outer;
}

void UiRenderer::AddQuad(SDL_Texture* texture, long serial, bool opaque, const glm::vec2 screen[4],
                         glm::vec4 color) {
    DrawOp op;
    op.tint = ToSdl(color);
    if (op.tint.a == 0) {
        return;
    }
    op.texture = texture;
    op.serial = serial;
    op.opaque = opaque;
    std::copy(screen, screen + 4, op.screen);
    op.clip = clip;
    op.bounds = Bounds(screen, clip, outputSize);
    op.paintsWhole = !IsUnscaledCopy(texture, screen);
    if (!op.bounds.Empty()) {
        ops.push_back(op);
    }
}

void UiRenderer::Execute(const DrawOp& op) {
    if (DrawAxisAligned(op)) {
        return;
    }
    // Corners arrive counter-clockwise from bottom-left (canvas space); texture v runs down.
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{op.screen[i].x, op.screen[i].y};
        vertices[i].color = op.tint;
        vertices[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
    }
    if (op.texture) {
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, op.texture, vertices, 4, indices, 6);
}

bool UiRenderer::DrawAxisAligned(const DrawOp& op) {
    const glm::vec2* screen = op.screen;
    SDL_Texture* texture = op.texture;
    const SDL_Color tint = op.tint;
    // Most elements are upright, half-turned or quarter-turned: a plain copy or fill is several
    // times cheaper than geometry on the software renderer, which also draws quarter-turned
    // geometry as an unturned copy.
    constexpr float TOLERANCE = 0.01f;
    const auto same = [](float a, float b) { return std::abs(a - b) < TOLERANCE; };
    const bool upright = same(screen[0].y, screen[1].y) && same(screen[0].x, screen[3].x) &&
                         same(screen[2].y, screen[3].y) && same(screen[1].x, screen[2].x);
    const bool quarterTurned = same(screen[0].x, screen[1].x) && same(screen[0].y, screen[3].y) &&
                               same(screen[2].x, screen[3].x) && same(screen[1].y, screen[2].y);
    if (!upright && !quarterTurned) {
        return false;
    }
    const glm::vec2 low = glm::min(glm::min(screen[0], screen[1]), glm::min(screen[2], screen[3]));
    const glm::vec2 high = glm::max(glm::max(screen[0], screen[1]), glm::max(screen[2], screen[3]));
    if (!texture) {
        // Edges on the nearest pixel boundaries: renderers that truncate would otherwise lose a
        // row to a coordinate a rounding error short of a whole pixel.
        const glm::vec2 from = glm::round(low);
        const glm::vec2 to = glm::round(high);
        const SDL_FRect box{from.x, from.y, to.x - from.x, to.y - from.y};
        SDL_SetRenderDrawBlendMode(renderer,
                                   tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer, &box);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    // The picture's width runs from corner 0 (its bottom-left) to corner 1, its height from
    // corner 0 up to corner 3. Turn the picture's x axis onto the first edge; a height running
    // the other way than the turned picture's up is a mirror.
    const glm::vec2 across = screen[1] - screen[0];
    const glm::vec2 up = screen[3] - screen[0];
    const double angle =
        quarterTurned ? (across.y > 0.0f ? 90.0 : 270.0) : (across.x < 0.0f ? 180.0 : 0.0);
    const glm::vec2 turnedUp = quarterTurned ? glm::vec2(across.y > 0.0f ? 1.0f : -1.0f, 0.0f)
                                             : glm::vec2(0.0f, across.x < 0.0f ? 1.0f : -1.0f);
    int flip = glm::dot(up, turnedUp) < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // A half turn is both mirrors, which a copy does without turning anything.
    const bool halfTurn = angle == 180.0;
    if (halfTurn) {
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    const glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 size(glm::length(across), glm::length(up));
    SDL_FRect target{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    if (!op.paintsWhole) {
        // Whole pixels: a copy cut by a repainted part's edge lands where the uncut one does.
        target.x = std::round(target.x);
        target.y = std::round(target.y);
        target.w = std::round(target.w);
        target.h = std::round(target.h);
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture,
                            op.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, halfTurn ? 0.0 : angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

SDL_Texture* UiRenderer::MakeTexture(SDL_Surface* source, SDL_Color colour, bool& opaque) {
    opaque = source->format->Amask == 0 && SDL_HasColorKey(source) == SDL_FALSE && colour.a == 255;
    // One layout for every texture, the target's own: copies between them take the fast path.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!pixels) {
        return nullptr;
    }
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    if (!white && SDL_LockSurface(pixels) == 0) {
        for (int y = 0; y < pixels->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) +
                                                  static_cast<ptrdiff_t>(y) * pixels->pitch);
            for (int x = 0; x < pixels->w; ++x) {
                const Uint32 p = row[x];
                const auto scale = [](Uint32 channel, Uint8 by) { return channel * by / 255u; };
                row[x] = scale(p >> 24, colour.a) << 24 | scale((p >> 16) & 0xFF, colour.r) << 16 |
                         scale((p >> 8) & 0xFF, colour.g) << 8 | scale(p & 0xFF, colour.b);
            }
        }
        SDL_UnlockSurface(pixels);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    return texture;
}

SDL_Texture* UiRenderer::MakeTexture(const Pixels& pixels, SDL_Color colour, bool& opaque) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        return nullptr;
    }
    if (SameColor(colour, SDL_Color{255, 255, 255, 255})) {
        // Already the texture's own layout: one copy, straight from the pixels.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              pixels.width, pixels.height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.argb.data(), pixels.width * 4);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            opaque = pixels.opaque;
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        return texture;
    }
    // A view of the pixels, not a copy: MakeTexture copies what it needs.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels.argb.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!view) {
        return nullptr;
    }
    SDL_Texture* texture = MakeTexture(view, colour, opaque);
    SDL_FreeSurface(view);
    opaque = opaque || (pixels.opaque && colour.a == 255);
    if (texture && opaque) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

const UiRenderer::CachedTexture* UiRenderer::SpriteTexture(const std::shared_ptr<Sprite>& sprite,
                                                           glm::ivec2 pixels, SDL_Color colour) {
    // Vector drawings are rasterised at the size they are drawn at: sharp, and a 1:1 copy is far
    // cheaper than a scaled one. Bitmaps have one texture whatever the size.
    // Only when drawn at its own proportions: a stretched drawing keeps the stretched bitmap.
    const float ownAspect =
        sprite->Height() > 0 ? static_cast<float>(sprite->Width()) / sprite->Height() : 0.0f;
    const float drawnAspect = pixels.y > 0 ? static_cast<float>(pixels.x) / pixels.y : 0.0f;
    const bool sized = sprite->IsVector() && ownAspect > 0.0f &&
                       std::abs(drawnAspect - ownAspect) <= ownAspect * ASPECT_TOLERANCE;
    const glm::ivec2 size =
        sized ? glm::clamp(pixels, glm::ivec2(1), glm::ivec2(MAX_RASTER_SIZE)) : glm::ivec2(0);
    auto& entry = sprites[{sprite.get(), size.x, size.y, Packed(colour)}];
    if (!entry.texture || entry.owner.expired()) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        entry.owner = sprite;
        const std::shared_ptr<const Pixels> raster =
            sized ? sprite->Rasterize(size.x, size.y) : nullptr;
        const std::shared_ptr<const Pixels> source = raster ? raster : sprite->Picture();
        entry.texture = source ? MakeTexture(*source, colour, entry.opaque) : nullptr;
        entry.serial = ++serials;
        // The texture is the copy that counts now; a file-backed picture can decode again.
        sprite->Unload();
    }
    entry.lastDrawn = drawCount;
    return &entry;
}

void UiRenderer::CollectImage(const Image& image, const Canvas& canvas, float alpha) {
    const RectTransform* rect = image.GetSceneObject().GetRectTransform();
    if (!rect) {
        return;
    }
    glm::vec4 local = rect->Rect();
    if (image.sprite && image.preserveAspect && image.sprite->Height() > 0 && local.w > 0) {
        const float pictureAspect =
            static_cast<float>(image.sprite->Width()) / image.sprite->Height();
        const float boxAspect = local.z / local.w;
        const glm::vec2 centre(local.x + local.z * 0.5f, local.y + local.w * 0.5f);
        const glm::vec2 size = pictureAspect > boxAspect
                                   ? glm::vec2(local.z, local.z / pictureAspect)
                                   : glm::vec2(local.w * pictureAspect, local.w);
        local = glm::vec4(centre - size * 0.5f, size);
    }
    const glm::mat4 world = rect->WorldMatrix();
    const glm::vec2 corners[4] = {{local.x, local.y},
                                  {local.x + local.z, local.y},
                                  {local.x + local.z, local.y + local.w},
                                  {local.x, local.y + local.w}};
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        screen[i] = canvas.WorldToScreen(glm::vec2(world * glm::vec4(corners[i], 0.0f, 1.0f)));
    }
    const glm::ivec2 pixels(static_cast<int>(std::lround(glm::length(screen[1] - screen[0]))),
                            static_cast<int>(std::lround(glm::length(screen[3] - screen[0]))));
    if (!image.sprite) {
        AddQuad(nullptr, 0, false, screen, image.color * glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        return;
    }
    // The colour is in the texture: a tinted copy is several times slower than a plain one.
    const CachedTexture* picture = SpriteTexture(image.sprite, pixels, ToSdl(image.color));
    if (picture && picture->texture) {
        AddQuad(picture->texture, picture->serial, picture->opaque, screen,
                glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    }
}

const UiRenderer::CachedText* UiRenderer::TextTexture(const Text& text, TextRequest request,
                                                      float alignment, SDL_Color colour) {
    auto& entry = texts[&text];
    const bool sameLook = entry.alignment == alignment && SameColor(entry.colour, colour);
    if (entry.texture && sameLook && entry.request == request && !entry.owner.expired()) {
        return &entry;
    }
    std::shared_ptr<const TextLayout> layout = fitter.Fit(request);
    entry.request = std::move(request);
    entry.owner = std::const_pointer_cast<Component>(const_cast<Text&>(text).SharedFromThis());
    if (entry.texture && entry.layout == layout && sameLook) {
        return &entry;
    }
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    entry.layout = layout;
    entry.alignment = alignment;
    entry.colour = colour;
    SDL_Surface* surface = TextRasterizer::Render(*layout, alignment, colour);
    if (!surface) {
        return nullptr;
    }
    bool opaque = false;
    const SDL_Color asDrawn{255, 255, 255, 255};
    entry.texture = MakeTexture(surface, asDrawn, opaque);
    entry.serial = ++serials;
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    return entry.texture ? &entry : nullptr;
}

void UiRenderer::CollectText(const Text& text, const Canvas& canvas, float alpha) {
    const RectTransform* rect = text.GetSceneObject().GetRectTransform();
    if (!rect || text.text.empty()) {
        return;
    }
    // How tall one unit of the text's own height is on screen, whatever the turns above it.
    const glm::mat4 world = rect->WorldMatrix();
    const float pixelsPerUnit =
        canvas.ScaleFactor() * glm::length(glm::vec2(world * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    const glm::vec4 local = rect->Rect();
    const auto pixels = [pixelsPerUnit](float units) {
        return static_cast<int>(std::lround(units * pixelsPerUnit));
    };
    TextRequest request;
    request.text = text.text;
    request.together = text.fitTogether;
    request.bold = text.bold;
    request.wrap = text.wrap;
    request.bestFit = text.bestFit;
    request.pixelSize = pixels(text.fontSize);
    request.minPixelSize = pixels(text.minFontSize);
    request.boxWidth = static_cast<int>(local.z * pixelsPerUnit);
    request.boxHeight = static_cast<int>(local.w * pixelsPerUnit);
    const CachedText* rendered =
        TextTexture(text, std::move(request), Horizontal(text.alignment).x, ToSdl(text.color));
    if (!rendered) {
        return;
    }
    // Local units: the world matrix applies the element's scale again on the way to the screen.
    const glm::vec2 size(rendered->width / pixelsPerUnit, rendered->height / pixelsPerUnit);
    const float h = Horizontal(text.alignment).x;
    const float v = Vertical(text.alignment);
    const glm::vec2 origin(local.x + (local.z - size.x) * h, local.y + (local.w - size.y) * v);
    const glm::vec2 corners[4] = {origin, origin + glm::vec2(size.x, 0.0f), origin + size,
                                  origin + glm::vec2(0.0f, size.y)};
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        screen[i] = canvas.WorldToScreen(glm::vec2(world * glm::vec4(corners[i], 0.0f, 1.0f)));
    }
    AddQuad(rendered->texture, rendered->serial, false, screen, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace engine
