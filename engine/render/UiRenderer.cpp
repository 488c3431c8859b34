#include "engine/render/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"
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

UiRenderer::~UiRenderer() {
    const auto destroyAll = [](auto& cache) {
        for (auto& [key, entry] : cache) {
            SDL_DestroyTexture(entry.texture);
        }
    };
    destroyAll(sprites);
    destroyAll(texts);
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
    const SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    if (underlay) {
        underlay();
    }
    std::vector<Canvas*> canvases;
    SceneManager::ForEachObject([&canvases](SceneObject& object) {
        Canvas* canvas = object.GetComponent<Canvas>();
        if (canvas && !object.Parent() && canvas->IsActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        canvas->FitToWindow();
        DrawTree(canvas->GetSceneObject(), *canvas, 1.0f);
    }
    ForgetUndrawnPictures();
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

void UiRenderer::DrawTree(SceneObject& object, const Canvas& canvas, float alpha) {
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
        DrawImage(*image, canvas, alpha);
    }
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled()) {
        DrawText(*text, canvas, alpha);
    }
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    if (!mask || !mask->Enabled()) {
        for (const auto& child : object.Children()) {
            DrawTree(*child, canvas, alpha);
        }
        return;
    }
    const std::optional<SDL_Rect> outer = clip;
    clip = ClipRect(mask->ScreenClip(), outer);
    if (clip->w <= 0 || clip->h <= 0) {
        clip = outer;  // nothing of the children would show
        return;
    }
    SDL_RenderSetClipRect(renderer, &*clip);
    for (const auto& child : object.Children()) {
        DrawTree(*child, canvas, alpha);
    }
    clip = outer;
    SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
}

void UiRenderer::DrawQuad(SDL_Texture* texture, const glm::vec2 screen[4], glm::vec4 color) {
    const SDL_Color tint = ToSdl(color);
    if (tint.a == 0) {
        return;
    }
    if (DrawAxisAligned(texture, screen, tint)) {
        return;
    }
    // Corners arrive counter-clockwise from bottom-left (canvas space); texture v runs down.
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{screen[i].x, screen[i].y};
        vertices[i].color = tint;
        vertices[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
}

bool UiRenderer::DrawAxisAligned(SDL_Texture* texture, const glm::vec2 screen[4], SDL_Color tint) {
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
    const SDL_FRect target{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, halfTurn ? 0.0 : angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

SDL_Texture* UiRenderer::SpriteTexture(const std::shared_ptr<Sprite>& sprite, glm::ivec2 pixels) {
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
    auto& entry = sprites[{sprite.get(), size.x, size.y}];
    if (!entry.texture || entry.owner.expired()) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        entry.owner = sprite;
        SDL_Surface* raster = sized ? sprite->Rasterize(size.x, size.y) : nullptr;
        SDL_Surface* source = raster ? raster : sprite->Surface();
        entry.texture = source ? SDL_CreateTextureFromSurface(renderer, source) : nullptr;
        if (raster) {
            SDL_FreeSurface(raster);
        }
        if (entry.texture) {
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
        // The texture is the copy that counts now; a file-backed picture can decode again.
        sprite->Unload();
    }
    entry.lastDrawn = drawCount;
    return entry.texture;
}

void UiRenderer::DrawImage(const Image& image, const Canvas& canvas, float alpha) {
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
    SDL_Texture* texture = image.sprite ? SpriteTexture(image.sprite, pixels) : nullptr;
    DrawQuad(texture, screen, image.color * glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

const UiRenderer::CachedText* UiRenderer::TextTexture(const Text& text, TextRequest request,
                                                      float alignment) {
    auto& entry = texts[&text];
    if (entry.texture && entry.request == request && entry.alignment == alignment &&
        !entry.owner.expired()) {
        return &entry;
    }
    std::shared_ptr<const TextLayout> layout = fitter.Fit(request);
    entry.request = std::move(request);
    entry.owner = std::const_pointer_cast<Component>(const_cast<Text&>(text).SharedFromThis());
    if (entry.texture && entry.layout == layout && entry.alignment == alignment) {
        return &entry;
    }
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    entry.layout = layout;
    entry.alignment = alignment;
    SDL_Surface* surface = TextRasterizer::Render(*layout, alignment);
    if (!surface) {
        return nullptr;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    return entry.texture ? &entry : nullptr;
}

void UiRenderer::DrawText(const Text& text, const Canvas& canvas, float alpha) {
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
        TextTexture(text, std::move(request), Horizontal(text.alignment).x);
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
    DrawQuad(rendered->texture, screen, text.color * glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace engine
