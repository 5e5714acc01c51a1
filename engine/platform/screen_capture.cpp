#include "engine/platform/screen_capture.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

bool g_available = false;
std::vector<std::filesystem::path> g_requests;

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
  if (!g_available) {
    Log::Warning("Screen capture needs a window; skipped " + path.string());
    return false;
  }
  g_requests.push_back(path);
  return true;
}

void ScreenCapture::SetAvailable(bool available) {
  g_available = available;
  if (!available) g_requests.clear();
}

std::vector<std::filesystem::path> ScreenCapture::TakeRequests() { return std::exchange(g_requests, {}); }

}  // namespace engine
