#pragma once
// Screen capture to PNG: a request is served by the window once the frame is drawn. Without a window
// (headless) there is nothing to capture: the request is refused with a log line.
#include <filesystem>
#include <vector>

namespace engine {

class ScreenCapture {
 public:
  static bool CaptureScreenshot(const std::filesystem::path& path);

  // For the window: it serves the requests and says whether there is a screen at all.
  static void SetAvailable(bool available);
  static std::vector<std::filesystem::path> TakeRequests();
};

}  // namespace engine
