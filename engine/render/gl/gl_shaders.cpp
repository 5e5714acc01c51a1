#include "engine/render/gl/gl_shaders.h"

namespace engine::gl::sources {

// The bend: the farther ahead of the camera, the lower, like the horizon of a small planet.
#define DIGDANCE_BEND                                   \
  "uniform float uCurve;\n"                             \
  "uniform vec3 uCameraPos;\n"                          \
  "vec4 Bend(vec4 world) {\n"                           \
  "  float dz = world.z - uCameraPos.z;\n"              \
  "  world.y -= uCurve * dz * dz;\n"                    \
  "  return world;\n"                                   \
  "}\n"

const char* const kWorldVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "uniform mat4 uModel;\n"
    "uniform mat4 uViewProj;\n"
    "uniform mat3 uNormalMatrix;\n" DIGDANCE_BEND
    "out vec3 vNormal;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec3 vWorld;\n"
    "void main() {\n"
    "  vec4 world = uModel * vec4(aPos, 1.0);\n"
    "  vWorld = world.xyz;\n"
    "  gl_Position = uViewProj * Bend(world);\n"
    "  vNormal = uNormalMatrix * aNormal;\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "}\n";

const char* const kWorldFragment =
    "in vec3 vNormal;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec3 vWorld;\n"
    "uniform int uMode;\n"
    "uniform vec4 uColor;\n"
    "uniform sampler2D uMainTex;\n"
    "uniform sampler2D uDissolve;\n"
    "uniform vec3 uLightDir;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform mat4 uReceiverWorldToLocal;\n"
    "uniform vec4 uReceiverRect;\n"
    "uniform int uReceiverDissolves;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  if (uMode == 3) {\n"
    "    vec2 local = (uReceiverWorldToLocal * vec4(vWorld, 1.0)).xy;\n"
    "    vec2 uv = (local - uReceiverRect.xy) / uReceiverRect.zw;\n"
    "    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) discard;\n"
    "    if (uReceiverDissolves == 1 && texture(uDissolve, uv).a < 0.5) discard;\n"
    "    fragColor = uColor;\n"
    "    return;\n"
    "  }\n"
    "  if (uMode == 2 && texture(uDissolve, vUv).a < 0.5) discard;\n"
    "  vec4 c = uColor * vColor * texture(uMainTex, vUv);\n"
    "  if (uMode >= 1) {\n"
    "    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);\n"
    "    c.rgb *= uAmbient + uLightColor * diffuse;\n"
    "  }\n"
    "  fragColor = c;\n"
    "}\n";

const char* const kQuadVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "uniform mat4 uViewProj;\n" DIGDANCE_BEND
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  gl_Position = uViewProj * Bend(vec4(aPos, 1.0));\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "}\n";

const char* const kQuadFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "uniform sampler2D uTex;\n"
    "uniform int uCoverage;\n"  // 1: the texture's red channel is the alpha (the font atlas)
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 t = texture(uTex, vUv);\n"
    "  fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;\n"
    "}\n";

#undef DIGDANCE_BEND

}  // namespace engine::gl::sources
