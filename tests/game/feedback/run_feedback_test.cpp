// The feedback of a run in the authored game, headless: the scrape and dust of the dig, the rings
// over the parts of the pose still blocking the wall, the erase bar's warning, the cue at the freeze
// and the ticking count of the win screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/scripted_input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/sound_manager.h"
#include "game/finish/score_manager.h"
#include "game/flow/loadout_state.h"
#include "game/flow/win_state.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_controller.h"
#include "game/player/bump_manager.h"
#include "game/player/player_figures.h"
#include "game/player/player_character.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/feedback/blocker_marks.h"
#include "game/feedback/budget_warning.h"
#include "game/feedback/count_up_ticks.h"
#include "game/feedback/dig_feedback.h"
#include "game/feedback/freeze_cue.h"
#include "game/tools/button_tap.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/dig_budget.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::Sound;
using QuarnelEngine::Scripts::Managers::SoundManager;

constexpr int kFinger = 0;

class RunFeedbackTest : public ::testing::Test {
 protected:
  RunFeedbackTest() {
    game.Engine().Step();
    manager = GameManager::Instance();
    level = LevelManager::Instance();
    bump = manager->BumpCharacter.Get();
    input = game.Engine().GetSystem<engine::ScriptedInput>();
    dig = game.Scene().FindFirstOfType<DigFeedback>();
    marks = game.Scene().FindFirstOfType<BlockerMarks>();
  }

  void Frames(int n) { game.Engine().RunFrames(n); }
  void Start() {
    auto* loadout = dynamic_cast<LoadoutState*>(manager->FindState("Loadout"));
    const int frames = TapButton(*input, *loadout->StartButton);
    ASSERT_GT(frames, 0);
    Frames(frames + 1);
  }
  // Runs until the first wall's pose is frozen and its clear test armed.
  void UntilFrozen() {
    for (int i = 0; i < 60 * 20 && !(level->AnimationsManager->IsFrozen() && bump->_updateEnabled); ++i) Frames(1);
    ASSERT_TRUE(level->AnimationsManager->IsFrozen());
    ASSERT_TRUE(bump->_updateEnabled);
  }
  const DestructibleTrunk& Wall() const {
    return *DestructibleTerrainManager::Instance().CurrentWall();
  }
  // Where the camera sees a point of the current wall's face.
  engine::Vec2 OnScreen(engine::Vec2 onFace) const {
    return engine::Vec2(engine::Camera::Main()->WorldToScreenPoint(engine::Vec3(onFace, Wall().GetTransform().GetPosition().z)));
  }
  engine::Vec2 FaceCentre() const {
    const engine::Vec3 corner = Wall().GetTransform().GetPosition();
    return engine::Vec2(corner) + engine::Vec2(Wall().width, Wall().height) * 0.5f;
  }
  std::size_t SensorOf(const char* bone) const {
    for (std::size_t i = 0; i < bump->_bumps.size(); ++i)
      if (bump->_bumps[i]->GetTransform().GetParent()->GetSceneObject().GetName() == bone) return i;
    ADD_FAILURE() << "no sensor on " << bone;
    return 0;
  }
  void ExpectMarksOnExactlyTheTouchingSensors(const char* when) const {
    for (std::size_t i = 0; i < bump->_bumps.size(); ++i)
      EXPECT_EQ(marks->IsShown(i), !bump->_bumps[i]->IsClear()) << when << ", sensor " << i;
  }

  HeadlessGame game;
  GameManager* manager = nullptr;
  LevelManager* level = nullptr;
  BumpManager* bump = nullptr;
  engine::ScriptedInput* input = nullptr;
  DigFeedback* dig = nullptr;
  BlockerMarks* marks = nullptr;
};

