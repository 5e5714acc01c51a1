// One dig step on the default 10 x 10 wall (blocks of 0.4), on a fresh wall and on one riddled by
// 300 random strokes: the whole step, then each of its stages on its own.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/engine/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/wall/block_clipping.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/destructible_trunk_face_renderer.h"
#include "game/wall/edge_mesh_merge.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/wall_builder.h"

namespace {

enum class Wall { Fresh, Dug };

struct DigFixture {
  explicit DigFixture(Wall kind) {
    physics = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.GetScene().Load([&](engine::Scene& s) {
      s.CreateObject("Camera")->AddComponent<engine::Camera>();
      wall = &AddDestructibleWall(*s.CreateObject("Wall"), {.blockSize = 0.4f});
      clipper = s.CreateObject("Clipper")->AddComponent<RuntimeCircleClipper>();
    });
    engine.RunFrames(60);  // past the entry swing
    if (kind == Wall::Dug) Riddle();
    // The measured step: a drag of 0.3 across the middle of the wall with the default brush.
    clipper->touchPhase = engine::TouchPhase::Moved;
    clipper->previousTouchPoint = {1.8f, 1.9f};
    clipper->currentTouchPoint = {2.1f, 2.0f};
    clipper->Build(clipper->previousTouchPoint, clipper->currentTouchPoint);
    saved = wall->blocks;
    const auto range = BlocksUnderBounds(clipper->GetBounds(), {0, 0}, wall->blockSize, 10, 10);
    for (int x = range->xMin; x <= range->xMax; ++x)
      for (int y = range->yMin; y <= range->yMax; ++y) {
        const engine::Vec2 c((static_cast<float>(x) + 0.5f) * wall->blockSize,
                             (static_cast<float>(y) + 0.5f) * wall->blockSize);
        if (clipper->CheckBlockOverlapping(c, wall->blockSize)) touched.push_back({x, y});
      }
  }

  // 300 short strokes of a fine brush at random places: many small holes, the costliest material.
  void Riddle() {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> place(0.0f, 4.0f), turn(0.0f, 6.2831853f), length(0.1f, 0.4f);
    const float diameter = clipper->diameter;
    clipper->diameter = 0.25f;
    clipper->touchPhase = engine::TouchPhase::Moved;
    for (int i = 0; i < 300; ++i) {
      const engine::Vec2 from(place(rng), place(rng));
      const float a = turn(rng);
      clipper->previousTouchPoint = from;
      clipper->currentTouchPoint = from + length(rng) * engine::Vec2(std::cos(a), std::sin(a));
      clipper->Build(clipper->previousTouchPoint, clipper->currentTouchPoint);
      DestructibleTerrainManager::Instance().Clip(*clipper, ClipType::Sub);
    }
    clipper->diameter = diameter;
  }

  void Restore(benchmark::State& state) {
    state.PauseTiming();
    wall->blocks = saved;
    state.ResumeTiming();
  }

