#pragma once
// Saves a screenshot when "s" (screen resolution) or "w" (twice that) goes down, for store images.
// The files go to the "Screenshots" folder of the app's persistent data folder.
#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/date_time.h"

class ScreenshotCapture : public engine::Component {
 public:
  // "Screenshot_dd-MM-yyyy-HH-mm-ss.png": two shots in the same second share a name, the later wins.
  static std::string FileName(const engine::LocalTime& time);
  static std::filesystem::path Folder();

 protected:
  void OnFrame() override;
};
