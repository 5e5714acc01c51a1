/*
 * Plays short stretches of a run on the three player figures and checks when their dance, freeze,
 * slam text, spin and wall rush begin or end. Frames run at 60 per second, so a delay is pinned by
 * looking just before and just after it. Where a contact or a flag matters, the tests set it or
 * call the handler directly instead of waiting for physics. The game manager holds the shared
 * state: the detectors raise its touch count, and the freeze routine heeds it.
 */
#include "player_run.h"

#include <set>

#include "engine/core/random.h"
#include "engine/physics/sphere_collider.h"
#include "game/player/bump_controller.h"
#include "game/player/dance_clips.h"
#include "game/player/trigger_detection.h"
#include "game/player/trigger_manager.h"

namespace player_test {
namespace {

using QuarnelEngine::Scripts::Managers::DataManager;

using PlayerComponents = PlayerRun;

TEST_F(PlayerComponents, TheLevelChoosesTheDanceUntilTheListRunsOutThenChanceDoes) {
  auto* data = DataManager::Instance();
  const std::pair<int, std::string_view> cases[] = {{1, "Gangnam"}, {2, "Macerana"}, {7, "MoonWalk"}, {8, "BellyDance"}};
  for (const auto& [level, dance] : cases) {
    data->Level = level;
    figures.animations->SetDance();
    for (engine::Animator* a : {shadowAnimator, bumpAnimator, visibleAnimator}) {
      EXPECT_TRUE(a->IsTriggerSet(dance)) << level;
      // No frame runs here, so a fired trigger stays set; clearing it keeps it from satisfying a
      // later check.
      a->ResetTrigger(dance);
    }
  }
  // From level 9 on every dance may come, the last two included.
  std::set<std::string> drawn;
  // i % 3 gives levels 9, 10 and 11 in turn, and 200 draws make it very unlikely that a dance is
  // missed by chance alone.
  for (int i = 0; i < 200; ++i) {
    data->Level = 9 + i % 3;
    figures.animations->SetDance();
    for (std::string_view dance : player::kDanceTriggers)
      if (bumpAnimator->IsTriggerSet(dance)) {
        drawn.emplace(dance);
        for (engine::Animator* a : {shadowAnimator, bumpAnimator, visibleAnimator}) {
          EXPECT_TRUE(a->IsTriggerSet(dance));
          a->ResetTrigger(dance);
        }
      }
  }
  EXPECT_EQ(drawn.size(), player::kDanceTriggers.size());
}

TEST_F(PlayerComponents, TheFreezeComesOneAndAHalfSecondsAfterAWallUnlessALimbIsAlreadyIn) {
  StartRun();
  PlaceWall(20);
  // The freeze routine began in PlaceWall: 87 frames pass here and 6 more below, so frame 90, at
  // 1.5 s, falls between the two checks.
  Run(1.45f);
  EXPECT_FALSE(Frozen());
  Run(0.1f);
  EXPECT_TRUE(Frozen());
  const engine::Quat pose = player::FigureBones(*bumpAnimator)[static_cast<std::size_t>(player::Bone::UpperArmR)]->GetLocalRotation();
  Run(1);
  EXPECT_EQ(player::FigureBones(*bumpAnimator)[static_cast<std::size_t>(player::Bone::UpperArmR)]->GetLocalRotation(), pose);

  figures.animations->ResumeAnimation();
  EXPECT_FALSE(Frozen());
  // Set after PlaceWall, which zeroes the count, so the routine has to be started again by hand.
  // The two seconds below outlast its delay, so the freeze is skipped and not merely late.
  game->RigTriggerCount = 1;
  figures.animations->StartRoutine(figures.animations->StopDance());
  Run(2);
  EXPECT_FALSE(Frozen());

  for (engine::Animator* a : {shadowAnimator, bumpAnimator, visibleAnimator}) a->SetSpeed(0);
  figures.animations->ResetDance();
  EXPECT_FALSE(Frozen());
  Run(0.1f);
  for (engine::Animator* a : {shadowAnimator, bumpAnimator, visibleAnimator}) EXPECT_EQ(a->CurrentState(), player::kIdleState);
}

TEST_F(PlayerComponents, TheSlamTextShowsForTwoSecondsFromTheFirstCall) {
  PlayerCharacter& character = *figures.character;
  character.ShowSlamText();
  Run(1);
  character.ShowSlamText();
  // This ends 2.05 s after the first call but only 1.05 s after the second: had the second call
  // restarted the time, the text would still be showing.
  Run(1.05f);
  EXPECT_FALSE(character._slamText->IsActiveSelf());
}

TEST_F(PlayerComponents, SpinTurnsTheModelAndResetKeepsItsTurn) {
  PlayerCharacter& character = *figures.character;
  engine::Transform& model = character.ZintarCharacter->GetTransform();
  character.Spin(false);
  Run(0.8f);
  // The angle of the turn left between the model and 180 degrees about y; near zero means they
  // agree.
  EXPECT_NEAR(glm::angle(model.GetRotation() * glm::inverse(engine::EulerToQuat({0, 180, 0}))), 0, 1e-3f);
  // The model is detached and the confetti switched on so that the reset has something to undo.
  model.SetParent(nullptr);
  character.Conffeti1->SetActive(true);
  character.ResetCharacter();
  EXPECT_EQ(model.GetParent(), &character.GetTransform());
  EXPECT_NEAR(glm::angle(model.GetRotation() * glm::inverse(engine::EulerToQuat({0, 180, 0}))), 0, 1e-3f);
  EXPECT_FALSE(character.Conffeti1->IsActiveSelf());
  character.Spin(true);
  Run(0.8f);
  EXPECT_NEAR(glm::angle(model.GetRotation()), 0, 1e-3f);
}

TEST_F(PlayerComponents, ASensorThatNeverTouchedIsClearAndAFigureWithoutSensorsRushesTheWallAfterASecond) {
  EXPECT_TRUE(figures.bump->_bumps.front()->IsClear());
  StartRun();
  PlaceWall(20);
  figures.bump->_bumps.clear();
  // 57 frames, then 6 more: the one-second mark at frame 60 lies between the two speed checks.
  Run(0.95f);
  EXPECT_EQ(mover->Speed, kApproachSpeed);
  Run(0.1f);
  EXPECT_EQ(mover->Speed, BumpManager::kRushSpeed);
  // Once per wall: a slower speed set afterwards stays.
  mover->Speed = kApproachSpeed;
  Run(0.5f);
  EXPECT_EQ(mover->Speed, kApproachSpeed);
}

TEST_F(PlayerComponents, TheWallRushesOnlyWhileTheRunIsInProgress) {
  figures.bump->_bumps.clear();
  PlaceWall(20);  // the game still in its first state
  Run(1.5f);
  EXPECT_EQ(mover->Speed, kApproachSpeed);
}

TEST_F(PlayerComponents, DetectorsCompareTheWallNamesExactly) {
  StartRun();
  auto* limb = figures.character->ZintarCharacter->GetComponentInChildren<TriggerDetection>();
  auto* pass = figures.character->GetSceneObject().GetComponentInChildren<TriggerManager>();
  auto touch = [&](engine::Component& detector, const char* name) {
    auto* other = engine.GetScene().CreateObject(name)->AddComponent<engine::SphereCollider>();
    detector.OnTriggerEnter(*other);
  };
  touch(*limb, "EdgeVisual(Clone)");
  touch(*limb, "DestructableTerrain(Clone)");
  touch(*pass, "DestructableTerrain(Clone)");
  EXPECT_FALSE(game->IsBump);
  EXPECT_EQ(game->RigTriggerCount, 0);
  EXPECT_EQ(game->_perfectText->text, "");
  touch(*limb, "DestructableTerrain");
  EXPECT_EQ(game->RigTriggerCount, 1);
  // A pass, then an edge: still a bump. After the bump, the pass does nothing.
  touch(*pass, "DestructableTerrain");
  EXPECT_EQ(game->_perfectText->text, "Perfect!");
  touch(*limb, "EdgeVisual");
  EXPECT_TRUE(game->IsBump);
  EXPECT_TRUE(figures.character->_slamText->IsActiveSelf());
  // Emptied so that a pass wrongly counted after the bump would show up as new text.
  game->_perfectText->text = "";
  touch(*pass, "DestructableTerrain");
  EXPECT_EQ(game->_perfectText->text, "");
}

}  // namespace
}  // namespace player_test
