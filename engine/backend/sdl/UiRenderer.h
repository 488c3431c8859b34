#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "engine/render/CanvasDrawer.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/Pixels.h"
#include "engine/render/TextFitter.h"
#include "engine/render/TextRequest.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SceneObject;
class Canvas;
class Image;
class Text;
class Sprite;

/// Draws the UI trees of the loaded scenes with an SDL renderer: every canvas in sorting order,
/// each element's image then text, children over their parent, later siblings over earlier ones.
/// Keeps GPU textures for pictures (in the colour they are drawn in) and texts and frees them when
/// their owner is gone. On a renderer that keeps its frame between draws (the software renderer) a
/// draw paints again only where what it would draw differs from the frame before, and everything
/// under a page's dimmed backdrop is kept painted, dimmed, in a layer of its own: a frame with the
/// page open copies the layer and draws the page over it.
class UiRenderer : public CanvasDrawer {
public:
    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(glm::vec4 background, const std::function<void()>& underlay = {}) override;
    void Invalidate() override { wholeFrame = true; }
    /// How many text layouts were measured so far (an unchanged screen measures none).
    long TextsLaidOut() const { return fitter.LaidOut(); }
    /// How many pixels the last Draw painted: the frame's, the changed parts' or none.
    long PaintedPixels() const { return paintedPixels; }
    /// How many pixels the last Draw painted into the layer under a page's backdrop.
    long LayerPaintedPixels() const { return layerPaintedPixels; }

private:
    struct CachedTexture {
        std::weak_ptr<void> owner;
        SDL_Texture* texture = nullptr;
        long serial = 0;
        bool opaque = false;
        long lastDrawn = 0;
    };

    /// A text's picture: the layout it shows, in which colour, and the request that gave it.
    struct CachedText {
        std::weak_ptr<void> owner;
        SDL_Texture* texture = nullptr;
        long serial = 0;
        TextRequest request;
        float alignment = 0.0f;
        SDL_Color colour{0, 0, 0, 0};
        std::shared_ptr<const TextLayout> layout;
        int width = 0;
        int height = 0;
    };

    /// One quad of the frame: a fill (no texture) or a picture, its corners in window pixels.
    struct DrawOp {
        SDL_Texture* texture = nullptr;
        /// Tells textures apart, also one made where a freed one was.
        long serial = 0;
        bool opaque = false;
        glm::vec2 screen[4];
        SDL_Color tint{0, 0, 0, 0};
        std::optional<SDL_Rect> clip;
        /// The pixels it may touch.
        DirtyRegion::Rect bounds;
        /// Scaled or turned: cut by a repainted part's edge it would sample differently, so it
        /// is repainted whole or not at all.
        bool paintsWhole = false;

        bool SameAs(const DrawOp& other) const;
        size_t Hash() const;
    };

    /// Everything under a page's dimmed backdrop and the backdrop, painted as a frame of its own
    /// and kept up to date the same way the frame is. The texture, once made, stays for the next
    /// page while the frame keeps its size.
    struct Layer {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        /// Whether it shows `ops` over `background`; if not, it is painted whole when next used.
        bool current = false;
        SDL_Color background{0, 0, 0, 0};
        /// The quads it was last painted with.
        std::vector<DrawOp> ops;
    };

    void Collect();
    void CollectTree(SceneObject& object, const Canvas& canvas, float alpha);
    void CollectImage(const Image& image, const Canvas& canvas, float alpha);
    void CollectText(const Text& text, const Canvas& canvas, float alpha);
    void AddQuad(SDL_Texture* texture, long serial, bool opaque, const glm::vec2 screen[4],
                 glm::vec4 color);
    /// Adds where the quads `now` differ from those `before`: changed, added, gone or moved in
    /// the drawing order.
    static void FindChanges(std::span<const DrawOp> before, std::span<const DrawOp> now,
                            DirtyRegion& region);
    /// Grows the region over every one of the quads that must be repainted whole and touches it.
    static void TakeInWholeQuads(std::span<const DrawOp> quads, DirtyRegion& region);
    /// How many of the frame's first quads go into the layer: those up to the last translucent
    /// fill over half the frame or more (a page's dimmed backdrop), or none.
    size_t LayeredQuads() const;
    /// Repaints the layer where its quads changed and adds those parts to `changed`; false when
    /// it cannot be drawn into.
    bool UpdateLayer(SDL_Color background, DirtyRegion& changed);
    void ReleaseLayer();
    void Paint(const DirtyRegion::Rect& area, SDL_Color background, std::span<const DrawOp> quads,
               const std::function<void()>& underlay);
    /// Paints the area as the layer's copy with the quads above the layer over it.
    void PaintOverLayer(const DirtyRegion::Rect& area);
    /// Draws the quads that touch the area, cut to it.
    void DrawQuads(const SDL_Rect& area, std::span<const DrawOp> quads);
    void Execute(const DrawOp& op);
    /// Draws an upright (or half-turned) quad with a copy or a fill; false when it is turned.
    bool DrawAxisAligned(const DrawOp& op);

    const CachedTexture* SpriteTexture(const std::shared_ptr<Sprite>& sprite, glm::ivec2 pixels,
                                       SDL_Color colour);
    const CachedText* TextTexture(const Text& text, TextRequest request, float alignment,
                                  SDL_Color colour);
    /// A texture of the surface with `colour` multiplied in; opaque when the surface has no
    /// alpha and the colour is opaque.
    SDL_Texture* MakeTexture(SDL_Surface* source, SDL_Color colour, bool& opaque);
    SDL_Texture* MakeTexture(const Pixels& pixels, SDL_Color colour, bool& opaque);
    void ForgetExpired();
    void ForgetUndrawnPictures();

    SDL_Renderer* renderer;
    /// Whether the frame stays in the renderer's target from one draw to the next.
    bool retainsFrame = false;
    bool wholeFrame = true;
    glm::ivec2 outputSize{0};
    SDL_Color lastBackground{0, 0, 0, 0};
    long paintedPixels = 0;
    long layerPaintedPixels = 0;
    long serials = 0;

    /// Pictures by sprite, the pixel size vector drawings were rasterised at, and colour.
    std::map<std::tuple<const void*, int, int, Uint32>, CachedTexture> sprites;
    static constexpr int MAX_RASTER_SIZE = 4096;
    std::map<const void*, CachedText> texts;
    TextFitter fitter;
    long drawCount = 0;

    std::vector<DrawOp> ops;
    std::vector<DrawOp> previousOps;
    Layer layer;
    /// How many of `ops` the layer holds this frame; 0 when the frame is painted without it.
    size_t layered = 0;
    /// The clip of the masks around the element being collected, if any.
    std::optional<SDL_Rect> clip;
};

}  // namespace engine
