#pragma once
// The finger of a hurried newcomer (`--autoplay rough`), in screen pixels: it looks a moment before
// it starts, traces from the body's centre out along each limb at a finger's pace with a wobble,
// stops short of a limb's end or runs past it, and touches up what still blocks the wall only now
// and then. Every choice comes from its own seeded generator, so a run is a function of the seed.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"

namespace app {

struct FingerStep {
  enum class Kind { Wait, Down, Move, Up };
  Kind kind = Kind::Wait;
  engine::Vec2 screen{0};
};

class RoughHand {
 public:
  // `pixelScale`: the screen's size against the 960-pixel-high screen the pace and wobble are set for.
  RoughHand(std::uint64_t seed, float pixelScale) : random_(seed ^ 0x9e3779b97f4a7c15ull), scale_(pixelScale) {}

  // The look at a frozen pose before the first stroke, then the strokes: `centre` is the body's
  // centre and each limb a polyline from its root to its end, all on the screen.
  std::vector<FingerStep> Strokes(const engine::Vec2& centre, const std::vector<std::vector<engine::Vec2>>& limbs);
  // Frames spent looking whether the wall has gone before touching up.
  int CheckFrames() { return Frames(kCheckFramesMin, kCheckFramesMax); }
  // A short scribble on each place that still blocks the wall, some of them overlooked.
  std::vector<FingerStep> TouchUps(const std::vector<engine::Vec2>& blocking);

 private:
  static constexpr float kCheckFramesMin = 25, kCheckFramesMax = 55;

  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  int Frames(float low, float high) { return static_cast<int>(Uniform(low, high)); }
  engine::Vec2 AimError(float pixels);
  void Wait(std::vector<FingerStep>& steps, int frames) const;
  // One stroke along `path` at a finger's pace, wobbling across it.
  void Trace(std::vector<FingerStep>& steps, const std::vector<engine::Vec2>& path);

  std::mt19937_64 random_;
  float scale_;
};

}  // namespace app
