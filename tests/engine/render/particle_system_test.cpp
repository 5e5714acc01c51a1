/*
 * Runs a particle system through engine frames to check its burst, steady emission, ageing and
 * stopping, and that it draws nothing from the game's random numbers.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::ParticleSystem* particles = engine.GetScene().CreateObject("Burst")->AddComponent<engine::ParticleSystem>();
};

TEST_F(ParticleTest, BurstFliesWithinTheSpreadFallsAndDies) {
  particles->burstCount = 50;
  particles->spreadAngle = 30;
  particles->lifetime = 1;
  particles->Play();
  ASSERT_EQ(particles->Particles().size(), 50u);
  for (const auto& p : particles->Particles()) {
    const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), engine::Vec3(0, 1, 0))));
    // The extra hundredth of a degree allows for rounding in acos.
    EXPECT_LE(angle, 30.01f);
  }
  const float vy = particles->Particles()[0].velocity.y;
  engine.RunFrames(30);
  EXPECT_EQ(particles->Particles().size(), 50u);
  EXPECT_LT(particles->Particles()[0].velocity.y, vy - 4);  // half a second of gravity
  // Halfway through its life a particle has lost close to half its alpha.
  EXPECT_LT(particles->ColorOf(particles->Particles()[0]).w, 0.6f);
  // 61 frames in all, just past the one second lifetime.
  engine.RunFrames(31);
  EXPECT_TRUE(particles->Particles().empty());
  EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticleTest, LoopingEmitsUntilStoppedAndStopClearsUnlessKept) {
  particles->burstCount = 0;
  particles->emissionRate = 60;
  particles->loop = true;
  particles->lifetime = 10;
  particles->Play();
  engine.RunFrames(120);
  // 60 a second over 120 frames is two seconds' worth, and with a lifetime of 10 none has died
  // yet.
  EXPECT_NEAR(static_cast<float>(particles->Particles().size()), 120, 2);
  particles->Stop(true);
  engine.RunFrames(10);
  EXPECT_NEAR(static_cast<float>(particles->Particles().size()), 120, 2);
  // Particles kept by Stop(true) still count as playing, though no new ones appear.
  EXPECT_TRUE(particles->IsPlaying());
  particles->Stop();
  EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticleTest, EffectsLeaveTheGamesRandomNumbersAlone) {
  engine::Random::Seed(7);
  const int expected = engine::Random::Range(0, 1000000);
  engine::Random::Seed(7);
  particles->Play();
  // Had Play drawn from the same sequence, this would no longer be the first number after the
  // seed.
  EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

}  // namespace
