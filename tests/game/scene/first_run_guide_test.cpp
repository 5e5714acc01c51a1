// The first run's guide in the authored game, headless: the hand traces level 1's first wall until
// the first touch, and an untouched first run's game over says what to do.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/flow/first_run_guide.h"
#include "game/flow/game_over_state.h"
#include "game/flow/loadout_state.h"
#include "game/level/level_manager.h"
#include "game/player/player_figures.h"
#include "game/player/pose_outline.h"
#include "game/tools/button_tap.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

TEST(TracePoint, FollowsEachStrokeInTurnAndLiftsBetweenThem) {
  const std::vector<std::vector<engine::Vec2>> strokes{{{0, 0}, {0, 2}}, {}, {{1, 0}, {3, 0}}};
  const struct {
    float seconds;
    std::optional<engine::Vec2> tip;
  } cases[] = {
      {0.0f, engine::Vec2(0, 0)}, {1.0f, engine::Vec2(0, 1)}, {2.2f, std::nullopt},  // lifted after the first stroke
      {2.5f, engine::Vec2(1, 0)}, {3.5f, engine::Vec2(2, 0)}, {4.6f, std::nullopt},  // and after the last
      {5.0f, engine::Vec2(0, 0)}, {6.0f, engine::Vec2(0, 1)},                          // round again
  };
  for (const auto& c : cases) {
    const auto tip = TracePoint(strokes, c.seconds, 1.0f, 0.5f);
    ASSERT_EQ(tip.has_value(), c.tip.has_value()) << c.seconds;
    if (tip) {
      EXPECT_LT(glm::length(*tip - *c.tip), 1e-4f) << c.seconds;
    }
  }
  EXPECT_FALSE(TracePoint({}, 1, 1, 0.5f));
  EXPECT_FALSE(TracePoint(strokes, 1, 0, 0.5f));
}

class FirstRunGuideTest : public ::testing::Test {
 protected:
  FirstRunGuideTest() {
    game.Engine().Step();
    manager = GameManager::Instance();
    input = game.Engine().GetSystem<engine::ScriptedInput>();
    guide = game.Scene().FindFirstOfType<FirstRunGuide>();
  }
  void Start() {
    auto* loadout = dynamic_cast<LoadoutState*>(manager->FindState("Loadout"));
    const int frames = TapButton(*input, *loadout->StartButton);
    ASSERT_GT(frames, 0);
    game.Engine().RunFrames(frames + 1);
    ASSERT_TRUE(manager->IsGameInProgress());
  }
  bool HandShown() const { return guide->Hand->GetSceneObject().IsActiveInHierarchy(); }
  bool HintShown() const { return guide->Hint->GetSceneObject().IsActiveInHierarchy(); }
  // Steps until `done` holds, at most `frames` frames; false if it never did.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      game.Engine().Step();
    }
    return done();
  }
  bool Frozen() const {
    const engine::Animator* pose = player::FigureAnimator(*manager->ShadowCharacter);
    return LevelManager::Instance()->_obstacleIndex == 1 && pose && pose->GetSpeed() == 0;
  }
  bool Over() const { return manager->CurrentState->GetName() == "GameOver"; }

  HeadlessGame game;
  GameManager* manager = nullptr;
  engine::ScriptedInput* input = nullptr;
  FirstRunGuide* guide = nullptr;
};

