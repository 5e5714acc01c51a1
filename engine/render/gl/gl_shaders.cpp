/*
 * Holds the GLSL text of the world and quad programs and turns feature choices into the define
 * lines that go before it. The same defines must precede the vertex and the fragment source of a
 * program, because they decide which varyings one stage writes and the other reads. The shared
 * macros paste the bend, the light and the colour qualifier into the sources that use them, and
 * are undefined again once the last source is built.
 */
#include "engine/render/gl/gl_shaders.h"

namespace engine::gl::sources {

// The bend: the farther ahead of the camera, the lower, like the horizon of a small planet
// (engine/render/world_bend.h bends points on the CPU the same way).
#define DIGDANCE_BEND                                   \
  "uniform float uCurve;\n"                             \
  "uniform vec3 uCameraPos;\n"                          \
  "vec4 Bend(vec4 world) {\n"                           \
  "  float dz = world.z - uCameraPos.z;\n"              \
  "  world.y -= uCurve * dz * dz;\n"                    \
  "  return world;\n"                                   \
  "}\n"

// The directional light on a surface of normal `n`: ambient plus diffuse, as a factor of its colour.
#define DIGDANCE_LIGHT                                         \
  "uniform vec3 uLightDir;\n"                                  \
  "uniform vec3 uLightColor;\n"                                \
  "uniform vec3 uAmbient;\n"                                   \
  "vec3 Light(vec3 n) {\n"                                     \
  "  return uAmbient + uLightColor * max(dot(normalize(n), -uLightDir), 0.0);\n" \
  "}\n"

// A colour that is one over each triangle needs no interpolation.
#define DIGDANCE_COLOR_VARYING \
  "#ifdef FACETS\n"            \
  "#define COLOR_VARYING flat\n" \
  "#else\n"                    \
  "#define COLOR_VARYING\n"    \
  "#endif\n"

// The bend touches only gl_Position: with uCurve 0.01, a point 10 units from the camera in z drops
// by 1. The shadow variant passes on the unbent world position, since the receiver's rectangle is
// tested in unbent space. With FACETS the light and uColor are applied here, per corner, and the
// flat qualifier hands one corner's result to the whole triangle; this needs LIT as well, or
// uColor is never applied. uLightDir points the way the light travels, hence its negation in
// Light, and should have unit length as only the normal is normalised.
const char* const kWorldVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "uniform mat4 uModel;\n"
    "uniform mat4 uViewProj;\n" DIGDANCE_BEND DIGDANCE_COLOR_VARYING
    "#ifdef SHADOW\n"
    "out vec3 vWorld;\n"
    "#else\n"
    "COLOR_VARYING out vec4 vColor;\n"
    "#endif\n"
    "#ifdef LIT\n"
    "uniform mat3 uNormalMatrix;\n"
    "#ifdef FACETS\n"
    "uniform vec4 uColor;\n" DIGDANCE_LIGHT
    "#else\n"
    "out vec3 vNormal;\n"
    "#endif\n"
    "#endif\n"
    "#if defined(MAIN_TEX) || defined(DISSOLVE_FACE)\n"
    "out vec2 vUv;\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 world = uModel * vec4(aPos, 1.0);\n"
    "  gl_Position = uViewProj * Bend(world);\n"
    "#ifdef SHADOW\n"
    "  vWorld = world.xyz;\n"
    "#else\n"
    "  vColor = aColor;\n"
    "#endif\n"
    "#ifdef LIT\n"
    "#ifdef FACETS\n"
    "  vColor = uColor * vColor;\n"
    "  vColor.rgb *= Light(uNormalMatrix * aNormal);\n"
    "#else\n"
    "  vNormal = uNormalMatrix * aNormal;\n"
    "#endif\n"
    "#endif\n"
    "#if defined(MAIN_TEX) || defined(DISSOLVE_FACE)\n"
    "  vUv = aUv;\n"
    "#endif\n"
    "}\n";

const char* const kWorldFragment =
    "out vec4 fragColor;\n" DIGDANCE_COLOR_VARYING
    "#ifndef FACETS\n"
    "uniform vec4 uColor;\n"
    "#endif\n"
    "#ifdef SHADOW\n"
    "in vec3 vWorld;\n"
    "uniform mat4 uReceiverWorldToLocal;\n"
    "uniform vec4 uReceiverRect;\n"
    "#else\n"
    "COLOR_VARYING in vec4 vColor;\n"
    "#endif\n"
    "#if defined(RECEIVER_DISSOLVES) || defined(DISSOLVE_FACE)\n"
    "uniform sampler2D uDissolve;\n"
    "#endif\n"
    "#if defined(MAIN_TEX) || defined(DISSOLVE_FACE)\n"
    "in vec2 vUv;\n"
    "#endif\n"
    "#ifdef MAIN_TEX\n"
    "uniform sampler2D uMainTex;\n"
    "#endif\n"
    "#if defined(LIT) && !defined(FACETS)\n"
    "in vec3 vNormal;\n" DIGDANCE_LIGHT
    "#endif\n"
    "void main() {\n"
    "#ifdef SHADOW\n"
    "  vec2 local = (uReceiverWorldToLocal * vec4(vWorld, 1.0)).xy;\n"
    "  vec2 uv = (local - uReceiverRect.xy) / uReceiverRect.zw;\n"
    "  if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) discard;\n"
    "#ifdef RECEIVER_DISSOLVES\n"
    "  if (texture(uDissolve, uv).a < 0.5) discard;\n"
    "#endif\n"
    "  fragColor = uColor;\n"
    "#else\n"
    "#ifdef DISSOLVE_FACE\n"
    "  if (texture(uDissolve, vUv).a < 0.5) discard;\n"
    "#endif\n"
    "#ifdef FACETS\n"
    "  vec4 c = vColor;\n"
    "#else\n"
    "  vec4 c = uColor * vColor;\n"
    "#endif\n"
    "#ifdef MAIN_TEX\n"
    "  c *= texture(uMainTex, vUv);\n"
    "#endif\n"
    "#if defined(LIT) && !defined(FACETS)\n"
    "  c.rgb *= Light(vNormal);\n"
    "#endif\n"
    "  fragColor = c;\n"
    "#endif\n"
    "}\n";

// Positions arrive in world space, so there is no model matrix. Bending happens at the corners
// only, and the quad stays flat between them. A uCurve of 0 leaves points where they are, as
// coordinates in pixels need.
const char* const kQuadVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "uniform mat4 uViewProj;\n" DIGDANCE_BEND
    "out vec4 vColor;\n"
    "#ifdef TEXTURE\n"
    "out vec2 vUv;\n"
    "#endif\n"
    "void main() {\n"
    "  gl_Position = uViewProj * Bend(vec4(aPos, 1.0));\n"
    "  vColor = aColor;\n"
    "#ifdef TEXTURE\n"
    "  vUv = aUv;\n"
    "#endif\n"
    "}\n";

// COVERAGE is tested first because its variant defines TEXTURE too, which declares vUv and uTex.
// Coverage scales alpha alone: a vertex alpha of 0.5 over a red of 0.5 gives 0.25, with the colour
// unchanged.
const char* const kQuadFragment =
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "#ifdef TEXTURE\n"
    "in vec2 vUv;\n"
    "uniform sampler2D uTex;\n"
    "#endif\n"
    "void main() {\n"
    "#if defined(COVERAGE)\n"
    "  fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);\n"
    "#elif defined(TEXTURE)\n"
    "  fragColor = vColor * texture(uTex, vUv);\n"
    "#else\n"
    "  fragColor = vColor;\n"
    "#endif\n"
    "}\n";

#undef DIGDANCE_BEND
#undef DIGDANCE_LIGHT
#undef DIGDANCE_COLOR_VARYING

// Each set bit adds one line, so 3 (kLit and kMainTexture) gives LIT and MAIN_TEX, and 0 gives an
// empty string: the unlit, untextured variant. Unknown bits are ignored, and combinations are not
// checked.
std::string WorldDefines(unsigned features) {
  std::string defines;
  if (features & kLit) defines += "#define LIT\n";
  if (features & kMainTexture) defines += "#define MAIN_TEX\n";
  if (features & kDissolveFace) defines += "#define DISSOLVE_FACE\n";
  if (features & kShadow) defines += "#define SHADOW\n";
  if (features & kReceiverDissolves) defines += "#define RECEIVER_DISSOLVES\n";
  if (features & kFacets) defines += "#define FACETS\n";
  return defines;
}

// The return after the switch is reached only by a value outside the enumerators, which then gets
// the plain variant.
std::string QuadDefines(QuadFeature feature) {
  switch (feature) {
    case QuadFeature::kPlain: return "";
    case QuadFeature::kTexture: return "#define TEXTURE\n";
    case QuadFeature::kCoverage: return "#define TEXTURE\n#define COVERAGE\n";
  }
  return "";
}

}  // namespace engine::gl::sources
