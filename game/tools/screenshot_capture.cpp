/*
 * Checks two keys each frame and, when one goes down, makes sure the folder exists, builds a name
 * from the local time and captures into it.
 */
#include "game/tools/screenshot_capture.h"

#include <cstdio>
#include <system_error>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/screen_capture.h"

std::string ScreenshotCapture::FileName(const engine::LocalTime& t) {
  char name[96];
  // Zero padding keeps the fields at a fixed width; with the day first, sorting by name does not
  // sort by date.
  std::snprintf(name, sizeof name, "Screenshot_%02d-%02d-%04d-%02d-%02d-%02d.png", t.day, t.month, t.year, t.hour, t.minute, t.second);
  return name;
}

std::filesystem::path ScreenshotCapture::Folder() { return engine::platform::PersistentDataPath() / "Screenshots"; }

void ScreenshotCapture::OnFrame() {
  const bool screenSize = engine::Input::GetKeyDown("s");
  // "s" takes precedence: if both keys go down in one frame, a single shot at screen resolution is
  // taken.
  if (!screenSize && !engine::Input::GetKeyDown("w")) return;
  const std::filesystem::path folder = Folder();
  std::error_code error;
  // A folder that already exists is not an error here; the error code form reports failure without
  // throwing.
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::Log::Error("Can't create the screenshot folder " + folder.string() + ": " + error.message());
    return;
  }
  const std::filesystem::path path = folder / FileName(engine::DateTime::Now().ToLocal());
  if (engine::ScreenCapture::CaptureScreenshot(path, screenSize ? 1 : 2)) engine::Log::Info(path.string());
}
