#pragma once
// The engine's real GL window drawn offscreen with software GL, and its screenshots read back.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/window/window.h"
#include "engine/platform/system_info.h"
#include "engine/render/camera.h"
#include "support/temp_dir.h"

// Null, with the reason in `error`, where no offscreen GL window can be opened.
inline engine::Window* OpenOffscreenWindow(engine::Engine& engine, std::string* error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  auto opened = engine::Window::Open(engine, {}, error);
  return opened ? engine.AddSystem(std::move(opened)) : nullptr;
}

class Screenshot {
 public:
  // Saves the window's last frame to `file` and reads it back.
  bool Take(engine::Window& window, const std::filesystem::path& file) {
    if (!window.SaveScreenshot(file)) return false;
    int channels = 0;
    pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 4));
    return pixels_ != nullptr;
  }
  // x right, y up from the bottom row, like screen points.
  engine::Color At(int x, int y) const {
    const unsigned char* texel = pixels_.get() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return engine::Color(texel[0], texel[1], texel[2], texel[3]) / 255.0f;
  }
  // Where the main camera sees a world point.
  engine::Color AtWorld(const engine::Vec3& world) const {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }

 private:
  int width_ = 0, height_ = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels_{nullptr, &stbi_image_free};
};

// A scene drawn for `kFrames` frames in the offscreen window, its last frame in `shot`; skipped
// where no window opens. Subclasses build the scene.
class SceneWindowTest : public ::testing::Test {
 protected:
  static constexpr int kFrames = 30;
  virtual void BuildScene(engine::Scene& scene) = 0;

  void SetUp() override {
    std::string error;
    engine::Window* window = OpenOffscreenWindow(engine, &error);
    if (!window) GTEST_SKIP() << "no offscreen GL window here: " << error;
    BuildScene(engine.GetScene());
    engine.RunFrames(kFrames);
    ASSERT_TRUE(shot.Take(*window, dir.Path() / "frame.png"));
  }
  // The window names the GL device for the whole process; the headless tests after this one expect none.
  void TearDown() override { engine::SystemInfo::SetGraphicsDeviceName(headlessDevice); }

  const std::string headlessDevice = engine::SystemInfo::GraphicsDeviceName();
  engine::Engine engine;
  TempDir dir;
  Screenshot shot;
};
