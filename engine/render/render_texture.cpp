#include "engine/render/render_texture.h"

namespace engine {
namespace {

RenderTexture* g_active = nullptr;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format, const Color& fill)
    : Texture(width, height, format, fill), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() {
  // A target that goes away must not be drawn into afterwards.
  if (g_active == this) g_active = nullptr;
}

RenderTexture* RenderTexture::Active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* target) { g_active = target; }

}  // namespace engine
