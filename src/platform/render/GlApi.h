/*
 * Declares a table of GL function pointers that is filled at run time, so the renderer does not
 * link against GL functions directly. With GL_GLES_PROTOTYPES at 0 the GL header supplies types
 * and constants but no function prototypes. One macro list names the shared entry points and is
 * expanded twice, here into the members of GlApi and in Load into the lookups, so the two can not
 * drift apart. The vertex array functions stand outside the list because Load asks for them only
 * on a Core33 context.
 */
#pragma once

// The OpenGL ES 2.0 / WebGL 1 entry points the renderer uses, loaded at run time through
// the context's proc-address function (SDL_GL_GetProcAddress). Internal to the renderer.
// On a desktop GL 3.3 core context the same calls work once a vertex array object is
// bound; shaders get a dialect prelude (see Shader.h).

#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

#include <string>

namespace platform {

using GlProcLoader = void* (*)(const char* name);

// Each row gives the pointer type and the GL name without its "gl" prefix. The second column
// becomes both the member name and, with the prefix put back, the string passed to the loader, so
// a misspelt name compiles as a member but fails in Load. A new row is all that a new shared entry
// point needs; every row but the last ends in a backslash. Each listed function is required on
// both flavours, since one that can not be found makes Load return false.
#define PLATFORM_GL_FUNCTIONS(X)                                 \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
  X(PFNGLATTACHSHADERPROC, AttachShader)                         \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
  X(PFNGLBUFFERDATAPROC, BufferData)                             \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
  X(PFNGLCLEARPROC, Clear)                                       \
  X(PFNGLCLEARCOLORPROC, ClearColor)                             \
  X(PFNGLCOLORMASKPROC, ColorMask)                               \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
  X(PFNGLCREATESHADERPROC, CreateShader)                         \
  X(PFNGLCULLFACEPROC, CullFace)                                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
  X(PFNGLDELETESHADERPROC, DeleteShader)                         \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
  X(PFNGLDEPTHMASKPROC, DepthMask)                               \
  X(PFNGLDISABLEPROC, Disable)                                   \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
  X(PFNGLENABLEPROC, Enable)                                     \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
  X(PFNGLFINISHPROC, Finish)                                     \
  X(PFNGLFRONTFACEPROC, FrontFace)                               \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
  X(PFNGLGENTEXTURESPROC, GenTextures)                           \
  X(PFNGLGETERRORPROC, GetError)                                 \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
  X(PFNGLGETSTRINGPROC, GetString)                               \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                       \
  X(PFNGLREADPIXELSPROC, ReadPixels)                             \
  X(PFNGLSCISSORPROC, Scissor)                                   \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
  X(PFNGLSTENCILFUNCPROC, StencilFunc)                           \
  X(PFNGLSTENCILMASKPROC, StencilMask)                           \
  X(PFNGLSTENCILOPPROC, StencilOp)                               \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                       \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                 \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
  X(PFNGLVIEWPORTPROC, Viewport)

/// Which GL the context speaks: OpenGL ES 2 / WebGL 1, or desktop GL 3.3 core.
enum class GlFlavor { Es2, Core33 };

// Calls read like GL with the prefix replaced by an object, as in gl.BindBuffer(...). The pointers
// come from the context the loader serves, so that context must be current when they are called.
// After a failed Load the found entries are set and the missing ones are null, so the table must
// not be used.
struct GlApi {
  using GenVertexArraysFn = void(GL_APIENTRY*)(GLsizei n, GLuint* arrays);
  using BindVertexArrayFn = void(GL_APIENTRY*)(GLuint array);
  using DeleteVertexArraysFn = void(GL_APIENTRY*)(GLsizei n, const GLuint* arrays);

// Expands each row to a member such as PFNGLCLEARPROC Clear = nullptr; and the macro is removed
// straight after so that it does not leak into files including this header.
#define PLATFORM_GL_MEMBER(type, name) type name = nullptr;
  PLATFORM_GL_FUNCTIONS(PLATFORM_GL_MEMBER)
#undef PLATFORM_GL_MEMBER
  GenVertexArraysFn GenVertexArrays = nullptr;
  // Stays null on Es2, as do its two companions, because Load does not look them up there; test
  // flavor before calling them.
  BindVertexArrayFn BindVertexArray = nullptr;
  DeleteVertexArraysFn DeleteVertexArrays = nullptr;

  // Set by Load before the lookups, as it decides whether the vertex array functions are required.
  GlFlavor flavor = GlFlavor::Es2;

  /// Loads every entry point; false with the missing names in error.
  bool Load(GlProcLoader loader, GlFlavor glFlavor, std::string& error);
  /// Logs and clears pending GL errors; true when there were none.
  bool CheckErrors(const char* where) const;
};

}  // namespace platform
