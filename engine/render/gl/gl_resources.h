#pragma once
// GPU copies of meshes and textures, refreshed when their revision changes and freed once their CPU
// source is gone. Window mode only.
#include "engine/render/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_facets.h"

namespace engine {
class Texture;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  bool flatFacets = false;  // one normal and one colour per triangle: lit per corner
  std::uint64_t revision = 0;
  std::weak_ptr<const Mesh> source;
};

// A position, texture coordinate and colour per vertex: what the quad program draws.
struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const GpuMesh& Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
  // A texture by its GL name; an empty pointer gives plain white.
  GLuint Texture(const std::shared_ptr<engine::Texture>& texture);

  // Draws triangles (three vertices each) with the quad program bound by the caller.
  void DrawQuadVertices(const std::vector<QuadVertex>& vertices);

  // Frees copies whose source has gone.
  void Collect();

 private:
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t revision = 0;
    std::weak_ptr<const engine::Texture> source;
  };

  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const engine::Texture*, GpuTexture> textures_;
  bool copyImages_;  // glCopyImageSubData is there
  GLuint white_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0;
};

}  // namespace engine::gl
