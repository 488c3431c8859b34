#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/MeshDrawer.h"
#include "engine/render/Rasterizer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// The CPU path of the 3D pass for SDL's renderers: the rasteriser draws straight into the
/// surface the renderer draws on (a memory surface, a software window), or, for a renderer
/// without one, into a buffer that is laid over the frame as a texture.
class SurfaceMeshDrawer : public MeshDrawer {
public:
    /// `surface` gives the renderer's own surface, or null when it has none.
    SurfaceMeshDrawer(SDL_Renderer* renderer, std::function<SDL_Surface*()> surface);
    ~SurfaceMeshDrawer() override;
    SurfaceMeshDrawer(const SurfaceMeshDrawer&) = delete;
    SurfaceMeshDrawer& operator=(const SurfaceMeshDrawer&) = delete;

    void Draw(const std::vector<RenderView>& views) override;
    const char* Name() const override { return "cpu"; }

private:
    bool DrawOnSurface(const std::vector<RenderView>& views);
    void DrawThroughTexture(const std::vector<RenderView>& views);

    SDL_Renderer* renderer;
    std::function<SDL_Surface*()> surface;
    Rasterizer rasterizer;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<std::uint8_t> buffer;
};

}  // namespace engine
