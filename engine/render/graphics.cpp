/*
 * Draws meshes on the CPU into the active render target and keeps a table of global shader floats.
 * SetActivePass must come before DrawMeshNow, which reads the chosen material and pass from
 * file-wide state without any locking.
 */
#include "engine/render/graphics.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/mesh/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/triangle_raster.h"

namespace engine {
namespace {

// Not owned: the material must stay alive until another one, or null, is set.
const Material* g_material = nullptr;
int g_pass = -1;

// An id is the index of its value in floats, so both grow together and entries are never removed.
struct Globals {
  std::unordered_map<std::string, int> ids;
  std::vector<float> floats;
};
Globals& TheGlobals() {
  static Globals globals;
  return globals;
}

}  // namespace

void Graphics::SetActivePass(const Material* material, int pass) {
  g_material = material;
  g_pass = pass;
}
int Graphics::ActivePass() { return g_material ? g_pass : -1; }

bool Graphics::DrawMeshNow(const Mesh& mesh, const Mat4& matrix) {
  RenderTexture* target = RenderTexture::Active();
  if (!target || !g_material || g_pass < 0 || static_cast<std::size_t>(g_pass) >= g_material->passes.size()) return false;
  const MaterialPass& pass = g_material->passes[static_cast<std::size_t>(g_pass)];
  const float w = static_cast<float>(target->Width()), h = static_cast<float>(target->Height());
  // Both mappings end as one matrix from mesh space to texel space.
  Mat4 toTexels(1.0f);
  // Clip space runs from -1 to 1: on a target 200 wide, x = -1, 0 and 1 land on texels 0, 100 and
  // 200.
  if (pass.mapping == PassMapping::ClipSpace) {
    toTexels = glm::scale(Mat4(1.0f), Vec3(w * 0.5f, h * 0.5f, 1)) * glm::translate(Mat4(1.0f), Vec3(1, 1, 0));
  } else {
    // Here xy is the origin and zw the extent, so a zero extent would divide by zero. With origin
    // 2, extent 4 and width 200, x = 3 lands on 50.
    const Vec4 so = g_material->GetVector("_ScaleOffset");
    if (so.z == 0 || so.w == 0) return false;
    toTexels = glm::scale(Mat4(1.0f), Vec3(w / so.z, h / so.w, 1)) * glm::translate(Mat4(1.0f), Vec3(-so.x, -so.y, 0));
  }
  target->MarkChanged(RasterizeMesh(*target, mesh, toTexels * matrix, PackColor(pass.color), pass.writeMask));
  return true;
}

// The size before insertion becomes the new id; a known name keeps its own. Even reading a global
// by name registers it.
int Shader::PropertyToID(std::string_view name) {
  Globals& g = TheGlobals();
  auto [it, added] = g.ids.try_emplace(std::string(name), static_cast<int>(g.ids.size()));
  if (added) g.floats.push_back(0);
  return it->second;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
// An id that was never handed out is ignored.
void Shader::SetGlobalFloat(int id, float value) {
  Globals& g = TheGlobals();
  if (id >= 0 && static_cast<std::size_t>(id) < g.floats.size()) g.floats[static_cast<std::size_t>(id)] = value;
}
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
float Shader::GetGlobalFloat(int id) {
  const Globals& g = TheGlobals();
  return id >= 0 && static_cast<std::size_t>(id) < g.floats.size() ? g.floats[static_cast<std::size_t>(id)] : 0.0f;
}

}  // namespace engine
