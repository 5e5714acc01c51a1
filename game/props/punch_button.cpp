/*
 * Arms on activation and disarms on the first contact that qualifies. The collider's enabled state
 * serves as the latch, so no separate flag is kept.
 */
#include "game/props/punch_button.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "framework/variables/layer_name.h"
#include "game/props/own_collider.h"

using QuarnelEngine::Scripts::Variables::LayerName;

void PunchButton::OnActivate() {
  SetOwnColliderEnabled(*this, true);
  engine::tweens::MoveY(GetTransform(), kRaisedY, kTravelSeconds);
}

void PunchButton::OnTriggerEnter(engine::Collider& other) {
  // Tested before disarming, so objects on other layers do not use up the press.
  if (other.GetSceneObject().GetLayer() != engine::Layers::NameToLayer(LayerName::GameCube)) return;
  // Fires once per activation.
  SetOwnColliderEnabled(*this, false);
  engine::tweens::MoveY(GetTransform(), kPressedY, kTravelSeconds);
  if (Puncher* puncher = _puncher.Get()) puncher->PunchToTarget();
}
