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

}  // namespace engine::gl
