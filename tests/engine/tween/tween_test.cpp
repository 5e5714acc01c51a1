/*
 * Checks tween values, sequence timing and the ways a tween ends. Tests create tweens through the
 * factory functions, set ease, loops and callbacks on the returned handle, then step the engine by
 * 0.1 s and read the transform. Nothing moves until a step, so whatever is set between creation
 * and the first step still takes effect. The later tests destroy or kill a target or callback
 * owner midway and check that neither motion nor callbacks continue.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

namespace tw = engine::tweens;

class TweenTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::SceneObject* object = engine.GetScene().CreateObject("o");
  engine::Transform& t = object->GetTransform();
  // 0.1 s frames keep the arithmetic readable.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
};

TEST_F(TweenTest, MoveTakesItsStartOnTheFirstUpdateWithTheDefaultEase) {
  engine::Tween move = tw::Move(t, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
  t.SetPosition({2, 0, 0});  // after creation, before the first update: this is the start
  Frames(5);
  // Halfway from 2 to 10 is 6; a start captured at creation, when x was 0, would give 5.
  EXPECT_NEAR(t.GetPosition().x, 6.0f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(t.GetPosition().x, 10.0f, 1e-5f);
  EXPECT_TRUE(move.IsComplete());

  t.SetPosition({0, 0, 0});
  tw::MoveX(t, 1.0f, 1.0f);  // default ease: out-quad
  Frames(5);
  // Out-quad is 1 - (1 - p)^2, so halfway through it gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(t.GetPosition().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, SequencesAppendJoinAndInsert) {
  std::vector<std::string> log;
  engine::Sequence s = tw::NewSequence();
  // Append starts at the current end, Join starts with the last appended tween, and InsertCallback
  // uses a time from the sequence's start. So x runs 0 to 0.2 s, y 0 to 0.4 s and z 0.4 to 0.6 s,
  // 0.6 s in all.
  s.Append(tw::LocalMoveX(t, 1, 0.2f).SetEase(engine::Ease::Linear).OnComplete(t, [&] { log.push_back("x"); }))
      .Join(tw::LocalMoveY(t, 1, 0.4f).SetEase(engine::Ease::Linear).OnComplete(t, [&] { log.push_back("y"); }))
      .Append(tw::LocalMoveZ(t, 1, 0.2f).SetEase(engine::Ease::Linear).OnComplete(t, [&] { log.push_back("z"); }))
      .InsertCallback(0.1f, t, [&] { log.push_back("callback"); });
  s.OnComplete(t, [&] { log.push_back("sequence"); });
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  Frames(2);
  EXPECT_NEAR(t.GetLocalPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(t.GetLocalPosition().y, 0.5f, 1e-4f) << "joined: runs beside the first";
  EXPECT_NEAR(t.GetLocalPosition().z, 0.0f, 1e-4f) << "appended after the longest";
  Frames(3);
  EXPECT_NEAR(t.GetLocalPosition().z, 0.5f, 1e-4f);
  Frames(1);
  // Callbacks run in timeline order, not the order they were added: the inserted one, added last,
  // fires first at 0.1 s. The sequence's own completion follows that of its last tween.
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "x", "y", "z", "sequence"}));
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // Each loop lasts 0.4 s and the second runs backwards: 0.6 s is halfway back, and 0.8 s ends at
  // the start value.
  tw::LocalMoveX(t, 1, 0.4f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
  Frames(2);
  EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-4f);
  Frames(4);
  EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-4f) << "on the way back";
  Frames(2);
  EXPECT_NEAR(t.GetLocalPosition().x, 0.0f, 1e-4f);

  auto* other = engine.GetScene().CreateObject("other");
  auto& u = other->GetTransform();
  tw::LocalMoveX(u, 1, 0.4f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
  Frames(5);
  // At 0.5 s the second loop is 0.1 s old, a quarter of its 0.4 s.
  EXPECT_NEAR(u.GetLocalPosition().x, 0.25f, 1e-4f) << "restarts from the start value";
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
  t.SetEulerAngles({0, 350, 0});
  tw::Rotate(t, {0, 10, 0}, 1.0f).SetEase(engine::Ease::Linear);
  Frames(5);
  EXPECT_NEAR(t.GetEulerAngles().y, 0.0f, 1e-2f);  // 350 -> 360 (0), not back through 180
}

TEST_F(TweenTest, StopsSilentlyWhenItsTargetIsDestroyed) {
  bool completed = false;
  engine::Tween move = tw::Move(t, {1, 0, 0}, 0.5f).OnComplete(t, [&] { completed = true; });
  Frames(1);
  engine.GetScene().Destroy(object);
  Frames(10);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensInASequenceStopWithTheirDestroyedTarget) {
  auto* other = engine.GetScene().CreateObject("other");
  bool completed = false;
  engine::Sequence s = tw::NewSequence();
  s.Append(tw::LocalMoveX(t, 1, 0.5f).OnComplete(t, [&] { completed = true; }));
  s.Join(tw::LocalMoveX(other->GetTransform(), 1, 1.0f).SetEase(engine::Ease::Linear));
  Frames(1);
  engine.GetScene().Destroy(object);
  // With the earlier frame this makes 1.1 s, enough for the surviving 1 s tween and the whole
  // sequence to finish.
  Frames(10);  // drove freed memory under ASan
  EXPECT_FALSE(completed);
  EXPECT_NEAR(other->GetTransform().GetLocalPosition().x, 1, 1e-5) << "the rest of the sequence plays on";
  EXPECT_TRUE(s.IsComplete());

  // Killing by target reaches into sequences too.
  engine::Sequence held = tw::NewSequence();
  engine::Tween inner = tw::LocalMoveX(other->GetTransform(), 5, 1.0f);
  held.Append(inner);
  // The kill comes before any step, so the tween never moves x from 1 towards 5.
  tw::Kill(other->GetTransform());
  Frames(2);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_NEAR(other->GetTransform().GetLocalPosition().x, 1, 1e-5);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  int completions = 0;
  engine::Tween a = tw::LocalMoveX(t, 4, 1.0f).OnComplete(t, [&] { ++completions; });
  Frames(1);
  // Kill(true) jumps to the end value and runs the completion callback; plain Kill does neither,
  // so the count stays at 1 after both.
  a.Kill(true);
  EXPECT_NEAR(t.GetLocalPosition().x, 4.0f, 1e-5f);
  engine::Tween b = tw::Float(0, 1, 1.0f, [](float) {}).OnComplete(t, [&] { ++completions; });
  b.Kill();
  Frames(20);
  EXPECT_EQ(completions, 1);
  tw::LocalMoveY(t, 4, 1.0f);
  tw::Kill(t);
  Frames(2);
  EXPECT_EQ(t.GetLocalPosition().y, 0.0f);
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
  // Walks the enum by value, so it relies on the eases being contiguous from Linear to
  // InOutBounce; one placed outside that range would go untested.
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    EXPECT_NEAR(engine::Evaluate(static_cast<engine::Ease>(e), 0.0f), 0.0f, 1e-4f) << e;
    EXPECT_NEAR(engine::Evaluate(static_cast<engine::Ease>(e), 1.0f), 1.0f, 1e-4f) << e;
  }
}

TEST_F(TweenTest, CallbacksEndWithTheirOwner) {
  // Sets a tween on another object's transform, and a sequence, each calling back into itself.
  struct Maker : engine::Component {
    int* calls = nullptr;
    void Start(engine::Transform& target) {
      // Passing the component as owner ties the callback's life to it: the lambda holds this,
      // which would dangle if the tween outlived the component, even though the moved transform
      // belongs to another object.
      tw::MoveX(target, 1.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { ++*calls; });
      tw::NewSequence().AppendInterval(0.5f).AppendCallback(*this, [this] { ++*calls; });
    }
  };
  int calls = 0;
  auto* maker = engine.GetScene().CreateObject("maker")->AddComponent<Maker>();
  maker->calls = &calls;
  maker->Start(t);
  Frames(2);
  engine.GetScene().Destroy(&maker->GetSceneObject());
  // One frame after the destruction lets the stop take effect before the position is recorded; the
  // next ten pass the 0.5 s mark, when both callbacks would have been due.
  Frames(1);
  const float stoppedAt = t.GetPosition().x;
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(t.GetPosition().x, stoppedAt) << "the owner's tween stops with it";
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

}  // namespace
