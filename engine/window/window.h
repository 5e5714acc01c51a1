#pragma once
// The SDL window with its OpenGL 3.3 core context, in window mode only. As an engine system it pumps
// the SDL events at the input poll (window close asks the engine to quit, resizes update Screen,
// minimising, hiding or leaving the window pauses the app and coming back resumes it, every event
// goes on to the event handler: the SDL input backend) and draws the scene at the render point of the frame.
#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

namespace gl {
class Renderer;
}

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Dig Dance";
};

class Window : public EngineSystem {
 public:
  // Nullptr, with the reason in *error, when SDL's video or the GL context cannot be had.
  static std::unique_ptr<Window> Open(Runtime& engine, const WindowOptions& options, std::string* error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetEventHandler(std::function<void(const SDL_Event&)> handler) { handler_ = std::move(handler); }
  // Vertical sync on or off (the frame loop paces to the target frame rate either way).
  void SetVsync(bool on);
  // Between the window and the desktop-sized full screen; the drawing and the layout follow the
  // window's real size.
  void ToggleFullscreen();

  void PollInput() override;
  void Render() override;
  // Going away writes the preferences, as the scene's pause handlers write the save.
  void OnAppPause(bool paused) override;

  // Draws the scene as it is now and writes that frame as PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::filesystem::path& path);

 private:
  Window(Runtime& engine, SDL_Window* window, SDL_GLContext context);
  // The scene and the UI's overlay into the current framebuffer.
  void Draw(int width, int height);
  void UpdateScreenSize();
  bool CoversDisplayItself() const;
  // A borderless window over the whole display, or back to the window it was.
  void CoverDisplay(bool cover);
  void TrackPause(const SDL_Event& event);
  void ServeCaptureRequests();
  bool WriteFramebuffer(const std::filesystem::path& path);
  // Draws the scene again offscreen at `factor` times the drawable size and writes that.
  bool WriteSupersized(const std::filesystem::path& path, int factor);
  bool WritePixels(const std::filesystem::path& path, int width, int height, unsigned readBuffer);

  Runtime& engine_;
  SDL_Window* window_;
  SDL_GLContext context_;
  std::unique_ptr<gl::Renderer> renderer_;
  std::future<void> fontBaked_;  // the UI font's atlas, baked while the window opened
  // The GL driver is kept loaded for the shutdown only: pinning it waits until a frame is shown.
  bool driverPinned_ = false;
  std::function<void(const SDL_Event&)> handler_;
  int width_ = 0;
  int height_ = 0;
  // Full screen, and the window's place and size before it.
  bool covering_ = false;
  SDL_Rect windowed_{};
};

}  // namespace engine
