/*
 * Hands the limbs over between the animator and physics. OnCreate records the local pose of every
 * transform below the animator, and ActivateRagdoll flips animator, bodies, colliders and joints
 * together from one flag, writing the recorded poses back on the way to animation. While a bump is
 * declared it also starts Lose, which switches the game state after a delay.
 */
#include "game/player/ragdoll_controller.h"

#include "engine/core/scene_object.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;

constexpr float kLoseDelaySeconds = 1;

// Depth first, parents before their children. The transform passed in is left out, so the
// animator's own placement is not among the rest poses.
void CollectRestPoses(engine::Transform& t, std::vector<engine::Transform*>& out) {
  for (engine::Transform* child : t.Children()) {
    out.push_back(child);
    CollectRestPoses(*child, out);
  }
}

}  // namespace

void RagdollController::OnCreate() {
  if (!_characterAnimator) return;
  std::vector<engine::Transform*> bones;
  CollectRestPoses(_characterAnimator->GetTransform(), bones);
  for (engine::Transform* bone : bones) _restPoses.push_back({bone, bone->GetLocalPosition(), bone->GetLocalRotation()});
}

void RagdollController::ActivateRagdoll(bool status) {
  if (_characterAnimator) _characterAnimator->SetEnabled(!status);
  if (!status)
    for (const RestPose& rest : _restPoses)
      if (rest.bone) {
        rest.bone->SetLocalPosition(rest.position);
        rest.bone->SetLocalRotation(rest.rotation);
      }
  for (const auto& body : _rigidbodies) {
    if (!body) continue;
    // The limb goes on with the motion the animation gave it.
    const engine::Vec3 velocity = body->GetVelocity();
    // The velocity is read before this switch and written back after it, once the body is dynamic.
    body->SetIsKinematic(!status);
    if (status) body->SetVelocity(velocity);
  }
  // Runs after the loop above because a kinematic body does not respond to forces. VelocityChange
  // ignores mass, so heavy and light limbs get the same push.
  if (status)
    for (const auto& body : _knocked)
      if (body) body->AddForce(_knockVelocity, engine::ForceMode::VelocityChange);
  for (const auto& collider : _colldiers)
    if (collider) collider->SetIsTrigger(!status);
  for (const auto& joint : _joints)
    if (joint) joint->SetEnabled(status);
  // Tests the game's flag, not status, so IsBump must be set before the call for the run to end.
  if (GameManager::Instance()->IsBump) StartRoutine(Lose());
}

engine::Vec3 RagdollController::BodyPosition() const {
  for (const auto& body : _rigidbodies)
    if (body) return body->GetTransform().GetPosition();
  return GetTransform().GetPosition();
}

engine::Routine RagdollController::Lose() {
  co_await engine::Seconds(kLoseDelaySeconds);
  GameManager::Instance()->SwitchState(QuarnelEngine::Scripts::Variables::GameStateName::GameOver);
}
