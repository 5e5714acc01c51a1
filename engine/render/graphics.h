#pragma once
// Immediate drawing and global shader values.
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Material;
class Mesh;

class Graphics {
 public:
  // Draws the mesh at once with the pass chosen by Material::SetPass into the active render target,
  // on the CPU. Returns false (and draws nothing) without an active render target or pass.
  static bool DrawMeshNow(const Mesh& mesh, const Mat4& matrix);
  static void SetActivePass(const Material* material, int pass);
  // The material and pass of the last SetPass; -1 when none.
  static int ActivePass();
};

class Shader {
 public:
  // A stable handle per property name.
  static int PropertyToID(std::string_view name);
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  // Unset globals read 0.
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int id);
};

}  // namespace engine
