#include "engine/backend/sdl/GlMeshDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The per-vertex light of RenderLight::Shade, term for term.
constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uEye;
uniform vec3 uForward;
uniform int uOrthographic;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = uOrthographic != 0 ? -uForward : normalize(uEye - world.xyz);
    vec3 sum = toLight + toEye;
    float len = length(sum);
    vec3 halfway = len > 1e-6 ? sum / len : toEye;
    float highlight = diffuse > 0.0 ? uSpecular * pow(max(dot(n, halfway), 0.0), uShininess) : 0.0;
    vec4 base = aColor * uTint;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight;
    vColor = vec4(clamp(lit, 0.0, 1.0), base.a);
}
)";
constexpr const char* FRAGMENT_SHADER = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, 1.0);
}
)";
constexpr const char* UNIFORM_NAMES[] = {
    "uViewProjection", "uModel",    "uNormalMatrix", "uTint", "uLightDirection", "uLightColor",
    "uAmbient",        "uSpecular", "uShininess",    "uEye",  "uForward",        "uOrthographic"};
constexpr int FLOATS_PER_VERTEX = 10;

/// "4.5 (Compatibility Profile) Mesa …" or "OpenGL ES 3.2 Mesa …": major and minor.
bool ParseVersion(const char* text, bool& es, int& major, int& minor) {
    if (!text) {
        return false;
    }
    const std::string version(text);
    es = version.rfind("OpenGL ES", 0) == 0;
    const std::size_t digits = version.find_first_of("0123456789");
    return digits != std::string::npos &&
           std::sscanf(version.c_str() + digits, "%d.%d", &major, &minor) == 2;
}

GLuint Compile(const GlFunctions& gl, GLenum kind, const std::string& source, std::string& why) {
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[512] = {};
        gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
        why = std::string("shader does not compile: ") + message;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<GlMeshDrawer> GlMeshDrawer::Create(SDL_Renderer* renderer, std::string& why) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string name = info.name ? info.name : "";
    if (name != "opengl" && name != "opengles2") {
        why = "the renderer is " + name + ", not GL";
        return nullptr;
    }
    if (!SDL_GL_GetCurrentContext()) {
        why = "no current GL context";
        return nullptr;
    }
    GlFunctions gl;
    if (!gl.Load()) {
        why = "the GL library lacks functions of GL 3.3 / GLES 3.0";
        return nullptr;
    }
    bool es = false;
    int major = 0, minor = 0;
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    if (!ParseVersion(version, es, major, minor) ||
        (es ? major < 3 : (major < 3 || (major == 3 && minor < 3)))) {
        why = std::string("the GL context is ") + (version ? version : "of unknown version");
        return nullptr;
    }
    int depthBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) != 0 || depthBits < 16) {
        why = "the window has no depth buffer";
        return nullptr;
    }
    std::unique_ptr<GlMeshDrawer> drawer(new GlMeshDrawer(renderer, gl, es));
    const SavedState state = drawer->Save();
    const bool built = drawer->BuildProgram(why);
    drawer->Restore(state);
    if (!built) {
        return nullptr;
    }
    Log::Info(std::string("3D drawing on ") + version);
    return drawer;
}

GlMeshDrawer::GlMeshDrawer(SDL_Renderer* renderer, const GlFunctions& gl, bool es)
    : renderer(renderer), gl(gl), es(es) {}

GlMeshDrawer::~GlMeshDrawer() {
    if (!SDL_GL_GetCurrentContext()) {
        return;  // the context went first and took everything with it
    }
    for (auto& [key, buffers] : meshes) {
        gl.DeleteVertexArrays(1, &buffers.vertexArray);
        gl.DeleteBuffers(1, &buffers.vertices);
        gl.DeleteBuffers(1, &buffers.indices);
    }
    if (program) {
        gl.DeleteProgram(program);
    }
}

bool GlMeshDrawer::BuildProgram(std::string& why) {
    const std::string header =
        es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, header + VERTEX_SHADER, why);
    const GLuint fragment =
        vertex ? Compile(gl, GL_FRAGMENT_SHADER, header + FRAGMENT_SHADER, why) : 0;
    if (!fragment) {
        if (vertex) {
            gl.DeleteShader(vertex);
        }
        return false;
    }
    program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[512] = {};
        gl.GetProgramInfoLog(program, sizeof message, nullptr, message);
        why = std::string("shaders do not link: ") + message;
        gl.DeleteProgram(program);
        program = 0;
        return false;
    }
    for (const char* uniform : UNIFORM_NAMES) {
        uniforms[uniform] = gl.GetUniformLocation(program, uniform);
    }
    return true;
}

GlMeshDrawer::SavedState GlMeshDrawer::Save() const {
    SavedState state{};
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &state.program);
    gl.GetIntegerv(GL_VERTEX_ARRAY_BINDING, &state.vertexArray);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &state.arrayBuffer);
    gl.GetIntegerv(GL_VIEWPORT, state.viewport);
    gl.GetIntegerv(GL_SCISSOR_BOX, state.scissorBox);
    gl.GetIntegerv(GL_DEPTH_FUNC, &state.depthFunc);
    gl.GetIntegerv(GL_CULL_FACE_MODE, &state.cullFaceMode);
    gl.GetIntegerv(GL_FRONT_FACE, &state.frontFace);
    gl.GetFloatv(GL_COLOR_CLEAR_VALUE, state.clearColor);
    gl.GetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
    state.scissorTest = gl.IsEnabled(GL_SCISSOR_TEST);
    state.depthTest = gl.IsEnabled(GL_DEPTH_TEST);
    state.cullFace = gl.IsEnabled(GL_CULL_FACE);
    state.blend = gl.IsEnabled(GL_BLEND);
    return state;
}

