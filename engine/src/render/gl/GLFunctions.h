/*
 * Keeps one macro list of GL entry points and expands it into the members of a function table, so
 * that the declarations and the loading code cannot drift apart. Load expands the same list to
 * look up each pointer, stops at the first one that is null and publishes the table only when it
 * is complete. Callers then reach GL through the single global api, so Load has to succeed before
 * any call is made through it. The pointers come from a lookup tied to a context, which is why the
 * table belongs to the context that was current when it was loaded.
 */
#pragma once
// The GL 3.3 core / GLES 3.0 entry points the device uses, loaded through the context's
// procedure lookup. Only this folder includes it.
#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

// Each entry gives the pointer type from glcorearb.h and the function name without its gl prefix.
// The name serves twice: as the member name in Functions and, with "gl" put in front, as the
// string passed to the lookup, so BindTexture becomes api.BindTexture and "glBindTexture". A new
// entry point needs just one more line here, and every line but the last must end in a backslash.
// The list is also the minimum a driver has to offer: a single name that resolves to null makes
// Load return false for the whole table.
#define ENGINE_GL_FUNCTIONS(X)                                      \
  X(PFNGLGETSTRINGPROC, GetString)                                  \
  X(PFNGLGETERRORPROC, GetError)                                    \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                              \
  X(PFNGLVIEWPORTPROC, Viewport)                                    \
  X(PFNGLSCISSORPROC, Scissor)                                      \
  X(PFNGLENABLEPROC, Enable)                                        \
  X(PFNGLDISABLEPROC, Disable)                                      \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                  \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                  \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                  \
  X(PFNGLCOLORMASKPROC, ColorMask)                                  \
  X(PFNGLCULLFACEPROC, CullFace)                                    \
  X(PFNGLFRONTFACEPROC, FrontFace)                                  \
  X(PFNGLSTENCILFUNCPROC, StencilFunc)                              \
  X(PFNGLSTENCILOPPROC, StencilOp)                                  \
  X(PFNGLSTENCILMASKPROC, StencilMask)                              \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                                \
  X(PFNGLCLEARSTENCILPROC, ClearStencil)                            \
  X(PFNGLCLEARPROC, Clear)                                          \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                              \
  X(PFNGLFINISHPROC, Finish)                                        \
  X(PFNGLGENTEXTURESPROC, GenTextures)                              \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                        \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                              \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                          \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                          \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                          \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                        \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                          \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                \
  X(PFNGLBUFFERDATAPROC, BufferData)                                \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                          \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                      \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                      \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)      \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)              \
  X(PFNGLCREATESHADERPROC, CreateShader)                            \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                            \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                          \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                              \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                    \
  X(PFNGLDELETESHADERPROC, DeleteShader)                            \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                            \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                  \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                          \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                  \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                  \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                    \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)            \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)        \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                    \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)              \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                    \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)              \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)      \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                      \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                            \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)

// Members start as null, so a caller can tell an unloaded table from a loaded one by testing a
// single pointer, as CreateGLRenderDevice does with GetString. This works because Load never
// publishes a partly filled table. The struct holds nothing but plain pointers, so assigning it
// copies the complete table.
struct Functions {
// The member takes its name straight from the list, so X(PFNGLCLEARPROC, Clear) turns into
// PFNGLCLEARPROC Clear = nullptr; here.
#define ENGINE_GL_DECLARE(type, name) type name = nullptr;
  // The helper macro is undefined right after this use, so it does not leak into files that
  // include this header.
  ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE
};

// The loaded table; valid once Load succeeded on the current context.
extern Functions api;

// Fills the table; false with the first missing name in missing.
bool Load(void* (*lookup)(const char* name), std::string& missing);

}  // namespace engine::gl
