#include "player_run.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/bump_controller.h"
#include "game/player/dance_clips.h"

namespace player_test {
namespace {

constexpr float kWallStart = 6;

class WallPass : public PlayerRun {
 protected:
  bool AnySensorTouching() const {
    for (const auto& sensor : figures.bump->_bumps)
      if (!sensor->IsClear()) return true;
    return false;
  }
  // Wall-clock seconds of the latest edge contact of any sensor.
  double LastContact() const {
    engine::DateTime last = engine::DateTime::FromUtcTicks(0);
    for (const auto& sensor : figures.bump->_bumps) last = std::max(last, sensor->_triggerDate);
    return static_cast<double>(last.UtcTicks() - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerSecond;
  }
  bool SlamShown() const { return figures.character->_slamText->IsActiveSelf(); }
  bool Ragdoll() const { return !visibleAnimator->IsEnabled(); }
  std::string State() const { return game->CurrentState ? game->CurrentState->GetName() : ""; }

  // Runs until the wall has passed the character and a second more, watching the verdict.
  struct Verdict {
    double lastTouch = -1;      // wall clock of the last edge contact of a sensor before the rush
    double speedUp = -1;        // wall clock of the frame the wall rushed
    double bump = -1;           // game time of the bump
    double perfect = -1;        // game time of the perfect text
    double particles = -1;      // game time the pass particles began
    double gameOver = -1;
  };
  Verdict RunPast() {
    Verdict v;
    int after = 0;
    for (int frame = 0; frame < 60 * 12 && after < 70; ++frame) {
      engine.RunFrames(1);
      if (group->GetTransform().GetPosition().z < -1) ++after;
      const double now = engine::Time::WallClock(), t = engine::Time::TimeSinceStartPrecise();
      if (v.speedUp < 0) v.lastTouch = LastContact();
      if (v.speedUp < 0 && mover->Speed == BumpManager::kRushSpeed) v.speedUp = now;
      if (v.bump < 0 && game->IsBump) v.bump = t;
      if (v.perfect < 0 && game->_perfectText->text == "Perfect!") v.perfect = t;
      if (v.particles < 0 && game->IsPassedParticle->IsPlaying()) v.particles = t;
      if (v.gameOver < 0 && State() == GameStateName::GameOver) v.gameOver = t;
    }
    return v;
  }
};

TEST_F(WallPass, AnUndugWallStaysSlowAndItsEdgeStrikesALimb) {
  StartRun();
  PlaceWall(kWallStart);
  Run(1.6f);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(AnySensorTouching());
  const Verdict v = RunPast();
  ASSERT_GT(v.bump, 0);
  // Only the bump, which takes the edge's collider away, lets the sensors clear.
  EXPECT_TRUE(v.speedUp < 0 || v.speedUp > v.bump) << "the wall rushed with no hole dug";
  EXPECT_TRUE(Ragdoll());
  EXPECT_FALSE(wall->_meshCollider->IsEnabled());
  EXPECT_EQ(v.perfect, -1);
  EXPECT_NEAR(v.gameOver - v.bump, 1.0, 0.05);
}

class WallPassEachDance : public WallPass, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(WallPassEachDance, AHoleDugAlongTheFrozenPoseSpeedsTheWallUpAndPassesIt) {
  StartRun(GetParam());
  PlaceWall(kWallStart);
  Run(1.6f);
  ASSERT_TRUE(Frozen());
  budget->EraseBar->SetFillAmount(0.5f);
  DigPose();
  const Verdict v = RunPast();
  ASSERT_GT(v.speedUp, 0) << "some sensor still touches the wall";
  EXPECT_GT(v.speedUp - v.lastTouch, 0.5);
  EXPECT_EQ(v.bump, -1);
  EXPECT_FALSE(Ragdoll());
  ASSERT_GT(v.perfect, 0);
  EXPECT_NEAR(v.particles - v.perfect, 0.5, 0.05);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(budget->EraseBar->FillAmount(), 0);
  EXPECT_EQ(State(), GameStateName::GameInProgress);
}

INSTANTIATE_TEST_SUITE_P(Dances, WallPassEachDance, ::testing::ValuesIn(player::kDanceTriggers));

TEST_F(WallPass, AHoleThatMissesALimbBumpsThatLimb) {
  // Arms out to the sides, clear of the torso's stroke.
  StartRun("WaveHiphop");
  PlaceWall(kWallStart);
  Run(1.6f);
  DigPose(/*skip the right arm*/ 2);
  const Verdict v = RunPast();
  ASSERT_GT(v.bump, 0);
  EXPECT_TRUE(v.speedUp < 0 || v.speedUp > v.bump);
  EXPECT_TRUE(SlamShown() || v.gameOver > 0);
  EXPECT_EQ(v.perfect, -1);
}

}  // namespace
}  // namespace player_test
