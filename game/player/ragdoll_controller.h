#pragma once
// Switches the visible character between its animation (limbs kinematic, their colliders
// triggers) and physics (limbs falling from the pose they had, their colliders solid, joined by
// their joints), and ends the run 1 s after a bump.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routines/routine.h"

namespace engine {
class Animator;
class CharacterJoint;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

class RagdollController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  std::vector<engine::Ref<engine::Collider>> _colldiers;
  engine::Ref<engine::Animator> _characterAnimator;
  // The joints between the limbs: out of the world while animated, made afresh from the pose of
  // the moment the body goes limp, so their limits hold around that pose.
  std::vector<engine::Ref<engine::CharacterJoint>> _joints;
  // Added to the upper body's bodies when it goes limp: the blow of the wall, which comes toward
  // the character along -z, so the body topples at once instead of balancing on its feet.
  engine::Vec3 _knockVelocity{0, 0, -1.5f};
  std::vector<engine::Ref<engine::Rigidbody>> _knocked;

  void ActivateRagdoll(bool status);
  engine::Routine Lose();
  // Where the body is: its first limb (the hips), which falls with it, or this object without limbs.
  engine::Vec3 BodyPosition() const;

 protected:
  void OnCreate() override;

 private:
  struct RestPose {
    engine::Ref<engine::Transform> bone;
    engine::Vec3 position;
    engine::Quat rotation;
  };
  // The animated skeleton's local poses, put back when the animation takes over again; the
  // animator then poses whatever its clip moves.
  std::vector<RestPose> _restPoses;
};
