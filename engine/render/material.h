#pragma once
// A material: the shader that draws it, its named properties and its passes.
//
// World materials are drawn by the GL renderer with the GLSL program named by `shader`. Brush materials
// are drawn into render textures on the CPU by Graphics::DrawMeshNow; each of their passes says what it
// writes (a colour into the enabled channels) and how vertices land on the texture.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// The shaders the GL renderer knows.
namespace shaders {
inline constexpr std::string_view kLit = "Lit";          // one directional light, "_Color" x vertex colour x "_MainTex"
inline constexpr std::string_view kUnlit = "Unlit";      // "_Color" x vertex colour x "_MainTex"
// Lit, and hides the texels whose "_DissolveMap" alpha is below one half.
inline constexpr std::string_view kDissolveFace = "DissolveFace";
}  // namespace shaders

// Where a CPU pass puts a vertex on the target.
enum class PassMapping {
  // The drawing matrix gives clip space: x, y in [-1, 1] cover the target.
  ClipSpace,
  // The drawing matrix gives a plane position; "_ScaleOffset" (x0, y0, width, height) maps it to the
  // texture coordinate ((x - x0) / width, (y - y0) / height).
  ScaleOffset,
};

struct MaterialPass {
  std::string name;
  PassMapping mapping = PassMapping::ClipSpace;
  // The colour the pass writes, into the channels enabled in writeMask (r, g, b, a).
  Color color{1};
  glm::bvec4 writeMask{true};
};

enum class BlendMode { Opaque, Alpha };

class Material {
 public:
  explicit Material(std::string_view shader = shaders::kLit);

  std::string shader;
  BlendMode blend = BlendMode::Opaque;
  // Drawn before higher queues; within the transparent blend mode, back to front.
  int renderQueue = 2000;
  std::vector<MaterialPass> passes;

  // "_Color", the main colour.
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  // Absent properties read as their defaults: white, zero, zero, none.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& c);
  Vec4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const Vec4& v);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  bool HasProperty(std::string_view name) const;

  const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }

  // Makes pass `index` the one that Graphics::DrawMeshNow draws with; false when there is no such pass.
  bool SetPass(int index);

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// The brush of a wall's dissolve texture: passes 0 and 1 dig (alpha, then colour, to 0), passes 2 and 3
// fill again (alpha, then colour, to 1); vertices map through "_ScaleOffset". A face drawn with
// shaders::kDissolveFace hides what passes 0 and 1 painted and shows it again after passes 2 and 3.
std::shared_ptr<Material> MakeDissolveBrushMaterial();

}  // namespace engine
