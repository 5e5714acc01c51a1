/*
 * Polls the platform's list of failed writes and shows the panel when a new entry belongs to the
 * save folder. `seenFailures_` marks how far the list has been read, and `shownFor_` times the
 * panel.
 */
#include "game/tools/save_failure_notice.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "framework/managers/helpers/save_load_manager.h"

namespace {

bool InSaveFolder(const std::filesystem::path& path) {
  using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;
  // Paths are compared by their text, without asking the disk, so a file in a subfolder does not
  // match.
  return path.parent_path() == std::filesystem::path(SaveLoadManager::DetermineSavePath(SaveLoadManager::DefaultFolderName)).parent_path();
}

}  // namespace

void SaveFailureNotice::OnFirstFrame() {
  if (!panel) {
    engine::Log::Error("SaveFailureNotice needs its panel");
    return;
  }
  panel->SetActive(false);
}

void SaveFailureNotice::OnFrame() {
  if (!panel) return;
  const auto& failures = engine::platform::FailedWrites();
  // A new data folder starts a new record.
  if (failures.size() < seenFailures_) seenFailures_ = 0;
  // Failures outside the save folder are counted as well, so no entry is looked at twice. A new
  // matching failure restarts the time of a notice already on screen.
  for (; seenFailures_ < failures.size(); ++seenFailures_) {
    if (InSaveFolder(failures[seenFailures_])) {
      panel->SetActive(true);
      shownFor_ = 0;
    }
  }
  if (!panel->IsActiveSelf()) return;
  shownFor_ += engine::Time::DeltaTime();
  if (shownFor_ >= shownSeconds) panel->SetActive(false);
}
