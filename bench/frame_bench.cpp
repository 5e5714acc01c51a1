// A frame of the engine with many scene objects, each with one per-frame component, and the lookup
// of the main camera among them (the renderer and the dig input make it every frame).
#include <benchmark/benchmark.h>

#include "engine/engine/engine.h"
#include "engine/render/camera.h"

namespace {

struct Spinner : engine::Component {
  void OnFrame() override {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.GetLocalPosition() + engine::Vec3(0, 0, engine::Time::DeltaTime()));
  }
};

void Frame(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("o")->AddComponent<Spinner>();
  engine.Step();
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The main camera is made last, so the lookup passes every other component first.
void MainCameraLookup(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("o")->AddComponent<Spinner>();
  engine::SceneObject* camera = engine.GetScene().CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  engine.Step();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::Main());
}
BENCHMARK(MainCameraLookup)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
