/*
 * Follows a bump from the hit through the fall of the ragdoll to the return to idle, using real
 * walls and physics. The bump flag in the game manager ties the parts together: it is set on the
 * hit, and the ragdoll and the lose routine depend on it. The second test sets that flag by hand
 * and needs no wall.
 */
#include "player_run.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace player_test {
namespace {

using Ragdoll = PlayerRun;

// A bone's place in its figure's model space.
Vec3 InModel(const engine::Animator& animator, player::Bone bone) {
  // Undoing the figure's own transform lets figures standing in different places be compared bone
  // by bone.
  return animator.GetTransform().InverseTransformPoint(player::FigureBones(animator)[static_cast<std::size_t>(bone)]->GetPosition());
}

TEST_F(Ragdoll, AfterABumpTheBodyFallsTogetherSettlesAndReturnsToTheAnimation) {
  StartRun("Macerana");
  // From z 4 at 14 units per second the undug wall covers the distance in about 0.3 s, long before
  // the 1.5 s freeze; the z limit of -1 ends the loop if no bump comes.
  PlaceWall(4);
  while (!game->IsBump && group->GetTransform().GetPosition().z > -1) engine.RunFrames(1);
  ASSERT_TRUE(game->IsBump);
  RagdollController& ragdoll = *figures.character->ZintarCharacter->GetComponent<RagdollController>();
  ASSERT_EQ(ragdoll._rigidbodies.size(), 12u);
  engine::Rigidbody* hips = ragdoll._rigidbodies.front().Get();
  const Vec3 start = hips->GetTransform().GetPosition();
  float farthest = 0, fastest = 0;
  for (int frame = 0; frame < 180; ++frame) {
    engine.RunFrames(1);
    for (const auto& body : ragdoll._rigidbodies) {
      EXPECT_FALSE(body->IsKinematic());
      farthest = std::max(farthest, glm::distance(body->GetTransform().GetPosition(), start));
      // Only the last ten of the 180 frames count toward the speed, as the bodies are still
      // falling before that.
      if (frame >= 170) fastest = std::max(fastest, glm::length(body->GetVelocity()));
    }
  }
  EXPECT_LT(farthest, 3.0f) << "a limb flew off";
  EXPECT_LT(fastest, 0.15f) << "still moving 3 s after the bump";
  // Lying down: the head has come below the standing hips' height.
  EXPECT_LT(InModel(*visibleAnimator, player::Bone::Head).y, 1.0f);
  EXPECT_EQ(game->CurrentState->GetName(), GameStateName::GameOver);

  // The run stops: flags cleared first, then the ragdoll off and the figures back to idle.
  game->IsBump = false;
  game->RigTriggerCount = 0;
  // IsBump has to be false by now: switching the ragdoll off with the flag set leads to GameOver
  // about a second later, as the next test shows.
  ragdoll.ActivateRagdoll(false);
  figures.animations->ResetDance();
  for (const auto& body : ragdoll._rigidbodies) EXPECT_TRUE(body->IsKinematic());
  for (const auto& collider : ragdoll._colldiers) EXPECT_TRUE(collider->IsTrigger());
  Run(0.5f);
  for (std::size_t i = 0; i < player::kBoneCount; ++i) {
    const auto bone = static_cast<player::Bone>(i);
    EXPECT_LT(glm::distance(InModel(*visibleAnimator, bone), InModel(*bumpAnimator, bone)), 1e-3f) << player::BoneDef(bone).name;
  }
  EXPECT_EQ(game->CurrentState->GetName(), GameStateName::GameOver);  // no second lose routine
}

TEST_F(Ragdoll, TurningItOffWhileABumpIsSetStillEndsTheRun) {
  StartRun();
  game->IsBump = true;
  figures.character->ZintarCharacter->GetComponent<RagdollController>()->ActivateRagdoll(false);
  // 54 frames, then 12 more: the change to GameOver must fall between 0.9 and 1.1 s.
  Run(0.9f);
  EXPECT_EQ(game->CurrentState->GetName(), GameStateName::GameInProgress);
  Run(0.2f);
  EXPECT_EQ(game->CurrentState->GetName(), GameStateName::GameOver);
}

}  // namespace
}  // namespace player_test
