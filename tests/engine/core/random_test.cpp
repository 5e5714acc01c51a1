/*
 * Checks the bounds of the shared generator's draws and that equal seeds repeat them.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(Random, RangesAndSeeding) {
  engine::Random::Seed(42);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the upper bound is excluded";
    sawMin |= v == 0;
    const float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range gives back its lower bound, though the upper bound is otherwise excluded for
  // integers; the float range may return its upper bound.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  engine::Random::Seed(7);
  const int first = engine::Random::Range(0, 1000000);
  engine::Random::Seed(7);
  EXPECT_EQ(engine::Random::Range(0, 1000000), first) << "seeding repeats the sequence";
}

}  // namespace
