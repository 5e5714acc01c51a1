/*
 * Labels a wall with its multiplier on request, and asks the game manager for the win state as
 * soon as a collider on the player layer enters.
 */
#include "game/finish/finish_wall.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/text_3d.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "framework/variables/layer_name.h"
#include "game/flow/number_format.h"

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;
using QuarnelEngine::Scripts::Variables::LayerName;

void FinishWall::SetText() {
  // The label is a snapshot: after changing MultiplierCount, call this again, as FinishWallsParent
  // does.
  if (_text) _text->text = "X" + OneDecimal(MultiplierCount);
}

void FinishWall::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().GetLayer() != engine::Layers::NameToLayer(LayerName::Player)) return;
  GameManager::Instance()->SwitchState(GameStateName::Win);
}
