#pragma once
// GLSL sources of the world and overlay programs.
namespace engine::gl::sources {

// Meshes: lit, unlit, dissolving faces and flat shadows, all bent by the global "_CurveStrength".
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Coloured, textured quads: particles and 3D text in the world (bent too), the UI in pixels.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// Values of the world fragment shader's uMode.
enum WorldMode { kUnlit = 0, kLit = 1, kDissolveFace = 2, kShadow = 3 };

}  // namespace engine::gl::sources
