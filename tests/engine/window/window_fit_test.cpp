#include "engine/window/window_fit.h"

#include <gtest/gtest.h>

namespace {

using engine::FitWindow;
using engine::WindowSize;

TEST(WindowFitTest, APortraitWindowShrinksWholeToTheUsableScreen) {
  const struct {
    WindowSize usable, frame, expected;
  } cases[] = {
      {{1920, 1050}, {0, 0}, {540, 960}},     // fits: unchanged
      {{540, 960}, {0, 0}, {540, 960}},       // exactly
      {{1280, 690}, {0, 0}, {388, 690}},      // a 1280 x 720 screen less a 30 pixel panel
      {{1280, 690}, {2, 30}, {371, 660}},     // and a title bar
      {{400, 1200}, {0, 0}, {400, 711}},      // narrow: the width decides
      {{0, 0}, {0, 0}, {540, 960}},           // unknown screen
      {{1280, 690}, {1280, 690}, {540, 960}}, // a frame that leaves no room is not believed
  };
  for (const auto& c : cases) {
    const WindowSize got = FitWindow({540, 960}, c.usable, c.frame);
    EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
  }
}

}  // namespace