  // The collider takes up a new mesh at the next physics step (the wall's step handler refills it).
  void RefillCollider() {
    engine.GetScene().RunPhysicsStepHandlers();
    physics->PhysicsStep(1.0f / 60.0f);
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  DestructibleTrunk* wall = nullptr;
  RuntimeCircleClipper* clipper = nullptr;
  std::vector<DestructibleBlock> saved;
  std::vector<std::pair<int, int>> touched;
};

void Report(benchmark::State& state, const DigFixture& f) {
  std::size_t points = 0;
  for (const auto& block : f.saved)
    for (const auto& polygon : block.polygons) points += polygon.size();
  state.counters["outline_points"] = static_cast<double>(points);
  state.counters["blocks_touched"] = static_cast<double>(f.touched.size());
}

// The whole step as the touch clipper makes it: outline, clip, sub-meshes, edge merge, paint, and
// the collider refill that the next physics step does (the trees of the parts it changed are built
// when a query first walks them, which nothing here does).
void DigStep(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  for (auto _ : state) {
    f.Restore(state);
    f.clipper->Build(f.clipper->previousTouchPoint, f.clipper->currentTouchPoint);
    DestructibleTerrainManager::Instance().Clip(*f.clipper, ClipType::Sub);
    f.RefillCollider();
  }
  Report(state, f);
  state.counters["collider_parts_rebuilt"] = static_cast<double>(f.wall->_meshCollider->LastRebuiltPartCount());
}
BENCHMARK_CAPTURE(DigStep, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStep, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

void DigStageClip(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  ClipperLib::Path outline(f.clipper->vertices.begin(), f.clipper->vertices.end());
  for (auto _ : state) {
    BlockClipper clipper(outline, ClipType::Sub);
    for (auto [x, y] : f.touched)
      benchmark::DoNotOptimize(clipper.Clip(f.wall->BlockAt(x, y).polygons, BlockSquare(x, y, f.wall->blockSizeScaled)));
  }
}
BENCHMARK_CAPTURE(DigStageClip, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStageClip, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

void DigStageMeshes(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  for (auto _ : state)
    for (auto [x, y] : f.touched) {
      DestructibleBlock& block = f.wall->BlockAt(x, y);
      block.UpdateSubEdgeMesh(block.polygons, f.wall->depth);
    }
}
BENCHMARK_CAPTURE(DigStageMeshes, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStageMeshes, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

// The edge merge after the step's blocks were rebuilt: only they are copied again.
void DigStageMerge(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  ClipperLib::Path outline(f.clipper->vertices.begin(), f.clipper->vertices.end());
  std::vector<ClipperLib::Paths> cut;
  BlockClipper clipper(outline, ClipType::Sub);
  for (auto [x, y] : f.touched) cut.push_back(clipper.Clip(f.wall->BlockAt(x, y).polygons, BlockSquare(x, y, f.wall->blockSizeScaled)));
  std::vector<DestructibleBlock> blocks = f.saved;
  engine::Mesh mesh;
  EdgeMeshMerge merge;
  for (auto _ : state) {
    state.PauseTiming();
    blocks = f.saved;
    merge.Update(blocks, mesh);
    for (std::size_t k = 0; k < f.touched.size(); ++k)
      blocks[static_cast<std::size_t>(f.touched[k].first + 10 * f.touched[k].second)].UpdateSubEdgeMesh(cut[k], f.wall->depth);
    state.ResumeTiming();
    merge.Update(blocks, mesh);
  }
}
BENCHMARK_CAPTURE(DigStageMerge, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStageMerge, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

// The refill alone: the collider copies the changed blocks' side walls and puts them in place.
// Nothing here walks the wall, so no part's tree is built (that waits for a query that walks it).
void DigStageCollider(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  ClipperLib::Path outline(f.clipper->vertices.begin(), f.clipper->vertices.end());
  for (auto _ : state) {
    state.PauseTiming();
    f.wall->blocks = f.saved;
    f.wall->UpdateEdgeMesh();
    f.RefillCollider();
    BlockClipper clipper(outline, ClipType::Sub);
    for (auto [x, y] : f.touched) {
      DestructibleBlock& block = f.wall->BlockAt(x, y);
      block.UpdateSubEdgeMesh(clipper.Clip(block.polygons, BlockSquare(x, y, f.wall->blockSizeScaled)), f.wall->depth);
    }
    MergeBlockMeshes(f.wall->blocks, *f.wall->edgeMesh);
    state.ResumeTiming();
    f.wall->_meshCollider->SetMesh(f.wall->edgeMesh);
    f.RefillCollider();
  }
}
BENCHMARK_CAPTURE(DigStageCollider, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStageCollider, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

void DigStagePaint(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  const engine::Vec2 size(f.wall->width, f.wall->height);
  for (auto _ : state) f.wall->renderer->DrawBrushInTrunkSpace(f.clipper->GetMesh(), {0, 0}, size, ClipType::Sub);
}
BENCHMARK_CAPTURE(DigStagePaint, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStagePaint, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

// The step at a new place each time, as in play: the blocks it changes are never the ones the
// collider saw change last, and the index ranges of the blocks after them move.
void DigStepElsewhere(benchmark::State& state, Wall kind) {
  DigFixture f(kind);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> place(0.3f, 3.7f);
  double rebuilt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.wall->blocks = f.saved;
    f.wall->UpdateEdgeMesh();
    f.RefillCollider();
    f.clipper->previousTouchPoint = {place(rng), place(rng)};
    f.clipper->currentTouchPoint = f.clipper->previousTouchPoint + engine::Vec2(0.3f, 0.1f);
    state.ResumeTiming();
    f.clipper->Build(f.clipper->previousTouchPoint, f.clipper->currentTouchPoint);
    DestructibleTerrainManager::Instance().Clip(*f.clipper, ClipType::Sub);
    f.RefillCollider();
    rebuilt += static_cast<double>(f.wall->_meshCollider->LastRebuiltPartCount());
  }
  state.counters["collider_parts_rebuilt"] = rebuilt / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(DigStepElsewhere, Fresh, Wall::Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DigStepElsewhere, Dug, Wall::Dug)->Unit(benchmark::kMicrosecond);

}  // namespace
