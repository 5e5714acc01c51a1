/*
 * Ties a character to the shared data and game managers: its name is the key under which a
 * purchase is stored and looked up, and its death switches the game state. Physics callbacks pass
 * on just the other object to virtual hooks, so a subclass can react without handling colliders.
 */
#include "framework/characters/character.h"

#include <algorithm>
#include <cctype>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"

namespace QuarnelEngine::Scripts::Characters {

using Managers::DataManager;

void Character::OnCreate() {
  // The cast to unsigned char matters because toupper is undefined for negative char values.
  std::transform(CharacterName.begin(), CharacterName.end(), CharacterName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

bool Character::IsUnlocked() const { return Price == 0 || DataManager::Instance()->CheckPlayer(CharacterName); }

bool Character::Unlock() {
  // Leaving here keeps a free or already bought character from being charged again.
  if (IsUnlocked()) return true;
  DataManager& data = *DataManager::Instance();
  // An exact match is enough: 100 coins at price 100 leave 0.
  if (data.Coins < Price) return false;
  data.Coins -= Price;
  data.UnlockPlayer(CharacterName, true);
  return true;
}

void Character::Disable() { GetSceneObject().SetActive(false); }

void Character::Die() {
  Disable();
  Managers::GameManager::Instance()->SwitchState(Variables::GameStateName::GameOver);
}

void Character::OnTriggerEnter(engine::Collider& other) { TriggerEnter(other.GetSceneObject()); }
void Character::OnTriggerLeave(engine::Collider& other) { TriggerExit(other.GetSceneObject()); }
void Character::OnCollisionBegin(const engine::Collision& collision) { CollisionEnter(collision.GetSceneObject()); }
void Character::OnCollisionEnd(const engine::Collision& collision) { CollisionExit(collision.GetSceneObject()); }

}  // namespace QuarnelEngine::Scripts::Characters
