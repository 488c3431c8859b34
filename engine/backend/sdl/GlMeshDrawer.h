#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/backend/sdl/GlFunctions.h"
#include "engine/render/MeshDrawer.h"

struct SDL_Renderer;

namespace engine {

/// The 3D pass on the GPU, inside the GL context of SDL's own "opengl" or "opengles2"
/// renderer: SDL's queued drawing is flushed first, the views draw with a depth buffer, and
/// every piece of GL state touched is put back, so SDL's 2D drawing goes on as before. Needs
/// GL 3.3 or GLES 3.0 and a depth buffer; Create says no otherwise.
class GlMeshDrawer : public MeshDrawer {
public:
    /// A drawer for `renderer`, or null with the reason in `why` when its context cannot.
    static std::unique_ptr<GlMeshDrawer> Create(SDL_Renderer* renderer, std::string& why);
    ~GlMeshDrawer() override;
    GlMeshDrawer(const GlMeshDrawer&) = delete;
    GlMeshDrawer& operator=(const GlMeshDrawer&) = delete;

    void Draw(const std::vector<RenderView>& views) override;
    const char* Name() const override { return "gl"; }

private:
    /// A mesh's vertices and indices on the GPU.
    struct Buffers {
        std::weak_ptr<const Mesh> mesh;
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        int vertexCount = 0;
        int indexCount = 0;
    };
    /// The state SDL's renderer expects back.
    struct SavedState {
        GLint program, vertexArray, arrayBuffer, viewport[4], scissorBox[4], depthFunc,
            cullFaceMode, frontFace;
        GLfloat clearColor[4];
        GLboolean depthMask, scissorTest, depthTest, cullFace, blend;
    };

    GlMeshDrawer(SDL_Renderer* renderer, const GlFunctions& gl, bool es);
    bool BuildProgram(std::string& why);
    const Buffers& Upload(const std::shared_ptr<const Mesh>& mesh);
    void ForgetExpired();
    SavedState Save() const;
    void Restore(const SavedState& state) const;
    void DrawView(const RenderView& view, int outputWidth, int outputHeight);

    SDL_Renderer* renderer;
    GlFunctions gl;
    bool es;
    GLuint program = 0;
    std::map<std::string, GLint> uniforms;
    std::map<const Mesh*, Buffers> meshes;
};

}  // namespace engine
