/*
 * Sorts what enters the trigger by object name: an edge declares the bump and then sets off the
 * text, the ragdoll and the strike view, while the wall object raises a counter.
 */
#include "game/player/trigger_detection.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "framework/managers/game_manager.h"
#include "game/player/player_character.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/strike_view.h"
#include "game/player/wall_names.h"

void TriggerDetection::OnTriggerEnter(engine::Collider& other) {
  auto& game = *QuarnelEngine::Scripts::Managers::GameManager::Instance();
  engine::SceneObject& object = other.GetSceneObject();
  if (object.GetName() == player::kEdgeObjectName) {
    // Set before the calls below: ActivateRagdoll reads it to start the losing delay, and
    // StrikeView drops its colours on a frame that finds it false.
    game.IsBump = true;
    if (auto* edge = object.GetComponent<engine::MeshCollider>()) edge->SetEnabled(false);
    if (PlayerCharacter* character = game.PlayerCharacter.Get()) {
      character->ShowSlamText();
      if (RagdollController* ragdoll = character->Ragdoll()) ragdoll->ActivateRagdoll(true);
      if (auto* strike = GetSceneObject().GetScene().FindFirstOfType<StrikeView>()) strike->Show(GetSceneObject());
    }
  }
  if (object.GetName() == player::kWallObjectName) game.RigTriggerCount += 1;
}
