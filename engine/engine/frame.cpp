// The one place that states the order of a frame.
#include <algorithm>

#include "engine/engine/engine.h"
#include "engine/routines/routine.h"
#include "engine/routines/timed_calls.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void Engine::Step(float frameTime) {
  // A paused app watches for its return and shows its last picture; nothing moves, no time passes.
  if (IsPaused()) {
    for (auto& s : systems_) s->PollInput();
    if (IsPaused()) {
      for (auto& s : systems_) s->Render();
      return;
    }
  }
  clock_.deltaTime = options_.headless ? frameTime : std::min(frameTime, kMaxFrameTime);
  clock_.time += clock_.deltaTime;
  ++clock_.frameCount;
  {
    // Every phase walks components: what would free them waits for step 10.
    const Scene::PhaseLock lock(*scene_);

    // 1. Input is polled.
    for (auto& s : systems_) s->PollInput();

    // 2. Fixed steps: per-physics-step handlers, the physics step, then its trigger and collision events.
    // Each step begins with the first frames still due, so that neither a component's per-step
    // handler nor its physics events come before its first frame.
    clock_.fixedAccumulator += clock_.deltaTime;
    int steps = 0;
    while (clock_.fixedAccumulator >= kFixedStep - 1e-7 && steps < kMaxFixedStepsPerFrame) {
      scene_->RunFirstFrames();
      clock_.inFixedStep = true;
      scene_->RunPhysicsStepHandlers();
      for (auto& s : systems_) s->PhysicsStep(kFixedStep);
      clock_.inFixedStep = false;
      clock_.fixedAccumulator -= kFixedStep;
      ++steps;
    }
    // A long stall is dropped rather than caught up over the following frames.
    if (steps == kMaxFixedStepsPerFrame) clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, static_cast<double>(kFixedStep));

    // 3. First-frame handlers of components that have not had theirs.
    scene_->RunFirstFrames();

    // 4. Per-frame handlers.
    scene_->RunFrame();

    // 5. Routines waiting on time, the next frame or a tween resume; due timed calls run.
    routines_->ResumeFrameWaits(clock_.frameCount, clock_.time);
    timers_->RunDue(clock_.time);

    // 6. Tweens advance.
    tweens_->Update(clock_.deltaTime);

    // 7. After-update handlers.
    scene_->RunAfterUpdate();

    // 8. Render.
    for (auto& s : systems_) s->Render();

    // 9. Routines waiting for the end of the frame resume.
    routines_->ResumeEndOfFrame();
  }

  // 10. Deferred destruction, last.
  scene_->FlushDestroyed();
}

}  // namespace engine