void GlMeshDrawer::Restore(const SavedState& state) const {
    const auto enable = [this](GLenum capability, GLboolean on) {
        on ? gl.Enable(capability) : gl.Disable(capability);
    };
    gl.UseProgram(static_cast<GLuint>(state.program));
    gl.BindVertexArray(static_cast<GLuint>(state.vertexArray));
    gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(state.arrayBuffer));
    gl.Viewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    gl.Scissor(state.scissorBox[0], state.scissorBox[1], state.scissorBox[2], state.scissorBox[3]);
    gl.DepthFunc(static_cast<GLenum>(state.depthFunc));
    gl.CullFace(static_cast<GLenum>(state.cullFaceMode));
    gl.FrontFace(static_cast<GLenum>(state.frontFace));
    gl.ClearColor(state.clearColor[0], state.clearColor[1], state.clearColor[2],
                  state.clearColor[3]);
    gl.DepthMask(state.depthMask);
    enable(GL_SCISSOR_TEST, state.scissorTest);
    enable(GL_DEPTH_TEST, state.depthTest);
    enable(GL_CULL_FACE, state.cullFace);
    enable(GL_BLEND, state.blend);
}

const GlMeshDrawer::Buffers& GlMeshDrawer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    Buffers& buffers = meshes[mesh.get()];
    const bool fresh = buffers.vertexArray == 0;
    const bool stale = buffers.mesh.lock() != mesh || buffers.vertexCount != mesh->VertexCount() ||
                       buffers.indexCount != static_cast<int>(mesh->indices.size());
    if (!fresh && !stale) {
        return buffers;
    }
    if (fresh) {
        gl.GenVertexArrays(1, &buffers.vertexArray);
        gl.GenBuffers(1, &buffers.vertices);
        gl.GenBuffers(1, &buffers.indices);
    }
    std::vector<float> interleaved;
    interleaved.reserve(mesh->positions.size() * FLOATS_PER_VERTEX);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const glm::vec3& p = mesh->positions[i];
        const glm::vec3& n = mesh->normals[i];
        const glm::vec4& c = mesh->colors[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    gl.BindVertexArray(buffers.vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                  interleaved.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                  mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(6 * sizeof(float)));
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        gl.EnableVertexAttribArray(attribute);
    }
    buffers.mesh = mesh;
    buffers.vertexCount = mesh->VertexCount();
    buffers.indexCount = static_cast<int>(mesh->indices.size());
    return buffers;
}

void GlMeshDrawer::ForgetExpired() {
    std::erase_if(meshes, [this](auto& entry) {
        const Buffers& buffers = entry.second;
        if (!buffers.mesh.expired()) {
            return false;
        }
        gl.DeleteVertexArrays(1, &buffers.vertexArray);
        gl.DeleteBuffers(1, &buffers.vertices);
        gl.DeleteBuffers(1, &buffers.indices);
        return true;
    });
}

void GlMeshDrawer::Draw(const std::vector<RenderView>& views) {
    // SDL's queued 2D drawing goes first, or it would land on top of the meshes.
    SDL_RenderFlush(renderer);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SavedState state = Save();
    ForgetExpired();
    gl.UseProgram(program);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    for (const RenderView& view : views) {
        DrawView(view, width, height);
    }
    Restore(state);
}

void GlMeshDrawer::DrawView(const RenderView& view, int outputWidth, int outputHeight) {
    const int left = std::max(view.rect.x, 0);
    const int top = std::max(view.rect.y, 0);
    const int right = std::min(view.rect.x + view.rect.z, outputWidth);
    const int bottom = std::min(view.rect.y + view.rect.w, outputHeight);
    if (right <= left || bottom <= top) {
        return;
    }
    // GL counts rows from the bottom. The scissor keeps the clears inside the viewport; SDL's
    // own clip rectangle must not cut them.
    gl.Viewport(view.rect.x, outputHeight - view.rect.y - view.rect.w, view.rect.z, view.rect.w);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(left, outputHeight - bottom, right - left, bottom - top);
    gl.DepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (view.background.a > 0.0f) {
        gl.ClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    gl.Clear(clear);

    gl.UniformMatrix4fv(uniforms["uViewProjection"], 1, GL_FALSE,
                        glm::value_ptr(view.viewProjection));
    gl.Uniform3fv(uniforms["uLightDirection"], 1, glm::value_ptr(view.light.direction));
    gl.Uniform3fv(uniforms["uLightColor"], 1, glm::value_ptr(view.light.color));
    gl.Uniform3fv(uniforms["uAmbient"], 1, glm::value_ptr(view.light.ambient));
    gl.Uniform1f(uniforms["uSpecular"], view.light.specular);
    gl.Uniform1f(uniforms["uShininess"], view.light.shininess);
    gl.Uniform3fv(uniforms["uEye"], 1, glm::value_ptr(view.eye));
    gl.Uniform3fv(uniforms["uForward"], 1, glm::value_ptr(view.forward));
    gl.Uniform1i(uniforms["uOrthographic"], view.orthographic ? 1 : 0);
    const GLint model = uniforms["uModel"];
    const GLint normalMatrix = uniforms["uNormalMatrix"];
    const GLint tint = uniforms["uTint"];
    for (const RenderItem& item : view.items) {
        const Buffers& buffers = Upload(item.mesh);
        gl.BindVertexArray(buffers.vertexArray);
        gl.UniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.world));
        gl.UniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
        gl.Uniform4fv(tint, 1, glm::value_ptr(item.tint));
        gl.DrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

}  // namespace engine
