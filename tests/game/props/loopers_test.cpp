/*
 * Steps an engine by hand in frames of 0.05 s and compares what two endlessly moving components
 * did to their objects with values worked out from the elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "game/props/auto_looper.h"
#include "game/props/rotate.h"

namespace {

TEST(AutoLooperTest, SwingsThereAndBackForever) {
  engine::Engine engine;
  AutoLooper* looper = nullptr;
  engine.GetScene().Load([&](engine::Scene& s) {
    auto* object = s.CreateObject("Saw");
    object->GetTransform().SetLocalPosition({1, 2, 3});
    looper = object->AddComponent<AutoLooper>();
    looper->ToMoveX = 5;
    looper->Duration = 1;
    looper->Ease = engine::Ease::Linear;
  });
  // 0.05 s frames; the tween starts with the first frame, sampled every half second.
  std::vector<float> xs;
  for (int frame = 1; frame <= 80; ++frame) {
    engine.Step(0.05f);
    if (frame % 10 == 0) xs.push_back(looper->GetTransform().GetLocalPosition().x);
  }
  // ToMoveX is the local x to reach, not an offset: from 1 to 5 takes 1 s, so linear easing gives
  // 3 at half time. The 80 frames last 4 s, two full round trips.
  const float expected[] = {3, 5, 3, 1, 3, 5, 3, 1};
  ASSERT_EQ(xs.size(), std::size(expected));
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3f) << "at " << (i + 1) * 0.5f << " s";
  EXPECT_EQ(looper->GetTransform().GetLocalPosition().y, 2) << "only x moves";
}

TEST(RotateTest, TurnsByItsAnglesTimesSpeedAboutItsOwnAxes) {
  engine::Engine engine;
  auto* rotate = engine.GetScene().CreateObject("Fan")->AddComponent<Rotate>();
  rotate->eulerAngles = {0, 45, 0};
  rotate->speed = 2;
  // Ten frames make 0.5 s, so the turn is 45 * 2 * 0.5 = 45 degrees.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  EXPECT_NEAR(rotate->GetTransform().GetEulerAngles().y, 45, 1e-3f);
}

}  // namespace
