#pragma once
// Draws a scene with OpenGL 3.3 core: the main camera's view of the mesh renderers (opaque front to
// back, grouped by program; then flat shadows on their receivers; then transparent back to front),
// particles, the overlay's world quads (3D text), and its screen quads (the UI) on top. Each kind of
// surface has a program variant of its own. Needs a current GL context; window mode only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/overlay.h"

namespace engine {
class Scene;
class Camera;
class Texture;
}  // namespace engine

namespace engine::gl {

class Renderer {
 public:
  Renderer();
  bool IsValid() const;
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
  // Draws the quads collected in scratch_ with one texture (none: plain colour; coverage: its red
  // channel is alpha, as in the font atlas).
  void DrawScratchQuads(const View& view, const std::shared_ptr<Texture>& texture, bool coverage);
  // Binds the quad program for a batch's texture, and the texture; a texture-less batch reads none.
  // Null when the program did not compile.
  Program* UseQuad(const std::shared_ptr<Texture>& texture, bool coverage);
  void DrawScreenOverlay(const OverlayList& list, int width, int height);
  // Binds the world program with these features (compiled on its first use) and gives it this
  // frame's view and light, once a frame; null when it did not compile.
  Program* UseWorld(unsigned features, const View& view);
  // The quad program with this feature, compiled on its first use.
  Program& Quad(sources::QuadFeature feature);

  struct WorldProgram {
    std::unique_ptr<Program> program;
    std::uint64_t viewFrame = 0;  // the frame whose view it holds
  };
  std::map<unsigned, WorldProgram> world_;
  std::array<std::unique_ptr<Program>, 3> quad_;
  std::uint64_t frame_ = 0;
  Resources resources_;
  std::vector<QuadVertex> scratch_;
};

}  // namespace engine::gl
