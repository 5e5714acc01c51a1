#pragma once
// The GL entry points and the GLSL dialect: OpenGL 3.3 core through libepoxy on the desktop,
// WebGL 2 (OpenGL ES 3.0) through the GLES 3 header in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Put before every shader source; the sources themselves are written in the common subset.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrefix = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrefix = "#version 330 core\n";
#endif

// WebGL 2 has no texture swizzle: one-byte textures are widened to four bytes on upload there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kHasTextureSwizzle = false;
#else
inline constexpr bool kHasTextureSwizzle = true;
#endif

// Copying one texture's texels into another on the GPU: OpenGL 4.3 or ARB_copy_image, never WebGL 2.
#ifdef __EMSCRIPTEN__
inline bool HasCopyImage() { return false; }
inline void CopyTexture2D(GLuint, GLuint, int, int) {}
#else
inline bool HasCopyImage() { return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"); }
inline void CopyTexture2D(GLuint from, GLuint to, int width, int height) {
  glCopyImageSubData(from, GL_TEXTURE_2D, 0, 0, 0, 0, to, GL_TEXTURE_2D, 0, 0, 0, 0, width, height, 1);
}
#endif

}  // namespace engine::gl
