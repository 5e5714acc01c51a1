// Must not compile (the RoutineLambdaDoesNotCompile test): a capturing lambda started at once.
#include "engine/core/component.h"
#include "engine/routines/routine.h"

struct Starter : engine::Component {
  int steps = 0;
  void Start() {
    StartRoutine([this]() -> engine::Routine {
      co_await engine::NextFrame();
      ++steps;
    }());
  }
};
