#pragma once

#include <SDL_opengl.h>

namespace engine {

/// The GL entry points the 3D pass uses, fetched from SDL's loaded GL library, so the program
/// links no GL library of its own and runs on desktop GL and GLES alike.
class GlFunctions {
public:
// clang-format off
#define FINGERHOLE_GL_FUNCTIONS(X)                                                              \
    X(GetString, const GLubyte*, (GLenum))                                                      \
    X(GetIntegerv, void, (GLenum, GLint*))                                                      \
    X(GetFloatv, void, (GLenum, GLfloat*))                                                      \
    X(GetBooleanv, void, (GLenum, GLboolean*))                                                  \
    X(IsEnabled, GLboolean, (GLenum))                                                           \
    X(Enable, void, (GLenum))                                                                   \
    X(Disable, void, (GLenum))                                                                  \
    X(Viewport, void, (GLint, GLint, GLsizei, GLsizei))                                         \
    X(Scissor, void, (GLint, GLint, GLsizei, GLsizei))                                          \
    X(ClearColor, void, (GLfloat, GLfloat, GLfloat, GLfloat))                                   \
    X(Clear, void, (GLbitfield))                                                                \
    X(DepthFunc, void, (GLenum))                                                                \
    X(DepthMask, void, (GLboolean))                                                             \
    X(CullFace, void, (GLenum))                                                                 \
    X(FrontFace, void, (GLenum))                                                                \
    X(GetError, GLenum, ())                                                                     \
    X(CreateShader, GLuint, (GLenum))                                                           \
    X(ShaderSource, void, (GLuint, GLsizei, const GLchar* const*, const GLint*))                \
    X(CompileShader, void, (GLuint))                                                            \
    X(GetShaderiv, void, (GLuint, GLenum, GLint*))                                              \
    X(GetShaderInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                             \
    X(DeleteShader, void, (GLuint))                                                             \
    X(CreateProgram, GLuint, ())                                                                \
    X(AttachShader, void, (GLuint, GLuint))                                                     \
    X(BindAttribLocation, void, (GLuint, GLuint, const GLchar*))                                \
    X(LinkProgram, void, (GLuint))                                                              \
    X(GetProgramiv, void, (GLuint, GLenum, GLint*))                                             \
    X(GetProgramInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                            \
    X(DeleteProgram, void, (GLuint))                                                            \
    X(UseProgram, void, (GLuint))                                                               \
    X(GetUniformLocation, GLint, (GLuint, const GLchar*))                                       \
    X(UniformMatrix4fv, void, (GLint, GLsizei, GLboolean, const GLfloat*))                      \
    X(UniformMatrix3fv, void, (GLint, GLsizei, GLboolean, const GLfloat*))                      \
    X(Uniform4fv, void, (GLint, GLsizei, const GLfloat*))                                       \
    X(Uniform3fv, void, (GLint, GLsizei, const GLfloat*))                                       \
    X(Uniform1f, void, (GLint, GLfloat))                                                        \
    X(Uniform1i, void, (GLint, GLint))                                                          \
    X(GenBuffers, void, (GLsizei, GLuint*))                                                     \
    X(BindBuffer, void, (GLenum, GLuint))                                                       \
    X(BufferData, void, (GLenum, GLsizeiptr, const void*, GLenum))                              \
    X(DeleteBuffers, void, (GLsizei, const GLuint*))                                            \
    X(GenVertexArrays, void, (GLsizei, GLuint*))                                                \
    X(BindVertexArray, void, (GLuint))                                                          \
    X(DeleteVertexArrays, void, (GLsizei, const GLuint*))                                       \
    X(VertexAttribPointer, void, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))      \
    X(EnableVertexAttribArray, void, (GLuint))                                                  \
    X(DrawElements, void, (GLenum, GLsizei, GLenum, const void*))
    // clang-format on

#define FINGERHOLE_GL_MEMBER(name, result, arguments) result(APIENTRY* name) arguments = nullptr;
    FINGERHOLE_GL_FUNCTIONS(FINGERHOLE_GL_MEMBER)
#undef FINGERHOLE_GL_MEMBER

    /// Fetches every entry point from the current context's library; false if one is missing.
    bool Load();
};

}  // namespace engine
