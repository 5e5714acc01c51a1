#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "game/player/dance_clips.h"
#include "game/player/humanoid_figure.h"
#include "game/player/player_figures.h"
#include "game/player/pose_outline.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Room left between a frozen pose and the wall face's sides, in units (a block is 0.4).
constexpr float kMargin = 0.3f;
// The silhouettes are compared on a grid of cells this size over the wall face.
constexpr float kCell = 0.1f;
constexpr int kCells = 40;

using Grid = std::vector<bool>;

// The cells of the face that some part covers, seen along z (sampled at each cell's centre).
Grid Silhouette(const engine::Animator& animator) {
  Grid grid(kCells * kCells, false);
  const std::vector<Vec3> corners = player::PartCorners(animator);
  for (std::size_t part = 0; part + 8 <= corners.size(); part += 8) {
    // Each part's outline is the convex hull of its corners; a cell centre is inside when it lies
    // on the inner side of every hull edge.
    std::vector<Vec2> pts;
    for (std::size_t c = 0; c < 8; ++c) pts.emplace_back(corners[part + c]);
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (int pass = 0; pass < 2; ++pass) {
      const std::size_t start = hull.size();
      for (Vec2 p : pts) {
        while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
        hull.push_back(p);
      }
      hull.pop_back();
      std::reverse(pts.begin(), pts.end());
    }
    for (int y = 0; y < kCells; ++y)
      for (int x = 0; x < kCells; ++x) {
        const Vec2 p = player::kWallFaceCorner + Vec2((static_cast<float>(x) + 0.5f) * kCell, (static_cast<float>(y) + 0.5f) * kCell);
        bool inside = hull.size() >= 3;
        for (std::size_t i = 0; i < hull.size() && inside; ++i) inside = cross(hull[i], hull[(i + 1) % hull.size()], p) >= 0;
        if (inside) grid[static_cast<std::size_t>(y * kCells + x)] = true;
      }
  }
  return grid;
}

float Overlap(const Grid& a, const Grid& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

class DancePoses : public ::testing::Test {
 protected:
  engine::Engine engine;
  player::HumanoidFigure figure =
      player::BuildHumanoidFigure(engine.GetScene(), "Figure", nullptr, Vec3(0), player::FigureLook::Hidden);

  // The silhouettes of the dance at the sample times, from the moment its trigger is fired.
  std::vector<Grid> Dance(std::string_view trigger, const std::vector<float>& times) {
    figure.animator->SetTrigger(trigger);
    std::vector<Grid> grids;
    float now = 0;
    for (float t : times) {
      figure.animator->Advance(t - now);
      now = t;
      EXPECT_EQ(figure.animator->CurrentState(), trigger);
      Bounds(trigger, t);
      grids.push_back(Silhouette(*figure.animator));
    }
    return grids;
  }

  void Bounds(std::string_view trigger, float t) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec3& c : player::PartCorners(*figure.animator)) {
      lo = glm::min(lo, Vec2(c));
      hi = glm::max(hi, Vec2(c));
    }
    const Vec2 faceLo = player::kWallFaceCorner + Vec2(kMargin);
    const Vec2 faceHi = player::kWallFaceCorner + Vec2(player::kWallFaceSize - kMargin);
    EXPECT_TRUE(lo.x >= faceLo.x && lo.y >= faceLo.y && hi.x <= faceHi.x && hi.y <= faceHi.y)
        << trigger << " at " << t << " s spans (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y << ")";
    // The sensors that hold the wall back stand in its middle and only feel what lies within its
    // depth, while the character sweeps the whole of its body through: a limb reaching out of that
    // depth struck after the wall had rushed, with nothing shown to dig.
    float deepest = 0;
    for (const Vec3& c : player::PartCorners(*figure.animator)) deepest = std::max(deepest, std::abs(c.z));
    EXPECT_LE(deepest, player::kWallDepth / 2) << trigger << " at " << t << " s reaches " << deepest << " out of the wall's middle";
  }
};

TEST_F(DancePoses, EveryFrozenPoseFitsTheWallAndTheDancesLookDifferent) {
  std::vector<float> times;
  for (float t = 0.3f; t < 6; t += 0.15f) times.push_back(t);
  std::vector<std::vector<Grid>> dances;
  for (std::string_view trigger : player::kDanceTriggers) dances.push_back(Dance(trigger, times));
  // Each pair of dances: over the sampled moments, their silhouettes share well under most cells.
  for (std::size_t a = 0; a < dances.size(); ++a)
    for (std::size_t b = a + 1; b < dances.size(); ++b) {
      float sum = 0;
      for (std::size_t i = 0; i < times.size(); ++i) sum += Overlap(dances[a][i], dances[b][i]);
      EXPECT_LT(sum / static_cast<float>(times.size()), 0.7f) << player::kDanceTriggers[a] << " vs " << player::kDanceTriggers[b];
    }
  // Within a dance the pose changes: its silhouettes are not all alike.
  for (std::size_t d = 0; d < dances.size(); ++d) {
    float least = 1;
    for (std::size_t i = 1; i < times.size(); ++i) least = std::min(least, Overlap(dances[d][0], dances[d][i]));
    EXPECT_LT(least, 0.7f) << player::kDanceTriggers[d];
  }
}

TEST_F(DancePoses, EveryTriggerOfTheFigureHasAState) {
  const auto& controller = *player::HumanoidAnimatorController();
  for (std::string_view trigger : player::kDanceTriggers) EXPECT_NE(controller.Find(trigger), nullptr) << trigger;
  for (std::string_view trigger : player::kHumanoidTriggers) EXPECT_NE(controller.Find(trigger), nullptr) << trigger;
  EXPECT_NE(controller.Find(player::kIdleState), nullptr);
  // A dance and the run trigger fired together: the dance wins, a frame later.
  figure.animator->SetTrigger("HipHop");
  figure.animator->SetTrigger("Running");
  figure.animator->Advance(1.0f / 60);
  figure.animator->Advance(1.0f / 60);
  EXPECT_EQ(figure.animator->CurrentState(), "HipHop");
}

}  // namespace
