/*
 * Checks what the game manager does, and in which order, when a run is started, paused and
 * stopped. The fixture loads a data manager and a game manager, with a component beside the latter
 * that records the steps it is asked to perform. Tests call the run operations and then compare
 * the recorded calls, the state of spawners and controller, and the analytics lines written to a
 * temporary folder. The character controller is known to the manager only after the first frame,
 * so the tests that need it step the engine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/platform/files.h"
#include "framework/characters/character_controller.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/run_steps.h"
#include "framework/spawner/spawner.h"
#include "support/analytics_lines.h"
#include "support/temp_dir.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::RunSteps;
using Calls = std::vector<std::string>;

// Records the game's steps in the order the manager calls them, with what it saw of the run flags.
class RecordingSteps : public RunSteps {
 public:
  Calls calls;
  void ResetLevel() override { calls.push_back("ResetLevel"); }
  void FreePools() override { calls.push_back("FreePools"); }
  void SetDance() override { calls.push_back("SetDance"); }
  void ResetDance() override { calls.push_back("ResetDance"); }
  void ResetCharacter() override { calls.push_back("ResetCharacter"); }
  // Looks at the manager's flags at the moment of the call and puts the result into the recorded
  // name. A wrong order inside the manager therefore shows up in the list of calls, although the
  // flags would look the same afterwards.
  void TurnOffRagdoll() override {
    const GameManager* gm = GetComponent<GameManager>();
    calls.push_back(gm->IsBump || gm->RigTriggerCount != 0 ? "TurnOffRagdoll(bump set)" : "TurnOffRagdoll");
  }
  void HideEraseBar() override { calls.push_back("HideEraseBar"); }
  engine::SceneObject* PlayerCharacterObject() const override { return player.Get(); }
  // Empty unless a test sets it, in which case the manager is given no player object.
  engine::Ref<engine::SceneObject> player;
};

class RunOperationsTest : public ::testing::Test {
 protected:
  RunOperationsTest() {
    // Comes before the scene is loaded, so the components meet the test's own folder from the
    // start.
    engine::platform::SetPersistentDataPath(dataDir.Path());
    engine.GetScene().Load([this](engine::Scene& s) {
      data = s.CreateObject("DataManager")->AddComponent<DataManager>();
      auto* object = s.CreateObject("GameManager");
      manager = object->AddComponent<GameManager>();
      steps = object->AddComponent<RecordingSteps>();
    });
  }

  // Declared before the engine and so destroyed after it: the folder outlives the components that
  // use it.
  TempDir dataDir;
  engine::Engine engine;
  DataManager* data = nullptr;
  GameManager* manager = nullptr;
  RecordingSteps* steps = nullptr;
};

TEST_F(RunOperationsTest, StartResetsTheLevelThenTheDanceThenTheCharacterAndReportsTheLevel) {
  data->Level = 7;
  manager->StartGame();
  EXPECT_EQ(steps->calls, (Calls{"ResetLevel", "SetDance", "ResetCharacter"}));
  const auto lines = AnalyticsLines(dataDir.Path());
  // Must stop the test on a mismatch, since the next lines index the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "game_started");
  EXPECT_EQ(lines[0]["level"], "7");
  EXPECT_TRUE(lines[0].contains("time"));
}

// Both flags are set first. The plain "TurnOffRagdoll" in the expected list proves they were
// already cleared when that step ran, and the empty analytics show that stopping reports nothing.
TEST_F(RunOperationsTest, StopClearsTheBumpBeforeTheRagdollGoesOff) {
  manager->IsBump = true;
  manager->RigTriggerCount = 3;
  manager->StopGame();
  EXPECT_EQ(steps->calls, (Calls{"ResetCharacter", "FreePools", "TurnOffRagdoll", "ResetDance", "HideEraseBar"}));
  EXPECT_FALSE(manager->IsBump);
  EXPECT_EQ(manager->RigTriggerCount, 0);
  EXPECT_TRUE(AnalyticsLines(dataDir.Path()).empty());
}

TEST_F(RunOperationsTest, StartResetsAndEnablesBothSpawnersAndPauseAndStopDisableThem) {
  using QuarnelEngine::Scripts::Spawner::Spawner;
  Spawner* spawners[2];
  // The loop variable is a reference to the array's pointer, so the assignment fills the array.
  // Each spawner starts disabled with leftovers from an earlier run, which makes the reset
  // visible.
  for (Spawner*& spawner : spawners) {
    spawner = engine.GetScene().CreateObject("Spawner")->AddComponent<Spawner>();
    spawner->SetEnabled(false);
    spawner->_lastSpawnedTransform = &spawner->GetSceneObject();
    spawner->_timeSinceLastSpawn = 3;
  }
  manager->ObstacleSpawner = spawners[0];
  manager->RoadSpawner = spawners[1];
  manager->StartGame();
  for (Spawner* spawner : spawners) {
    EXPECT_TRUE(spawner->IsEnabled());
    EXPECT_FALSE(spawner->_lastSpawnedTransform);
    EXPECT_EQ(spawner->_timeSinceLastSpawn, 0);
  }
  manager->PauseGame();
  for (Spawner* spawner : spawners) EXPECT_FALSE(spawner->IsEnabled());
  // Enables the spawners again. Without this they would still be disabled from the pause, and the
  // check after stopping would prove nothing.
  manager->StartGame();
  manager->StopGame();
  for (Spawner* spawner : spawners) EXPECT_FALSE(spawner->IsEnabled());
}

TEST_F(RunOperationsTest, TheControllerIsFoundOnTheFirstFrameThenResetEnabledAndDisabled) {
  using QuarnelEngine::Scripts::Characters::CharacterController;
  auto* player = engine.GetScene().CreateObject("Player");
  // The place the character must come back to: it is later moved to (1.5, 0, 7), and starting a
  // run returns it to (0.5, 0, 0).
  player->GetTransform().SetPosition({0.5f, 0, 0});
  auto* controller = player->AddComponent<CharacterController>();
  steps->player = player;
  // Before the first frame (as when the menu is entered at start-up) there is no controller to stop.
  manager->StopGame();
  EXPECT_FALSE(manager->_characterController);
  EXPECT_TRUE(controller->IsEnabled());
  // The manager picks up the controller during this frame, from the player object set above.
  engine.Step();
  ASSERT_EQ(manager->_characterController.Get(), controller);
  manager->PauseGame();
  EXPECT_FALSE(controller->IsEnabled());
  player->GetTransform().SetPosition({1.5f, 0, 7});
  manager->StartGame();
  EXPECT_TRUE(controller->IsEnabled());
  EXPECT_EQ(player->GetTransform().GetPosition(), engine::Vec3(0.5f, 0, 0));
  manager->StopGame();
  EXPECT_FALSE(controller->IsEnabled());
}

TEST_F(RunOperationsTest, WithoutTheGamesStepsARunStillStartsAndStops) {
  engine.GetScene().Destroy(steps);
  // Runs a frame so the destroyed component is gone before the run operations are called.
  engine.Step();
  manager->IsBump = true;
  manager->StopGame();
  manager->StartGame();
  EXPECT_FALSE(manager->IsBump);
  // The one line comes from the start. The stop before it cleared the bump but reported nothing.
  EXPECT_EQ(AnalyticsLines(dataDir.Path()).size(), 1u);
}

}  // namespace