TEST_F(RunFeedbackTest, TheScrapePlaysOnlyWhileAFingerDigsTheWallAndFollowsItsSpeed) {
  ASSERT_NE(dig, nullptr);
  Start();
  UntilFrozen();
  EXPECT_FALSE(dig->IsScraping());
  EXPECT_FALSE(dig->slowScrape->IsPlaying());

  const engine::Vec2 centre = OnScreen(FaceCentre());
  input->TouchDown(kFinger, centre);
  Frames(1);
  EXPECT_TRUE(dig->IsScraping());
  EXPECT_TRUE(dig->slowScrape->IsPlaying());
  EXPECT_TRUE(dig->fastScrape->IsPlaying());
  EXPECT_TRUE(dig->slowScrape->GetLoop());
  EXPECT_GT(dig->dust->Particles().size(), 0u) << "dust where the brush cut";

  // A quick stroke: loud and bright; held still: it fades to nothing but keeps going.
  for (int i = 1; i <= 10; ++i) input->TouchMove(kFinger, centre + engine::Vec2(6.0f * static_cast<float>(i), 0), i - 1);
  Frames(10);
  EXPECT_GT(dig->SpeedShare(), 0.5f);
  EXPECT_GT(dig->fastScrape->GetVolume(), dig->slowScrape->GetVolume());
  Frames(40);
  EXPECT_LT(dig->SpeedShare(), 0.05f);
  EXPECT_LT(dig->fastScrape->GetVolume() + dig->slowScrape->GetVolume(), 0.1f);
  EXPECT_TRUE(dig->IsScraping());

  input->TouchUp(kFinger);
  Frames(1);
  EXPECT_FALSE(dig->IsScraping());
  EXPECT_FALSE(dig->slowScrape->IsPlaying());
  EXPECT_FALSE(dig->fastScrape->IsPlaying());

  // A finger on the sky beside the wall digs nothing and makes no sound.
  const engine::Vec3 corner = Wall().GetTransform().GetPosition();
  input->TouchDown(kFinger, OnScreen(engine::Vec2(corner) + engine::Vec2(Wall().width + 1.5f, Wall().height * 0.5f)));
  Frames(1);
  EXPECT_FALSE(dig->IsScraping());
  input->TouchUp(kFinger);
  Frames(1);

  // Nor a finger once the budget is spent.
  DigBudget::Instance()->MaxTouchAmount = static_cast<float>(DigBudget::Instance()->BlockTouchPoints.size());
  input->TouchDown(kFinger, centre);
  Frames(1);
  EXPECT_FALSE(dig->IsScraping());
}

TEST_F(RunFeedbackTest, RingsMarkExactlyTheSensorsStillTouchingTheWallUntilItRushes) {
  ASSERT_NE(marks, nullptr);
  ASSERT_EQ(marks->marks.size(), bump->_bumps.size());
  Start();
  UntilFrozen();
  // Far and undug: the whole pose is ringed.
  Frames(1);
  ExpectMarksOnExactlyTheTouchingSensors("frozen");

  // Dig out the head only: once it has been clear for half a second its ring goes, the rest stay.
  const std::size_t head = SensorOf("Head");
  const engine::Vec3 headAt = bump->_bumps[head]->GetTransform().GetPosition();
  input->TouchDown(kFinger, OnScreen(engine::Vec2(headAt) + engine::Vec2(0.3f, 0)));
  for (int k = 1; k <= 12; ++k) {
    const float a = static_cast<float>(k) * 3.14159265f / 6;
    input->TouchMove(kFinger, OnScreen(engine::Vec2(headAt) + 0.3f * engine::Vec2(std::cos(a), std::sin(a))), k);
  }
  input->TouchUp(kFinger, 13);
  Frames(2);
  ExpectMarksOnExactlyTheTouchingSensors("digging");
  Frames(50);
  EXPECT_TRUE(bump->_bumps[head]->IsClear());
  EXPECT_FALSE(marks->IsShown(head));
  EXPECT_TRUE(marks->IsShown(SensorOf("Hips")));
  ExpectMarksOnExactlyTheTouchingSensors("the head dug out");

  // The marks outline the sensors' capsules as the camera sees them on the face, where the
  // silhouette is: centred between the ends, as long as the capsule from end to end and turned along it.
  const float faceZ = bump->GetTransform().GetPosition().z - player::kWallDepth / 2;
  int turned = 0;
  for (std::size_t i = 0; i < bump->_bumps.size(); ++i) {
    if (!marks->IsShown(i)) continue;
    const engine::ui::Image& mark = *marks->marks[i];
    auto segment = bump->_bumps[i]->GetComponent<engine::CapsuleCollider>()->WorldSegment();
    segment.a.z = segment.b.z = faceZ;
    const engine::Vec2 a(engine::Camera::Main()->WorldToScreenPoint(segment.a)), b(engine::Camera::Main()->WorldToScreenPoint(segment.b));
    const engine::ui::Rect drawn = mark.GetComponent<engine::ui::UiRect>()->ScreenRect();
    EXPECT_NEAR(glm::length(drawn.Center() - (a + b) * 0.5f), 0, 1) << "sensor " << i;
    EXPECT_NEAR(drawn.Size().x - drawn.Size().y, glm::length(b - a), 1) << "sensor " << i;
    if (glm::length(b - a) < 1) continue;  // a round capsule (the hips) has no direction
    const engine::Vec2 along(std::cos(glm::radians(mark.rotation)), std::sin(glm::radians(mark.rotation)));
    EXPECT_NEAR(std::abs(glm::dot(along, glm::normalize(b - a))), 1, 1e-3f) << "sensor " << i;
    ++turned;
  }
  EXPECT_GT(turned, 0);

  // Once the wall rushes the test is over, and so are the rings.
  bump->_autoMover->Speed = BumpManager::kRushSpeed;
  bump->_updateEnabled = false;
  Frames(1);
  for (std::size_t i = 0; i < bump->_bumps.size(); ++i) EXPECT_FALSE(marks->IsShown(i));
}

