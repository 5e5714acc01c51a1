#pragma once
// Reading a render texture back into a plain texture.
#include <memory>

#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

struct RenderTextureExtension {
  // An 8-bit alpha copy of the whole texture, without mip maps. The active render target is left as
  // it was, so later immediate drawing is not redirected into rTex.
  static std::shared_ptr<engine::Texture2D> ToTexture2D(engine::RenderTexture& rTex);
};
