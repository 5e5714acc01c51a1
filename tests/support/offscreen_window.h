#pragma once
// The engine's real GL window drawn offscreen with software GL, and its screenshots read back.
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"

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
