/*
 * Handles a coin's pick-up on trigger contact: it filters by layer and bump state, then scores,
 * hides the coin and plays its sound.
 */
#include "game/finish/coin.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/sound_manager.h"
#include "framework/variables/layer_name.h"
#include "game/finish/score_manager.h"

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::SoundManager;
using QuarnelEngine::Scripts::Variables::LayerName;

void Coin::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().GetLayer() != engine::Layers::NameToLayer(LayerName::Player)) return;
  // The coin stays active here, so a later contact can still collect it.
  if (GameManager::Instance()->IsBump) return;
  ScoreManager::Instance()->AddCoins(1, &GetSceneObject());
  // Hidden only after AddCoins has been given this object.
  GetSceneObject().SetActive(false);
  SoundManager* sound = SoundManager::Instance();
  sound->PlaySound(sound->Coin, true, false, 1.0f);
}
