/*
 * Makes the copy by binding rTex as the active render target for ReadPixels, then puts the
 * previous target back once the pixels are applied.
 */
#include "game/wall/render_texture_extension.h"

std::shared_ptr<engine::Texture2D> RenderTextureExtension::ToTexture2D(engine::RenderTexture& rTex) {
  auto texture = std::make_shared<engine::Texture2D>(rTex.Width(), rTex.Height(), engine::TextureFormat::Alpha8);
  engine::RenderTexture* previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(&rTex);
  texture->ReadPixels(0, 0, rTex.Width(), rTex.Height(), 0, 0);
  texture->Apply();
  engine::RenderTexture::SetActive(previous);
  return texture;
}
