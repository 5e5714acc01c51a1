#pragma once
// A UI picture of any texture (a camera's, a render texture). Its material, when it has one, supplies
// the texture ("_MainTex") and the texture-coordinate transform "uv_m": offset x, offset y, scale x,
// scale y, so that (1, 0, -1, 1) mirrors the picture left to right. Without a texture it draws nothing.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;

  std::shared_ptr<Texture> MainTexture() const { return material ? material->GetTexture("_MainTex") : texture; }
  // (0, 0, 1, 1) when the material sets no transform.
  Vec4 UvTransform() const { return material && material->HasProperty("uv_m") ? material->GetVector("uv_m") : Vec4(0, 0, 1, 1); }
};

}  // namespace engine::ui
