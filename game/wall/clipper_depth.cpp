/*
 * Each frame, measures along world z from the main camera to the middle of the current wall's face
 * and stores that distance in the touch clipper on the same object.
 */
#include "game/wall/clipper_depth.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/runtime_circle_clipper.h"

void ClipperDepth::OnFrame() {
  const DestructibleTrunk* wall = DestructibleTerrainManager::Instance().CurrentWall();
  const engine::Camera* camera = engine::Camera::Main();
  if (!clipper_) clipper_ = GetComponent<RuntimeCircleClipper>();
  RuntimeCircleClipper* clipper = clipper_.Get();
  // Without a wall, a camera or a clipper, the depth set last simply stays.
  if (!wall || !camera || !clipper) return;
  const engine::Transform& face = wall->GetTransform();
  const engine::Vec3 centre = face.TransformPoint(engine::Vec3(wall->width / 2, wall->height / 2, 0));
  clipper->faceDepth = centre.z - camera->GetTransform().GetPosition().z;
}
