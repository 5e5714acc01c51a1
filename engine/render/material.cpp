/*
 * Keeps a material's properties in four maps, one per value type, and gives a fallback for a name
 * that was never set. The setters copy the name into an owned key, while lookups search by
 * string_view without building a string. Passes are chosen by SetPass, which hands this material
 * and an index to Graphics.
 */
#include "engine/render/material.h"

#include "engine/render/graphics.h"

namespace engine {

Material::Material(std::string_view shaderName) : shader(shaderName) {}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color(1) : it->second;
}
void Material::SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }

Vec4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4(0) : it->second;
}
void Material::SetVector(std::string_view name, const Vec4& v) { vectors_[std::string(name)] = v; }

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  textures_[std::string(name)] = std::move(texture);
}

// Tells a property that is absent from one set to its default. A texture set to null counts as
// present.
bool Material::HasProperty(std::string_view name) const {
  return colors_.contains(name) || vectors_.contains(name) || floats_.contains(name) || textures_.contains(name);
}

bool Material::SetPass(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= passes.size()) return false;
  Graphics::SetActivePass(this, index);
  return true;
}

std::shared_ptr<Material> MakeDissolveBrushMaterial() {
  auto brush = std::make_shared<Material>("DissolveBrush");
  // The value fills all four channels; the mask decides which of them reach the target.
  auto pass = [](std::string name, float value, glm::bvec4 mask) {
    MaterialPass p;
    p.name = std::move(name);
    p.mapping = PassMapping::ScaleOffset;
    p.color = Color(value);
    p.writeMask = mask;
    return p;
  };
  // The two masks share no channel, so an alpha pass leaves the colour as it was and a colour pass
  // leaves the alpha.
  const glm::bvec4 alpha(false, false, false, true), colour(true, true, true, false);
  brush->passes = {pass("SubAlpha", 0, alpha), pass("SubColor", 0, colour), pass("AddAlpha", 1, alpha),
                   pass("AddColor", 1, colour)};
  // Maps positions from 0 to 1 onto the whole texture. Left unset, the vector would read as zero,
  // giving a width and height of 0 to divide by.
  brush->SetVector("_ScaleOffset", Vec4(0, 0, 1, 1));
  return brush;
}

}  // namespace engine
