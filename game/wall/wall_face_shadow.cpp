#include "game/wall/wall_face_shadow.h"

#include "engine/core/scene_object.h"
#include "engine/render/planar_shadow.h"

void WallFaceShadow::OnFirstFrame() {
  for (engine::Transform* child : GetTransform().Children()) {
    engine::SceneObject& face = child->GetSceneObject();
    if (face.GetName() != "FaceVisual" || face.GetComponent<engine::PlanarShadowReceiver>()) continue;
    auto* receiver = face.AddComponent<engine::PlanarShadowReceiver>();
    receiver->shadowColor = color;
    receiver->casterLayerMask = casterLayerMask;
    // Straight onto the face: the silhouette lies exactly where the body will pass.
    receiver->lightDirection = engine::Vec3(0, 0, 1);
  }
}
