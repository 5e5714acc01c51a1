#include "engine/window/window.h"

#include <stb/stb_image_write.h>

#include <future>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/window/compose_table.h"
#include "engine/window/gl_context.h"
#include "engine/platform/screen.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/system_info.h"
#include "engine/window/window_fit.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_overlay.h"

namespace engine {
namespace {


// Without a display SDL falls back to a driver that draws nowhere; a window nobody sees is a
// mistake unless that driver was asked for.
bool NoDisplayFallback() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && asked[0]) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// Why no display answered: none is named, or the one named does not answer.
std::string NoDisplayReason() {
  std::string named;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* value = SDL_getenv(variable); value && value[0]) named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
  if (named.empty()) return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)";
  return "no display to open the window on: the display named by " + named + " does not answer";
}

// The title bar and borders are known only once the window manager has framed the window; with
// them the window may need to shrink again to show whole.
void FitFrame(SDL_Window* window, WindowSize wanted, WindowSize usable) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
  const WindowSize framed = FitWindow(wanted, usable, {left + right, top + bottom});
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (framed.width == width && framed.height == height) return;
  SDL_SetWindowSize(window, framed.width, framed.height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The UI font's atlas takes milliseconds of CPU to bake and the first frame draws text, while the
// driver's start keeps only one core busy: the atlas bakes on another meanwhile. Without a thread
// (the page has none) the first frame bakes it.
std::future<void> BakeFontMeanwhile() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  try {
    return std::async(std::launch::async, [] { ui::Font::Default(); });
  } catch (const std::system_error&) {
    return {};
  }
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(Runtime& engine, const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  LeaveOutComposeTable();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("can't start SDL video");
  std::future<void> fontBaked = BakeFontMeanwhile();
  if (NoDisplayFallback()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = NoDisplayReason() + "; run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a screen";
    return nullptr;
  }
  RequestGlContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  const WindowSize size = FitWindow({options.width, options.height}, {usable.w, usable.h});
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    auto result = fail("can't open the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return result;
  }
  FitFrame(window, {options.width, options.height}, {usable.w, usable.h});
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    auto result = fail(std::string("can't create an ") + kGlContextName + " context");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return result;
  }
  std::unique_ptr<Window> w(new Window(engine, window, context));
  w->fontBaked_ = std::move(fontBaked);
  if (!w->renderer_->IsValid()) {
    if (error) *error = "the shaders did not compile (see the log)";
    return nullptr;
  }
  return w;
}

