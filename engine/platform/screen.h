#pragma once
// The size of the drawable screen in pixels. Headless it is a portrait 540 x 960 at 96 dpi; the window
// system sets the real values at start-up and on every resize.
namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
