/*
 * Plays the end of a level in two phases, each begun by an engine callback. Activation hides the
 * first child, puts the blocks back where creation recorded them, and starts a routine that stands
 * the line up once the frame has ended. A collider on the player layer then stops the mover,
 * releases and pushes the blocks, raises the win camera's priority, and starts a second routine
 * that switches the game state after a delay. The kinematic flag of the blocks' bodies follows the
 * phases: held while waiting, released for the burst, held again after it.
 */
#include "game/finish/finish_line.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tweens.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "framework/variables/layer_name.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"
#include "game/wall/dig_budget.h"

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;
using QuarnelEngine::Scripts::Variables::LayerName;

namespace {

constexpr float kRiseSeconds = 0.75f;
constexpr float kBurstStrength = 400;
constexpr float kBurstRadius = 1.5f;
constexpr float kWinDelaySeconds = 2;
constexpr int kWinCameraPriority = 11;

engine::SceneObject* FirstChild(engine::Transform& t) { return t.GetChildCount() > 0 ? &t.GetChild(0)->GetSceneObject() : nullptr; }

}  // namespace

void FinishLine::OnCreate() {
  _autoMover = GetComponent<QuarnelEngine::Scripts::Helpers::AutoMover>();
  // Recorded at creation, before a burst can scatter the blocks; OnActivate restores from this
  // list and does not update it.
  _cubePositions.clear();
  for (const auto& cube : _cubes)
    if (cube) _cubePositions.emplace_back(cube, cube->GetTransform().GetLocalPosition());
  const DigBudget* budget = DigBudget::Instance();
  if (budget->BackGroundBar) budget->BackGroundBar->GetSceneObject().SetActive(false);
}

void FinishLine::OnActivate() {
  // Hidden until RotateDelay shows it again, so the line is not seen at a stale place or angle in
  // between.
  if (engine::SceneObject* child = FirstChild(GetTransform())) child->SetActive(false);
  StartRoutine(RotateDelay());
  if (_autoMover) _autoMover->SetEnabled(true);
  for (const auto& cube : _cubes) {
    if (!cube) continue;
    engine::Transform& t = cube->GetTransform();
    const auto recorded = std::find_if(_cubePositions.begin(), _cubePositions.end(), [&](const auto& entry) { return entry.first == cube; });
    if (recorded != _cubePositions.end()) t.SetLocalPosition(recorded->second);
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // A block left over from an earlier burst would still be simulated and drift from the place
    // just restored.
    if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  }
  _triggerred = false;
}

engine::Routine FinishLine::RotateDelay() {
  // By the end of the frame the spawner has placed the line.
  co_await engine::EndOfFrame();
  engine::Transform& t = GetTransform();
  if (engine::SceneObject* child = FirstChild(t)) child->SetActive(true);
  // Laid flat first, so the tween has 90 degrees to turn through on its way to upright.
  t.SetEulerAngles({90, 0, 0});
  engine::tweens::Rotate(t, {0, 0, 0}, kRiseSeconds);
  const engine::Vec3 p = t.GetLocalPosition();
  // Only the height is forced, to 1; x and z stay as the line was placed.
  t.SetLocalPosition({p.x, 1, p.z});
}

void FinishLine::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().GetLayer() != engine::Layers::NameToLayer(LayerName::Player)) return;
  if (_autoMover) _autoMover->SetEnabled(false);
  const engine::Vec3 centre = other.GetSceneObject().GetTransform().GetPosition();
  for (const auto& cube : _cubes) {
    if (!cube) continue;
    if (auto* body = cube->GetComponent<engine::Rigidbody>()) {
      // Must come before the velocity and the force, because a kinematic body does not respond to
      // forces.
      body->SetIsKinematic(false);
      // The line has stopped: its blocks burst from rest, not with the speed they rode in at.
      body->SetVelocity(engine::Vec3(0));
      body->AddExplosionForce(kBurstStrength, centre, kBurstRadius, 0, engine::ForceMode::Force);
    }
  }
  LevelManager* level = LevelManager::Instance();
  if (level->WinCamera) level->WinCamera->Priority = kWinCameraPriority;
  if (PlayerCharacter* player = GameManager::Instance()->PlayerCharacter.Get()) player->Spin(false);
  StartRoutine(WinDelay());
}

engine::Routine FinishLine::WinDelay() {
  co_await engine::Seconds(kWinDelaySeconds);
  // A second entry in the same activation waits too, but only the first one switches.
  if (!_triggerred) GameManager::Instance()->SwitchState(GameStateName::Win);
  _triggerred = true;
  // Ends the simulation of the blocks, leaving them wherever the burst has carried them by now.
  SetBlocksKinematic(true);
}

void FinishLine::SetBlocksKinematic(bool kinematic) {
  for (const auto& cube : _cubes)
    if (cube)
      if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(kinematic);
}
