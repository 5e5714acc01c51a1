// A frame of the engine with many scene objects, each with one per-frame component.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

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

}  // namespace
