// Render costs that run on the CPU: painting a brush into a dissolve texture, and a headless frame of
// the demo scene (game managers plus the demo's objects and UI).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/mesh/mesh.h"
#include "engine/render/render_texture.h"
#include "game/demo/demo_scene.h"
#include "game/scene/game_scene.h"

namespace {

// A 12-point capsule outline 1.2 units long (two half circles of radius 0.3), as a triangle fan.
engine::Mesh Capsule(engine::Vec2 centre) {
  engine::Mesh m;
  constexpr float kRadius = 0.3f, kHalfSpan = 0.3f, kPi = 3.14159265f;
  for (int i = 0; i < 6; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
    m.vertices.emplace_back(centre.x + kHalfSpan + kRadius * std::cos(a), centre.y + kRadius * std::sin(a), 0);
  }
  for (int i = 0; i < 6; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    m.vertices.emplace_back(centre.x - kHalfSpan + kRadius * std::cos(a), centre.y + kRadius * std::sin(a), 0);
  }
  for (std::uint32_t i = 1; i + 1 < 12; ++i) m.triangles.insert(m.triangles.end(), {0, i, i + 1});
  return m;
}

// One dig: both Sub passes of the brush into a 1024 x 1024 texture over a 4 x 4 wall.
void BM_BrushPaintCapsule1024(benchmark::State& state) {
  engine::RenderTexture texture(1024, 1024);
  texture.Clear(engine::Color(1));
  auto brush = engine::MakeDissolveBrushMaterial();
  brush->SetVector("_ScaleOffset", engine::Vec4(-2, 0, 4, 4));
  const engine::Mesh capsule = Capsule({0.3f, 2.1f});
  engine::RenderTexture::SetActive(&texture);
  for (auto _ : state) {
    for (int pass : {0, 1}) {
      brush->SetPass(pass);
      engine::Graphics::DrawMeshNow(capsule, engine::Mat4(1.0f));
    }
    benchmark::DoNotOptimize(texture.Texels());
  }
  engine::RenderTexture::SetActive(nullptr);
}
BENCHMARK(BM_BrushPaintCapsule1024)->Unit(benchmark::kMicrosecond);

void BM_DemoSceneFrameHeadless(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  scene::BuildGameScene(engine.GetScene());
  demo::BuildDemoScene(engine.GetScene());
  engine.RunFrames(10);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_DemoSceneFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