TEST_F(FirstRunGuideTest, OnLevelOnesFirstWallTheHandTracesTheFrozenPoseUntilTheFirstTouch) {
  Start();
  bool shownEarly = false;
  ASSERT_TRUE(StepUntil([&] {
    shownEarly = shownEarly || (HandShown() && !Frozen());
    return Frozen();
  }, 300));
  EXPECT_FALSE(shownEarly) << "not before the pose freezes";
  // Over the next seconds it shows, moves along the limbs, and lifts between strokes.
  const engine::Animator* pose = player::FigureAnimator(*manager->ShadowCharacter);
  const auto strokes = player::PoseStrokes(*pose);
  const auto* wall = DestructibleTerrainManager::Instance().CurrentWall();
  const engine::Camera* camera = engine::Camera::Main();
  auto seen = [&](engine::Vec2 p) { return engine::Vec2(camera->WorldToScreenPoint(engine::Vec3(p, wall->GetTransform().GetPosition().z))); };
  // Pixels from the fingertip to the nearest stroke of the pose as the wall shows it now.
  auto offTheSilhouette = [&](engine::Vec2 tip) {
    float best = 1e9f;
    for (const auto& stroke : strokes)
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        const engine::Vec2 a = seen(stroke[i - 1]), b = seen(stroke[i]);
        const float t = std::clamp(glm::dot(tip - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::length(tip - (a + (b - a) * t)));
      }
    return best;
  };
  int shown = 0, lifted = 0;
  float worst = 0;
  engine::Vec2 low(1e9f), high(-1e9f);
  for (int i = 0; i < 240; ++i) {
    game.Engine().Step();
    if (!HandShown()) {
      ++lifted;
      continue;
    }
    ++shown;
    const engine::ui::Rect r = guide->Hand->ScreenRect();
    const engine::Vec2 tip = r.min + r.Size() * guide->Hand->pivot;
    worst = std::max(worst, offTheSilhouette(tip));
    low = glm::min(low, tip);
    high = glm::max(high, tip);
  }
  EXPECT_GT(shown, 140);
  EXPECT_GT(lifted, 10) << "it lifts between strokes";
  EXPECT_LT(worst, 2.0f) << "the fingertip stays on the limbs";
  EXPECT_GT(high.y - low.y, 60.0f) << "it travels from the feet to the head";

  // The first touch on the wall puts it away for the rest of the run.
  input->Tap(0, seen(strokes[0][0]));
  game.Engine().RunFrames(2);
  EXPECT_FALSE(HandShown());
  EXPECT_TRUE(guide->TouchedThisRun());
  EXPECT_TRUE(StepUntil([&] { return HandShown() || Over(); }, 2000));
  EXPECT_FALSE(HandShown());
  // A game over after a touch says nothing.
  game.Engine().Step();
  EXPECT_TRUE(Over());
  EXPECT_FALSE(HintShown());
}

TEST_F(FirstRunGuideTest, AnUntouchedFirstRunsGameOverSaysWhatToDoAndATouchedOneDoesNot) {
  Start();
  ASSERT_TRUE(StepUntil([&] { return HandShown(); }, 400));
  ASSERT_TRUE(StepUntil([&] { return Over(); }, 2000));
  EXPECT_FALSE(HandShown()) << "gone once the limb struck";
  game.Engine().Step();
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(guide->Hint->text, "Drag over the shadow\nto dig it out");

  // Again from the menu: the hand is back for the still untouched first wall; a touch on the road this
  // time, and the game over shows no hint.
  auto* over = dynamic_cast<GameOverState*>(manager->FindState("GameOver"));
  ASSERT_TRUE(TapButton(*input, *over->RestartButton));
  game.Engine().RunFrames(25);
  EXPECT_FALSE(HintShown());
  Start();
  ASSERT_TRUE(StepUntil([&] { return HandShown(); }, 400));
  input->Tap(0, {270, 100});
  ASSERT_TRUE(StepUntil([&] { return Over(); }, 2000));
  game.Engine().Step();
  EXPECT_FALSE(HintShown());
}

TEST_F(FirstRunGuideTest, LaterLevelsShowNeitherTheHandNorTheHint) {
  DataManager::Instance()->Level = 2;
  Start();
  bool everShown = false;
  EXPECT_TRUE(StepUntil([&] {
    everShown = everShown || HandShown();
    return Over();
  }, 2000));
  game.Engine().Step();
  EXPECT_FALSE(everShown);
  EXPECT_FALSE(HintShown());
}

}  // namespace
