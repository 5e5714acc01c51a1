#include "game/scene/wall_template.h"

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "game/wall/wall_builder.h"
#include "game/wall/wall_face_shadow.h"

namespace scene {

engine::SceneObject* BuildWallTemplate(engine::Scene& s, const std::string& name, const WallLook& look, int shadowLayer) {
  engine::SceneObject* root = s.CreateTemplate(name);

  // The wall's origin is its lower-left corner; it swings up about its bottom edge, which lies a
  // little below the road so that the hole can open under the feet.
  engine::SceneObject* trunkObject = s.CreateObject("Trunk", &root->GetTransform());
  trunkObject->GetTransform().SetLocalPosition(engine::Vec3(-wall::kSize / 2, wall::kBottom, 0));
  AddDestructibleWall(*trunkObject, {wall::kBlockSize, wall::kResolution, wall::kResolution, wall::kDepth, look.face, look.edge});
  auto* shadow = trunkObject->AddComponent<WallFaceShadow>();
  shadow->color = wall::kSilhouetteColor;
  shadow->casterLayerMask = 1u << shadowLayer;

  // What the pass trigger and the body parts enter: the wall's whole volume, hole or not.
  engine::SceneObject* terrain = s.CreateObject("DestructableTerrain", &root->GetTransform());
  auto* volume = terrain->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetCenter(engine::Vec3(0, wall::kBottom + wall::kSize / 2, wall::kDepth + 0.2f));
  volume->SetSize(engine::Vec3(wall::kSize, wall::kSize, 0.3f));
  return root;
}

}  // namespace scene
