/*
 * Draws integers and floats from one generator, created on first use and seeded from random_device
 * until Seed replaces its state, and counts the draws.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::uint64_t g_draws = 0;

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  ++g_draws;
  return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
  // Generator() has just counted this call, so the reset comes after it.
  g_draws = 0;
}

std::uint64_t Random::Draws() { return g_draws; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting: from -2000000000 to 2000000000 the span is 4000000000, too large
  // for an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
