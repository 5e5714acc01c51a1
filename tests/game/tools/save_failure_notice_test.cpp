/*
 * Drives the save failure notice through a real failing write. The test points the persistent data
 * path at a temporary directory, builds the notice, injects a write fault and saves. The notice
 * must ignore a failure on another file, appear after the failed save and hide itself again some
 * seconds later.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/files.h"
#include "engine/ui/text.h"
#include "framework/managers/helpers/game_data.h"
#include "framework/managers/helpers/save_load_manager.h"
#include "game/scene/save_failure_notice_setup.h"
#include "game/tools/save_failure_notice.h"
#include "support/temp_dir.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameData;
using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;

TEST(SaveFailureNotice, AFailedSaveShowsTheNoticeForAFewSecondsAndOtherFilesDoNot) {
  TempDir dir;
  engine::platform::SetPersistentDataPath(dir.Path());
  // The failures are provoked on purpose, so the log's echo is off while they happen and on again
  // at the end.
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.GetScene().Load([](engine::Scene& s) { scene::BuildSaveFailureNotice(s); });
  engine.RunFrames(2);
  auto* notice = engine.GetScene().FindFirstOfType<SaveFailureNotice>();
  ASSERT_TRUE(notice && notice->panel);
  auto* text = notice->panel->GetComponentInChildren<engine::ui::Text>(true);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Progress could not be saved");
  EXPECT_FALSE(notice->panel->IsActiveSelf());

  // A full disk makes every write fail.
  engine::platform::InjectFileFault(engine::platform::FileFault{engine::platform::FileStep::Write, ENOSPC, ""});
  // Fails under the same fault as the save below, so the file concerned is the only difference
  // between the two cases.
  engine::platform::WriteFileAtomically(dir.Path() / "other", "x");
  engine.RunFrames(2);
  EXPECT_FALSE(notice->panel->IsActiveSelf()) << "only the save's failures are the player's concern";

  EXPECT_FALSE(SaveLoadManager::Save(GameData{}, "Quarnel.dat", SaveLoadManager::DefaultFolderName));
  // The fault is lifted as soon as the save has failed, so that it does not reach later writes.
  engine::platform::InjectFileFault(std::nullopt);
  engine.RunFrames(2);
  EXPECT_TRUE(notice->panel->IsActiveSelf());
  // Together with the 2 frames before, 182 frames have passed here and 242 after the next run,
  // which brackets the notice's time on screen between about 3 and 4 seconds.
  engine.RunFrames(60 * 3);
  EXPECT_TRUE(notice->panel->IsActiveSelf());
  engine.RunFrames(60);
  EXPECT_FALSE(notice->panel->IsActiveSelf());
  engine::Log::SetEcho(true);
}

}  // namespace
