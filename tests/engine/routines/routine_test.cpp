/*
 * Checks when routines and timed calls run, and what ends them. Steps supplies coroutine bodies
 * that write to a log; the fixture starts them on a live component and advances the engine in
 * frames of 1/60 s, so the log's length and last entry show how far a routine got. Lifetime tests
 * deactivate, destroy or clone the owner between frames and then ask the scheduler what is still
 * running.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/routines/routine.h"
#include "engine/tween/tweens.h"

namespace {

struct Steps : engine::Component {
  std::vector<std::string> log;

  engine::Routine Timed() {
    log.push_back("start");
    co_await engine::Seconds(0.1f);
    log.push_back("after 0.1 s");
    co_await engine::NextFrame();
    log.push_back("next frame");
    co_await engine::EndOfFrame();
    log.push_back("end of frame");
  }

  engine::Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await engine::NextFrame();
    }
  }

  // StopAllRoutines is called from inside the running body, which carries on to its next co_await
  // and is not resumed after it.
  engine::Routine StopsItself() {
    log.push_back("before");
    StopAllRoutines();
    co_await engine::NextFrame();
    log.push_back("never");
  }

  // The tween handle is taken by value, so the coroutine frame holds its own copy while it is
  // suspended.
  engine::Routine WaitsForTween(engine::Tween t) {
    co_await engine::Completion(t);
    log.push_back("tween done");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declaration order matters: the object is created from the engine's scene, and the component
  // from the object.
  engine::Engine engine;
  engine::SceneObject* object = engine.GetScene().CreateObject("o");
  Steps* steps = object->AddComponent<Steps>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
};

TEST_F(RoutineTest, RunsAtOnceThenResumesOnItsWaits) {
  steps->StartRoutine(steps->Timed());
  EXPECT_EQ(steps->log, (std::vector<std::string>{"start"})) << "the first steps happen inside the call that starts it";
  Frames(5);  // 0.083 s
  EXPECT_EQ(steps->log.size(), 1u);
  Frames(1);  // 0.1 s
  EXPECT_EQ(steps->log.back(), "after 0.1 s");
  Frames(1);
  EXPECT_EQ(steps->log.back(), "end of frame") << "next frame, then the end of that same frame";
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
  steps->StartRoutine(steps->Forever());
  Frames(2);
  // One tick comes from the start itself and one from each of the two frames.
  EXPECT_EQ(steps->log.size(), 3u);
  steps->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(steps->log.size(), 4u) << "disabling the component does not stop its routines";
  // Deactivation ends the routine at once, so switching the object back on before the next frame
  // does not revive it.
  object->SetActive(false);
  object->SetActive(true);
  Frames(3);
  EXPECT_EQ(steps->log.size(), 4u);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  object->SetActive(false);
  EXPECT_FALSE(steps->StartRoutine(steps->Forever()));
  // Calling Forever only creates the routine; its body has not run, so a refused start leaves no
  // tick.
  EXPECT_TRUE(steps->log.empty());
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyed) {
  steps->StartRoutine(steps->Forever());
  engine.GetScene().Destroy(object);
  Frames(2);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfWhileRunning) {
  steps->StartRoutine(steps->StopsItself());
  Frames(2);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, WaitsForATweenToComplete) {
  engine::Tween t = engine::tweens::Move(object->GetTransform(), {1, 0, 0}, 0.1f);
  steps->StartRoutine(steps->WaitsForTween(t));
  // Six frames bring the clock to about the tween's 0.1 s, and the routine has not resumed yet;
  // two more cover the completion and the wake-up.
  Frames(6);
  EXPECT_TRUE(steps->log.empty());
  Frames(2);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"tween done"}));
}

TEST_F(RoutineTest, AClonedHandleDoesNotStopItsSourcesRoutine) {
  struct Holder : Steps {
    engine::RoutineHandle running;
  };
  auto* source = engine.GetScene().CreateObject("source")->AddComponent<Holder>();
  source->running = source->StartRoutine(source->Forever());
  auto* clone = engine.GetScene().Instantiate(source->GetSceneObject())->GetComponent<Holder>();
  clone->StopRoutine(clone->running);
  EXPECT_TRUE(engine.Routines().IsRunning(source->running)) << "the clone's copy of the handle names the source's routine";
  source->StopRoutine(source->running);
  EXPECT_FALSE(engine.Routines().IsRunning(source->running));
}

TEST_F(RoutineTest, TimedCallsByName) {
  std::vector<std::string> calls;
  steps->Schedule("a", 0.05f, [&] { calls.push_back("a"); });
  steps->Schedule("b", 0.02f, [&] { calls.push_back("b"); });
  steps->Schedule("c", 0.03f, [&] { calls.push_back("c"); });
  steps->CancelScheduled("c");
  EXPECT_TRUE(steps->IsScheduled("a"));
  object->SetActive(false);
  // Four frames are about 0.067 s, past both delays: b falls due at 0.02 s and a at 0.05 s,
  // whatever order they were added in.
  Frames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"})) << "due order; they survive deactivation; a cancelled call never runs";
  EXPECT_FALSE(steps->IsScheduled("a"));

  // Calls fall due at about 0, 0.045 and 0.09 s; a fourth would come near 0.135 s, after the
  // cancel. The 120 frames that follow last 2 s, enough for x to have fired if it were still
  // scheduled.
  steps->ScheduleRepeating("r", 0.0f, 0.045f, [&] { calls.push_back("r"); });
  steps->Schedule("x", 1.0f, [&] { calls.push_back("x"); });
  Frames(7);  // about 0.117 s
  steps->CancelAllScheduled();
  Frames(120);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "x"), 0);
}

TEST_F(RoutineTest, TimedCallsEndWithTheirComponent) {
  int calls = 0;
  steps->Schedule("a", 0.05f, [&] { ++calls; });
  engine.GetScene().Destroy(object);
  // Ten frames are about 0.167 s, well past the delay of 0.05 s.
  Frames(10);
  EXPECT_EQ(calls, 0);
}

}  // namespace
