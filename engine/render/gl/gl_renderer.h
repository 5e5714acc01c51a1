#pragma once
// Draws a scene with OpenGL 3.3 core: the main camera's view of the mesh renderers (opaque, then
// flat shadows on their receivers, then transparent back to front), particles, the overlay's world
// quads (3D text), and its screen quads (the UI) on top. Needs a current GL context; window mode only.
#include <memory>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/overlay.h"

namespace engine {
class Scene;
class Camera;
}  // namespace engine

namespace engine::gl {

class Renderer {
 public:
  Renderer();
  bool IsValid() const { return world_.IsValid() && quad_.IsValid(); }
  // Draws one frame into the current framebuffer of width x height pixels.
  void Draw(Scene& scene, int width, int height, const Overlay& overlay);

 private:
  struct View {
    Mat4 viewProj{1.0f};
    Vec3 cameraPos{0};
    Quat cameraRot{1, 0, 0, 0};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
  };

  void DrawMeshes(Scene& scene, const View& view);
  void DrawShadows(Scene& scene, const View& view);
  void DrawParticles(Scene& scene, const View& view);
  void DrawWorldOverlay(const OverlayList& list, const View& view);
  // Puts the batch's quads into scratch_ as triangles.
  void FillScratch(const OverlayBatch& batch);
  // Draws the quads collected in scratch_ with one texture (coverage: its red channel is alpha, as in the font atlas).
  void DrawScratchQuads(const View& view, GLuint texture, bool coverage);
  void DrawScreenOverlay(const OverlayList& list, int width, int height);
  void SetWorldUniforms(const View& view);

  Program world_;
  Program quad_;
  Resources resources_;
  std::vector<QuadVertex> scratch_;
};

}  // namespace engine::gl
