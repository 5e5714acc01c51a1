#pragma once
// GLSL sources of the world and overlay programs. Each is compiled into variants by the defines put
// before it, so that a draw runs only what its surface needs: an opaque lit mesh reads no texture,
// branches on no mode and never discards, which keeps a software rasteriser's early depth test on.
#include <string>

namespace engine::gl::sources {

// Meshes: lit, unlit, dissolving faces and flat shadows, all bent by the global "_CurveStrength".
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Coloured quads, plain or textured: particles and 3D text in the world (bent too), the UI in pixels.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// Features of a world program variant, combined as bits.
enum WorldFeature : unsigned {
  kLit = 1,                 // one directional light
  kMainTexture = 2,         // times "_MainTex"
  kDissolveFace = 4,        // hides the texels whose "_DissolveMap" alpha is below one half
  kShadow = 8,              // flat shadow colour, only inside its receiver's rectangle
  kReceiverDissolves = 16,  // with kShadow: not where the receiver's face is dug
  kFacets = 32              // with kLit: one normal and one colour per triangle, so the lit colour is
                            // reckoned per corner and taken as it is instead of interpolated
};
// What a quad program variant reads.
enum class QuadFeature { kPlain, kTexture, kCoverage /* the texture's red channel is the alpha (the font atlas) */ };

std::string WorldDefines(unsigned features);
std::string QuadDefines(QuadFeature feature);

}  // namespace engine::gl::sources
