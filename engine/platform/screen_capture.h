#pragma once
// Screen capture to PNG: a request is served by the window once the frame is drawn. Without a window
// (headless) there is nothing to capture: the request is refused with a log line. A super size above 1
// draws the frame again at that multiple of the screen's resolution.
#include <filesystem>
#include <vector>

namespace engine {

struct CaptureRequest {
  std::filesystem::path path;
  int superSize = 1;
};

class ScreenCapture {
 public:
  static bool CaptureScreenshot(const std::filesystem::path& path, int superSize = 1);

  // For the window: it serves the requests and says whether there is a screen at all.
  static void SetAvailable(bool available);
  static std::vector<CaptureRequest> TakeRequests();
};

}  // namespace engine
