#pragma once
// Visible pieces of the authored scene: a mesh drawn in one lit colour, placed under a parent.
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Mesh;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace scene {

// Casts no shadow: only the shadow figure's silhouette falls on the walls.
engine::SceneObject* Shape(engine::Scene& s, const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
                           const engine::Vec3& localPosition, const engine::Vec3& localScale = engine::Vec3(1));

// A flat strip facing up, centred on the origin, cut into `rows` rows along z so that the world's
// bend curves it smoothly.
std::shared_ptr<engine::Mesh> MakeStripMesh(float width, float length, int rows);

}  // namespace scene
