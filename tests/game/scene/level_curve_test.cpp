// The authored curve of the levels: more walls as the levels rise, and a level whose walls freeze
// the dance in poses of their own rather than one pose over and over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/autoplay.h"
#include "engine/input/scripted_input.h"
#include "engine/render/animator.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/player_figures.h"
#include "game/player/pose_outline.h"
#include "game/scene/level_setup.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

TEST(LevelCurve, LevelsGrowFromFourWallsToTwentyTwoAndTheProgressBarFillsOnEach) {
  HeadlessGame game;
  LevelManager* level = LevelManager::Instance();
  std::size_t before = 0;
  for (int number : {1, 2, 3, 5, 10, 20, 27, 28, 40, 60}) {
    level->_currentLevel = number;
    level->Reset();
    const std::size_t walls = level->_currentLevelData.Obstacles.size();
    EXPECT_EQ(walls, static_cast<std::size_t>(scene::level::WallsAt(number))) << "level " << number;
    EXPECT_GE(walls, before) << "level " << number;
    before = walls;
    // Taking the last wall fills the bar, on an authored level as on a generated one.
    level->_obstacleIndex = static_cast<int>(walls);
    EXPECT_FLOAT_EQ(level->ProgressPercent(), 1) << "level " << number;
  }
  EXPECT_EQ(scene::level::WallsAt(1), 4);
  EXPECT_EQ(scene::level::WallsAt(10), 13);
  EXPECT_EQ(before, 22u);
}

// The frozen pose of each wall of a level's first run, as its ends (head, hands, feet) from the hips.
std::vector<std::vector<engine::Vec2>> PosesOfALevel(int number) {
  HeadlessGame game;
  DataManager::Instance()->Level = number;
  DataManager::Instance()->SaveData();
  LevelManager::Instance()->_currentLevel = number;
  app::Autoplayer player(app::Autoplay::Win, *game.Engine().GetSystem<engine::ScriptedInput>());
  const engine::Animator* animator = player::FigureAnimator(*GameManager::Instance()->ShadowCharacter);
  std::vector<std::vector<engine::Vec2>> poses;
  bool frozen = false;
  for (int frame = 0; frame < 60 * 200; ++frame) {
    player.BeforeFrame(game.Scene());
    game.Engine().Step();
    const auto* state = GameManager::Instance()->CurrentState.Get();
    if (state && state->GetName() != "GameInProgress" && !poses.empty()) break;
    const bool now = animator->GetSpeed() == 0;
    if (now && !frozen) {
      const auto strokes = player::PoseStrokes(*animator);
      std::vector<engine::Vec2> ends;
      for (const auto& stroke : strokes) ends.push_back(stroke.back() - strokes.front().front());
      poses.push_back(ends);
    }
    frozen = now;
  }
  return poses;
}

TEST(LevelCurve, TheWallsOfALevelFreezeTheDanceInDifferentPoses) {
  // The first eight levels dance one dance each.
  for (int number = 1; number <= 8; ++number) {
    const auto poses = PosesOfALevel(number);
    ASSERT_EQ(poses.size(), static_cast<std::size_t>(scene::level::WallsAt(number))) << "level " << number;
    // Poses apart when some end of the body lies a hand's length away from where it was.
    std::vector<std::vector<engine::Vec2>> distinct;
    for (const auto& pose : poses) {
      const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const auto& other) {
        for (std::size_t i = 0; i < pose.size(); ++i)
          if (glm::length(pose[i] - other[i]) > 0.2f) return false;
        return true;
      });
      if (!seen) distinct.push_back(pose);
    }
    EXPECT_GE(distinct.size(), std::min<std::size_t>(3, poses.size())) << "level " << number << ": " << poses.size() << " walls";
  }
}

}  // namespace
