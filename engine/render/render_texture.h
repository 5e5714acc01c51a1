#pragma once
// A texture that is drawn into: the brush passes of Graphics::DrawMeshNow paint it on the CPU while it
// is the active render target. "Created" stands for its GPU resource, which the GL renderer makes and
// which Release gives back; the memory image stays either way.
#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::RGBA32, const Color& fill = Color(0));
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int DepthBits() const { return depthBits_; }
  // Clears the colour (the image has no depth to clear).
  void Clear(const Color& c) { Fill(c); }

  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  // Frees the GPU copy (the renderer drops it on its next frame).
  void Release() { created_ = false; }

  // The target of immediate drawing; nullptr is the screen.
  static RenderTexture* Active();
  static void SetActive(RenderTexture* target);

 private:
  int depthBits_;
  bool created_ = false;
};

}  // namespace engine
