// Refilling a wall-sized mesh collider and stepping physics with sensors around it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

// Measures two physics costs: handing a changed mesh to a collider, and stepping many colliders
// whose parent moves. The refill case edits vertices of a shared mesh, raises the revision of each
// edited part, sets the mesh on the collider again and steps once. The other case shifts one
// parent transform per step and lets its children follow. Both take one step before timing, so the
// first step with the new colliders is not measured.
constexpr int kParts = 100;  // a 10 × 10 wall of blocks of 0.4
constexpr float kBlock = 0.4f;

// `triangles` triangles spread over the blocks, each block a wavy strip of quads.
std::shared_ptr<engine::Mesh> WallMesh(int triangles) {
  // Two triangles a quad: 2000 triangles give 2000 / 200 = 10 quads a block, hence 22 vertices and
  // 60 indices. The division drops any remainder, and a count below 200 would leave no quads and
  // make t below 0 / 0.
  auto mesh = std::make_shared<engine::Mesh>();
  const int quads = triangles / (2 * kParts);
  for (int part = 0; part < kParts; ++part) {
    const float x0 = static_cast<float>(part % 10) * kBlock, y0 = static_cast<float>(part / 10) * kBlock;
    // The part's index range starts at the current end of the triangle list, so it has to be
    // recorded before this block's triangles are appended.
    mesh->parts.push_back({static_cast<std::uint32_t>(mesh->triangles.size()), static_cast<std::uint32_t>(quads * 6), 1});
    for (int q = 0; q <= quads; ++q) {
      const float t = static_cast<float>(q) / static_cast<float>(quads);
      const float z = 0.02f * std::sin(t * 12.0f);
      mesh->vertices.push_back(Vec3(x0 + t * kBlock, y0, z));
      mesh->vertices.push_back(Vec3(x0 + t * kBlock, y0 + kBlock, z));
    }
    // Index of the block's first vertex, found by stepping back over the vertices just added. With
    // 10 quads the second block gets 44 - 22 = 22. Bottom vertices then sit at even offsets and
    // top ones at odd offsets.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size() - 2 * (quads + 1));
    for (int q = 0; q < quads; ++q) {
      const std::uint32_t a = base + 2 * static_cast<std::uint32_t>(q);
      mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
  }
  return mesh;
}

void Refill(benchmark::State& state, int triangles, bool allChanged) {
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine::Scene& scene = engine.GetScene();
  auto mesh = WallMesh(triangles);
  engine::SceneObject* edge = scene.CreateObject("EdgeVisual");
  auto* collider = edge->AddComponent<engine::MeshCollider>();
  collider->SetMesh(mesh);
  edge->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // Sensors like a figure's limbs, close to the face, a third of them touching it.
  for (int i = 0; i < 30; ++i) {
    engine::SceneObject* sensor = scene.CreateObject("Sensor" + std::to_string(i));
    // The wall's surface stays within 0.02 of z = 0. With a radius of 0.1, a sensor at 0.05
    // reaches through it, while one at 0.3 comes no nearer than 0.2.
    sensor->GetTransform().SetPosition(Vec3(0.3f + 0.12f * static_cast<float>(i % 6), 1.0f + 0.3f * static_cast<float>(i / 6),
                                            i % 3 == 0 ? 0.05f : 0.3f));
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetIsTrigger(true);
  }
  engine.Step(engine::kFixedStep);

  std::size_t next = 0;
  float wobble = 0.001f;
  for (auto _ : state) {
    const std::size_t first = allChanged ? 0 : next;
    const std::size_t last = allChanged ? mesh->parts.size() : next + 1;
    for (std::size_t p = first; p < last; ++p) {
      const auto& part = mesh->parts[p];
      // The part's first index names the first vertex of its strip, so one corner moves and the
      // triangle count stays the same.
      mesh->vertices[mesh->triangles[part.firstIndex]].z += wobble;
      ++mesh->parts[p].revision;
    }
    // With all parts changed, each moved corner goes out by 0.001 and back on the next iteration,
    // so the wall keeps its shape.
    wobble = -wobble;
    // 37 shares no factor with the 100 parts, so the walk 0, 37, 74, 11 and on reaches each part
    // once before it repeats, and successive changes are far apart in the list.
    next = (next + 37) % mesh->parts.size();
    collider->SetMesh(mesh);
    engine.Step(engine::kFixedStep);
  }
  // Read after the loop, so it describes the last refill only, not a sum or an average.
  state.counters["parts_rebuilt"] = static_cast<double>(collider->LastRebuiltPartCount());
}

// One physics step of a level's worth of colliders that rest or move with their transforms:
// static boxes in a hierarchy (road pieces, coins), kinematic trigger sensors, nothing touching.
void StepScene(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine::Scene& scene = engine.GetScene();
  const auto count = static_cast<int>(state.range(0));
  engine::SceneObject* road = scene.CreateObject("Road");
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* piece = scene.CreateObject("Piece" + std::to_string(i), &road->GetTransform());
    piece->GetTransform().SetLocalPosition(Vec3(static_cast<float>(i % 3) * 2.0f, 0, static_cast<float>(i) * 1.5f));
    piece->AddComponent<engine::BoxCollider>()->SetSize(Vec3(1, 0.2f, 1));
  }
  engine::SceneObject* figure = scene.CreateObject("Figure");
  figure->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  for (int i = 0; i < 30; ++i) {
    engine::SceneObject* limb = scene.CreateObject("Limb" + std::to_string(i), &figure->GetTransform());
    // The lowest limb reaches down to 0.95 and the boxes only up to 0.1, so the road can slide
    // under the figure for any number of steps without contact.
    limb->GetTransform().SetLocalPosition(Vec3(0.1f * static_cast<float>(i % 5), 1 + 0.1f * static_cast<float>(i / 5), -3));
    auto* sphere = limb->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.05f);
    sphere->SetIsTrigger(true);
  }
  engine.Step(engine::kFixedStep);
  float z = 0;
  for (auto _ : state) {
    z -= 0.01f;
    // One assignment moves all the pieces through the hierarchy. The position has to differ each
    // time, or the step would find the boxes at rest.
    road->GetTransform().SetPosition(Vec3(0, 0, z));
    engine.Step(engine::kFixedStep);
  }
}
BENCHMARK(StepScene)->Name("PhysicsStep/MovingStaticColliders")->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Registers six benchmarks while the program's static objects are initialised, before main runs
// them. The bool exists only to make the lambda run; names built in a loop, such as
// MeshColliderRefill/2000/OnePartChanged, need a call instead of the macro.
const bool registered = [] {
  for (int triangles : {2000, 5000, 10000})
    for (bool all : {false, true}) {
      const std::string name = "MeshColliderRefill/" + std::to_string(triangles) + (all ? "/AllChanged" : "/OnePartChanged");
      benchmark::RegisterBenchmark(name.c_str(), Refill, triangles, all)->Unit(benchmark::kMicrosecond);
    }
  return true;
}();

}  // namespace