TEST_F(RunFeedbackTest, AnUndugWallRingsItsPoseFaintlyWhileFarAndFullyAsItComesNear) {
  Start();
  UntilFrozen();
  const engine::ui::Image& chest = *marks->marks[SensorOf("Chest")];
  auto faceDistance = [&] {
    return bump->GetTransform().GetPosition().z - player::kWallDepth / 2 - manager->PlayerCharacter->GetTransform().GetPosition().z;
  };
  // Far: faint, throbbing or not; near: stronger than it ever was far.
  float far = 0, near = 1;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    if (manager->IsBump) break;
    ASSERT_TRUE(marks->IsShown(SensorOf("Chest")));
    if (faceDistance() > marks->fadeInFrom) far = std::max(far, chest.color.w);
    if (faceDistance() < marks->fadeInTo) near = std::min(near, chest.color.w);
  }
  EXPECT_GT(far, 0);
  EXPECT_LT(far, near);
}

TEST_F(RunFeedbackTest, TheEraseBarWarnsOnceWhenThreeQuartersOfTheBudgetAreSpent) {
  Start();
  auto* warning = DigBudget::Instance()->EraseBar->GetComponent<BudgetWarning>();
  ASSERT_NE(warning, nullptr);
  // As the first drag step of a run does.
  DigBudget::Instance()->BackGroundBar->GetSceneObject().SetActive(true);
  DigBudget::Instance()->EraseBar->GetSceneObject().SetActive(true);
  const engine::Color normal = warning->normalColor;
  const struct {
    float fill;
    bool warns;
  } cases[] = {{0, false}, {0.5f, false}, {0.74f, false}, {0.75f, true}, {1, true}, {0.2f, false}, {0.8f, true}};
  int warnings = 0;
  for (const auto& c : cases) {
    const int before = warning->sound->SimultaneousPlayCount;
    DigBudget::Instance()->EraseBar->SetFillAmount(c.fill);
    const bool wasWarning = warning->IsWarning();
    Frames(1);
    EXPECT_EQ(warning->IsWarning(), c.warns) << c.fill;
    EXPECT_EQ(DigBudget::Instance()->EraseBar->color == normal, !c.warns) << c.fill;
    const bool beeped = warning->sound->SimultaneousPlayCount > before;
    EXPECT_EQ(beeped, c.warns && !wasWarning) << c.fill;
    warnings += beeped;
    Frames(30);
  }
  EXPECT_EQ(warnings, 2) << "at 0.75, and again after the bar emptied";
}

TEST_F(RunFeedbackTest, TheFreezeSnapsAndSparklesOnce) {
  auto* cue = game.Scene().FindFirstOfType<FreezeCue>();
  ASSERT_NE(cue, nullptr);
  Start();
  UntilFrozen();
  // Armed 1 s after the wall, frozen at 1.5 s: the cue came half a second before this frame at most.
  EXPECT_TRUE(cue->sparkle->IsPlaying());
  const engine::Vec3 at = cue->sparkle->GetTransform().GetPosition();
  EXPECT_NEAR(at.x, FaceCentre().x, 1.0f);
  EXPECT_LT(at.z, Wall().GetTransform().GetPosition().z) << "in front of the face";
  Frames(60);
  EXPECT_EQ(cue->sound->SimultaneousPlayCount, 0) << "once, not on every frozen frame";
}

TEST_F(RunFeedbackTest, TheWinScreenCountsTheCoinsUpFromZeroWithTicks) {
  auto* win = dynamic_cast<WinState*>(manager->FindState("Win"));
  auto* ticks = win->GetComponent<CountUpTicks>();
  ASSERT_NE(ticks, nullptr);
  Start();
  ScoreManager::Instance()->AddCoins(30, nullptr);
  manager->SwitchState("Win");
  EXPECT_EQ(win->CoinText->text, "0");
  int played = 0, shownChanges = 0;
  std::string shown = win->CoinText->text;
  for (int frame = 0; frame < 150; ++frame) {
    const int before = ticks->sound->SimultaneousPlayCount;
    Frames(1);
    played += ticks->sound->SimultaneousPlayCount > before;
    shownChanges += win->CoinText->text != shown;
    shown = win->CoinText->text;
  }
  EXPECT_EQ(win->CoinText->text, "30");
  EXPECT_EQ(shownChanges, 30);
  // One tick per rise, at most one per minGap (0.06 s: about every fourth frame).
  EXPECT_GE(played, 6);
  EXPECT_LE(played, 12);
}

}  // namespace
