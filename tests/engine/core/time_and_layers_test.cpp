/*
 * Checks the engine's global clock and the project's layer table. The Time values are read without
 * naming an engine, so a test has to build and step one first; the layer lookups need no engine at
 * all.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"

namespace {

TEST(Time, HeadlessTimeAndWallClockAdvanceWithSimulatedFrames) {
  engine::Engine engine;  // headless by default
  const double wallStart = engine::Time::WallClock();
  // One-second frames are longer than the window cap tested below, so a total of 3 seconds shows
  // that headless frames are not cut.
  for (int i = 0; i < 3; ++i) engine.Step(1.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeSinceStart(), 3.0f);
  EXPECT_EQ(engine::Time::FrameCount(), 3u);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f);
  EXPECT_NEAR(engine::Time::WallClock() - wallStart, 3.0, 1e-6) << "the wall clock follows simulated time, not the real one";
}

TEST(Time, WindowFramesAreCappedAtAThirdOfASecond) {
  engine::EngineOptions options;
  options.headless = false;
  engine::Engine engine(options);
  engine.Step(2.0f);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), engine::kMaxFrameTime);
}

TEST(Layers, TheProjectTableHoldsTheGameLayersWithoutAnyDefinition) {
  EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(engine::Layers::NameToLayer("GameCube"), 8);
  EXPECT_EQ(engine::Layers::NameToLayer("GameCubeFalling"), 9);
  EXPECT_EQ(engine::Layers::NameToLayer("Player"), 10);
  EXPECT_EQ(engine::Layers::NameToLayer("Spawner"), 11);
  EXPECT_EQ(engine::Layers::NameToLayer("Gap"), 12);
  EXPECT_EQ(engine::Layers::NameToLayer("OnlyShadow"), 13);
  EXPECT_EQ(engine::Layers::LayerToName(9), "GameCubeFalling");
  EXPECT_EQ(engine::Layers::NameToLayer("gamecubefalling"), -1) << "names are case-sensitive";
  EXPECT_EQ(engine::Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(engine::Layers::NameToLayer(""), -1) << "an unnamed layer has no name to find it by";
  // A free slot and an index far beyond the named layers both give an empty name.
  EXPECT_EQ(engine::Layers::LayerToName(7), "");
  EXPECT_EQ(engine::Layers::LayerToName(99), "");
}

}  // namespace
