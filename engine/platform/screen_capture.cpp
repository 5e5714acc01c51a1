#include "engine/platform/screen_capture.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Beyond this the frame would outgrow what GL drivers render in one go.
constexpr int kMaxSuperSize = 8;
bool g_available = false;
std::vector<CaptureRequest> g_requests;

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize) {
  if (!g_available) {
    Log::Warning("Screen capture needs a window; skipped " + path.string());
    return false;
  }
  g_requests.push_back({path, std::clamp(superSize, 1, kMaxSuperSize)});
  return true;
}

void ScreenCapture::SetAvailable(bool available) {
  g_available = available;
  if (!available) g_requests.clear();
}

std::vector<CaptureRequest> ScreenCapture::TakeRequests() { return std::exchange(g_requests, {}); }

}  // namespace engine
