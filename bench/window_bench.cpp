// Main-thread cost of one window frame of the wall demo, drawn by the GL renderer into an offscreen
// window (SDL's offscreen driver, Mesa's software GL): frames without touching the wall, and frames
// that each carry one dig stroke (the dig step, the mask's upload and the draw). The CPU column is
// the main thread's own time; the software rasteriser's worker threads are not in it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/window/window.h"
#include "engine/render/camera.h"
#include "game/demo/wall_demo_scene.h"
#include "game/wall/dig_budget.h"

namespace {

void WallWindowFrame(benchmark::State& state, bool stroke) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  engine::Engine engine;
  std::string error;
  auto window = engine::Window::Open(engine, {}, &error);
  if (!window) {
    state.SkipWithError(("no offscreen GL window: " + error).c_str());
    return;
  }
  window->SetVsync(false);
  engine.AddSystem(std::move(window));
  auto* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  demo::BuildWallDemoScene(engine.GetScene(), false);
  engine.RunFrames(60);  // the wall has swung up

  // The finger wanders over the wall, 0.15 world units a frame: every frame cuts.
  const auto screen = [](float t) {
    const engine::Vec3 world(1.6f * std::sin(t), 2.0f + 1.6f * std::sin(1.7f * t), 0);
    return engine::Vec2(engine::Camera::Main()->WorldToScreenPoint(world));
  };
  float t = 0;
  if (stroke) {
    input->TouchDown(0, screen(t));
    engine.Step();
  }
  for (auto _ : state) {
    if (stroke) {
      state.PauseTiming();
      DigBudget::Instance()->BlockTouchPoints.clear();  // no dig budget runs out here
      t += 0.07f;
      input->TouchMove(0, screen(t));
      state.ResumeTiming();
    }
    engine.Step();
  }
}
BENCHMARK_CAPTURE(WallWindowFrame, Idle, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WallWindowFrame, Stroke, true)->Unit(benchmark::kMicrosecond);

}  // namespace
