/*
 * Makes up the finger movements of an imprecise player as a list of steps, one for each frame.
 * Strokes and TouchUps choose the paths and pauses, Trace turns a path into a press, moves and a
 * lift, and PointAlong finds places on it by distance. They all draw from one generator, so the
 * order of draws and of calls is part of the result: one extra draw changes everything after it
 * for the same seed. Pixel sizes are multiplied by scale_, while waits are counted in frames.
 */
#include "app/rough_hand.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {
namespace {

using engine::Vec2;

constexpr float kTau = 6.2831853f;

// A newcomer's pace and aim, on a 960-pixel-high screen; frames at 60 per second.
constexpr float kLookFramesMin = 24, kLookFramesMax = 60;    // from the freeze to the first stroke
constexpr float kLiftFramesMin = 4, kLiftFramesMax = 12;     // finger up between strokes
constexpr float kPaceMin = 4, kPaceMax = 8;                  // pixels a frame along a stroke
constexpr float kWobbleMin = 2, kWobbleMax = 7;              // pixels across the stroke
constexpr float kWobbleWaveMin = 25, kWobbleWaveMax = 60;    // pixels along the stroke per wobble
constexpr float kAim = 5;                                    // pixels off where the finger lands
constexpr float kReachMin = 0.85f, kReachMax = 1.12f;        // of a limb's length: short, or past its end
constexpr float kSkipTouchUp = 0.35f;                        // chance a blocking place is not seen
constexpr float kScribble = 6;                               // pixels of a touch-up's back and forth

// `at[i]` is the distance along the path to `path[i]`, and both need the same size of at least
// two. With distances 0, 10, 30 and s = 15 the segment is the second and t is 5 / 20 = 0.25. At or
// past the end the last segment is used; a segment of no length gives its start.
Vec2 PointAlong(const std::vector<Vec2>& path, const std::vector<float>& at, float s) {
  const auto next = std::upper_bound(at.begin(), at.end(), s);
  const std::size_t i = next == at.begin() ? 1 : std::min<std::size_t>(static_cast<std::size_t>(next - at.begin()), path.size() - 1);
  const float span = at[i] - at[i - 1];
  const float t = span > 0 ? (s - at[i - 1]) / span : 0;
  return path[i - 1] + (path[i] - path[i - 1]) * t;
}

}  // namespace

Vec2 RoughHand::AimError(float pixels) {
  // The square root spreads the landings evenly over the disc; without it they would crowd the
  // middle. A draw of 0.25 gives half the radius, and a quarter of the disc's area lies within
  // that.
  const float angle = Uniform(0, kTau), distance = pixels * scale_ * std::sqrt(Uniform(0, 1));
  return distance * Vec2(std::cos(angle), std::sin(angle));
}

void RoughHand::Wait(std::vector<FingerStep>& steps, int frames) const {
  for (int i = 0; i < frames; ++i) steps.push_back({});
}

void RoughHand::Trace(std::vector<FingerStep>& steps, const std::vector<Vec2>& path) {
  if (path.size() < 2) return;
  std::vector<float> at{0};
  for (std::size_t i = 1; i < path.size(); ++i) at.push_back(at.back() + glm::length(path[i] - path[i - 1]));
  // Past the end: along the last segment.
  std::vector<Vec2> extended = path;
  const Vec2 last = path.back() - path[path.size() - 2];
  const float lastLength = glm::length(last);
  // For a path 100 long, a factor of 1.1 gives 110 and adds a point 10 past the end, while 0.85
  // just stops at 85. A path ending in a repeated point has no last direction, so it is not
  // extended.
  const float reach = at.back() * Uniform(kReachMin, kReachMax);
  if (reach > at.back() && lastLength > 0) {
    extended.push_back(path.back() + last * ((reach - at.back()) / lastLength));
    at.push_back(reach);
  }
  const float pace = Uniform(kPaceMin, kPaceMax) * scale_;
  const float wobble = Uniform(kWobbleMin, kWobbleMax) * scale_, wave = Uniform(kWobbleWaveMin, kWobbleWaveMax) * scale_;
  const float phase = Uniform(0, kTau);
  const Vec2 aim = AimError(kAim);
  // Rounded up so no step along the path exceeds the pace: 110 at pace 6 gives 19 moves of about
  // 5.8. At least 1, because a path of no length would otherwise divide by zero below.
  const int count = std::max(1, static_cast<int>(std::ceil(reach / pace)));
  for (int k = 0; k <= count; ++k) {
    const float s = reach * static_cast<float>(k) / static_cast<float>(count);
    // The direction of travel, taken from a pixel before to a pixel after and clamped to the path,
    // so it turns gradually at a corner. Turned a quarter circle, it gives the side the wobble
    // moves to.
    const Vec2 ahead = PointAlong(extended, at, std::min(s + 1, at.back())) - PointAlong(extended, at, std::max(s - 1, 0.0f));
    const float len = glm::length(ahead);
    const Vec2 across = len > 0 ? Vec2(-ahead.y, ahead.x) / len : Vec2(0);
    const Vec2 p = PointAlong(extended, at, s) + aim + across * (wobble * std::sin(kTau * s / wave + phase));
    steps.push_back({k == 0 ? FingerStep::Kind::Down : FingerStep::Kind::Move, p});
  }
  // The lift carries no place of its own; its `screen` stays zero.
  steps.push_back({FingerStep::Kind::Up, {}});
}

std::vector<FingerStep> RoughHand::Strokes(const Vec2& centre, const std::vector<std::vector<Vec2>>& limbs) {
  std::vector<FingerStep> steps;
  Wait(steps, Frames(kLookFramesMin, kLookFramesMax));
  std::vector<std::size_t> order(limbs.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random_);
  for (std::size_t i : order) {
    // A limb without points leaves just the centre, for which Trace adds no stroke; the wait after
    // it is still added.
    std::vector<Vec2> path{centre};
    path.insert(path.end(), limbs[i].begin(), limbs[i].end());
    Trace(steps, path);
    Wait(steps, Frames(kLiftFramesMin, kLiftFramesMax));
  }
  return steps;
}

std::vector<FingerStep> RoughHand::TouchUps(const std::vector<Vec2>& blocking) {
  std::vector<FingerStep> steps;
  for (const Vec2& place : blocking) {
    if (Uniform(0, 1) < kSkipTouchUp) continue;
    // Trace adds an aim error of its own, so at scale 1 the scribble can sit up to 5 + 5 = 10
    // pixels off before any wobble.
    const Vec2 at = place + AimError(kAim);
    const float angle = Uniform(0, kTau);
    const Vec2 swing = kScribble * scale_ * Vec2(std::cos(angle), std::sin(angle));
    // Three passes over the same short line, each 12 pixels at scale 1, so 36 in all before Trace
    // shortens or extends it.
    Trace(steps, {at - swing, at + swing, at - swing, at + swing});
    Wait(steps, Frames(kLiftFramesMin, kLiftFramesMax));
  }
  return steps;
}

}  // namespace app
