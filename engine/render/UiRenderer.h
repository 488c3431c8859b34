#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/TextFitter.h"
#include "engine/render/TextRequest.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace engine {

class SceneObject;
class Canvas;
class Image;
class Text;
class Sprite;

/// Draws the UI trees of the loaded scenes: every canvas in sorting order, each element's
/// image then text, children over their parent, later siblings over earlier ones. Keeps GPU
/// textures for pictures and rendered texts and frees them when their owner is gone.
class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer) : renderer(renderer) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Clears to the background colour, runs `underlay` (the 3D pass) and draws every active
    /// canvas over it.
    void Draw(glm::vec4 background, const std::function<void()>& underlay = {});
    /// How many text layouts were measured so far (an unchanged screen measures none).
    long TextsLaidOut() const { return fitter.LaidOut(); }

private:
    struct CachedTexture {
        std::weak_ptr<void> owner;
        SDL_Texture* texture = nullptr;
        std::string key;
        int width = 0;
        int height = 0;
        long lastDrawn = 0;
    };

    /// A text's picture: the layout it shows and the request that gave it.
    struct CachedText {
        std::weak_ptr<void> owner;
        SDL_Texture* texture = nullptr;
        TextRequest request;
        float alignment = 0.0f;
        std::shared_ptr<const TextLayout> layout;
        int width = 0;
        int height = 0;
    };

    void DrawTree(SceneObject& object, const Canvas& canvas, float alpha);
    void DrawImage(const Image& image, const Canvas& canvas, float alpha);
    void DrawText(const Text& text, const Canvas& canvas, float alpha);
    SDL_Texture* SpriteTexture(const std::shared_ptr<Sprite>& sprite, glm::ivec2 pixels);
    const CachedText* TextTexture(const Text& text, TextRequest request, float alignment);
    void DrawQuad(SDL_Texture* texture, const glm::vec2 screen[4], glm::vec4 color);
    /// Draws an upright (or half-turned) quad with a copy or a fill; false when it is turned.
    bool DrawAxisAligned(SDL_Texture* texture, const glm::vec2 screen[4], SDL_Color tint);
    void ForgetExpired();
    void ForgetUndrawnPictures();

    SDL_Renderer* renderer;
    /// Pictures by sprite and, for vector drawings, the pixel size they were rasterised at.
    std::map<std::tuple<const void*, int, int>, CachedTexture> sprites;
    static constexpr int MAX_RASTER_SIZE = 4096;
    std::map<const void*, CachedText> texts;
    TextFitter fitter;
    long drawCount = 0;
    /// The clip of the masks around the element being drawn, if any.
    std::optional<SDL_Rect> clip;
};

}  // namespace engine