Window::Window(Runtime& engine, SDL_Window* window, SDL_GLContext context) : engine_(engine), window_(window), context_(context) {
  SetVsync(true);
  renderer_ = std::make_unique<gl::Renderer>();
  SystemInfo::SetGraphicsDeviceName(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  Log::Info("GL: " + SystemInfo::GraphicsDeviceName() + ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  ScreenCapture::SetAvailable(true);
  UpdateScreenSize();
}

Window::~Window() {
  if (!driverPinned_) PinGlDriver();
  ScreenCapture::SetAvailable(false);
  renderer_.reset();  // its GL objects go while the context is still there
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetVsync(bool on) {
  if (!kHasSwapInterval) return;
  // Adaptive sync first, plain sync when the driver has no adaptive mode.
  if (!on) SDL_GL_SetSwapInterval(0);
  else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::ToggleFullscreen() {
  if (!covering_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  if (CoversDisplayItself()) {
    CoverDisplay(!covering_);
  } else {
    if (SDL_SetWindowFullscreen(window_, covering_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(std::string("Can't switch full screen: ") + SDL_GetError());
      return;
    }
    // Back in a window at the size it had, whatever the full screen left in SDL's idea of it.
    if (covering_) SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  }
  covering_ = !covering_;
  UpdateScreenSize();
}

// On X11 the full screen is a request to the window manager: without one the server never resizes
// the window while SDL takes the display's size for granted, and the game then draws past the
// window's edge. A borderless window covering the display is resized by the server itself, with
// or without a window manager, and the server's answer gives the size really drawn.
bool Window::CoversDisplayItself() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) == "x11";
}

void Window::CoverDisplay(bool cover) {
  SDL_Rect display{windowed_.x, windowed_.y, windowed_.w, windowed_.h};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (cover && (index < 0 || SDL_GetDisplayBounds(index, &display) != 0)) {
    Log::Warning(std::string("Can't switch full screen: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowBordered(window_, cover ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

void Window::UpdateScreenSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  Screen::SetSize(width_, height_);
  if (const float dpi = DisplayDpi(window_); dpi > 0) Screen::SetDpi(dpi);
}

void Window::PollInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) engine_.RequestQuit();
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateScreenSize();
    TrackPause(event);
    if (handler_) handler_(event);
  }
}

void Window::OnAppPause(bool paused) {
  if (paused) Preferences::Save();
}

// A window the player cannot see or is not playing in is the desktop's app in the background: the
// game stops and saves as a phone's would, and goes on when the window is back.
void Window::TrackPause(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) engine_.SetPaused(true, PauseReason::Background);
  if (event.type == SDL_APP_DIDENTERFOREGROUND) engine_.SetPaused(false, PauseReason::Background);
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: engine_.SetPaused(true, PauseReason::Minimised); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: engine_.SetPaused(false, PauseReason::Minimised); break;
    case SDL_WINDOWEVENT_HIDDEN: engine_.SetPaused(true, PauseReason::Hidden); break;
    case SDL_WINDOWEVENT_SHOWN: engine_.SetPaused(false, PauseReason::Hidden); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SetPaused(true, PauseReason::Unfocused); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SetPaused(false, PauseReason::Unfocused); break;
    default: break;
  }
}

void Window::Draw(int width, int height) {
  Scene& scene = engine_.GetScene();
  renderer_->Draw(scene, width, height, ui::CollectOverlay(scene));
}

void Window::Render() {
  Draw(width_, height_);
  ServeCaptureRequests();
  SDL_GL_SwapWindow(window_);
  if (!driverPinned_) {
    PinGlDriver();
    driverPinned_ = true;
  }
}

void Window::ServeCaptureRequests() {
  for (const CaptureRequest& request : ScreenCapture::TakeRequests()) {
    if (request.superSize > 1) WriteSupersized(request.path, request.superSize);
    else WriteFramebuffer(request.path);
  }
}

bool Window::WriteSupersized(const std::filesystem::path& path, int factor) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  const int width = width_ * factor, height = height_ * factor;
  if (width > maxSize || height > maxSize) {
    Log::Error("Can't capture " + path.string() + " at " + std::to_string(factor) + " times the screen: too large for the GPU");
    return false;
  }
  GLuint framebuffer = 0, buffers[2] = {0, 0};
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    // The UI lays itself out for the screen's size: let it see the larger one for this frame.
    Screen::SetSize(width, height);
    Draw(width, height);
    Screen::SetSize(width_, height_);
    ok = WritePixels(path, width, height, GL_COLOR_ATTACHMENT0);
  } else {
    Log::Error("Can't capture " + path.string() + ": no offscreen framebuffer");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(2, buffers);
  glDeleteFramebuffers(1, &framebuffer);
  return ok;
}

bool Window::SaveScreenshot(const std::filesystem::path& path) {
  Draw(width_, height_);
  return WriteFramebuffer(path);
}

bool Window::WriteFramebuffer(const std::filesystem::path& path) { return WritePixels(path, width_, height_, GL_BACK); }

bool Window::WritePixels(const std::filesystem::path& path, int width, int height, unsigned readBuffer) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(readBuffer);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Opaque, like the screen the player saw.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  std::string png;
  stbi_flip_vertically_on_write(1);  // GL rows are bottom-up
  const int ok = stbi_write_png_to_func([](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); },
                                        &png, width, height, 4, pixels.data(), width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    Log::Error("Can't encode the screenshot " + path.string());
    return false;
  }
  return platform::WriteFileAtomically(path, png);
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// Called by the page (app/web/shell.html) as it is hidden, frozen or left, and shown again: the
// browser putting the app away. A hidden page draws no frames, so SDL's queued visibility events
// would reach the game only on its return.
extern "C" EMSCRIPTEN_KEEPALIVE void PageSetPaused(int paused) {
  if (engine::Runtime::Exists()) engine::Runtime::Current().SetPaused(paused != 0, engine::PauseReason::Background);
}
#endif
