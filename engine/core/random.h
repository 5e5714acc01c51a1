#pragma once
// The engine's random numbers: one seedable generator for the whole game.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // A value in [min, max): the upper bound is excluded; min when max <= min.
  static int Range(int min, int max);
  // A value in [min, max]: both bounds included.
  static float Range(float min, float max);
  // A value in [0, 1].
  static float Value();
  // Numbers drawn since start-up: a cheap witness of whether two runs draw alike.
  static std::uint64_t Draws();
};

}  // namespace engine
