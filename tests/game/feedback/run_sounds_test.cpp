// The authored game's sound effects and switches, headless: each moment of a run counts a copy of
// its sound in the sound manager, every button clicks, and the menu's switches toggle the sound.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/sound_manager.h"
#include "game/flow/loadout_state.h"
#include "game/level/level_manager.h"
#include "game/flow/sound_switch.h"
#include "game/tools/button_tap.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::Sound;
using QuarnelEngine::Scripts::Managers::SoundManager;

// Drives the whole game through taps and direct changes of its state, and reads
// SimultaneousPlayCount to see what played: the count goes up when a copy of a sound starts and is
// back at 0 once the copy has run out.
class RunSoundsTest : public ::testing::Test {
 protected:
  RunSoundsTest() {
    game.Engine().Step();
    manager = GameManager::Instance();
    sound = SoundManager::Instance();
    input = game.Engine().GetSystem<engine::ScriptedInput>();
  }
  void Tap(const engine::ui::Button& button) {
    // TapButton scripts the tap and returns the frames it needs. One more frame is run so that the
    // effect of the click can be seen. A failed assertion leaves this helper only; the calling
    // test goes on.
    const int frames = TapButton(*input, button);
    ASSERT_GT(frames, 0) << button.GetSceneObject().GetName();
    game.Engine().RunFrames(frames + 1);
  }

  HeadlessGame game;
  GameManager* manager = nullptr;
  SoundManager* sound = nullptr;
  engine::ScriptedInput* input = nullptr;
};

TEST_F(RunSoundsTest, EachMomentOfARunPlaysItsSound) {
  auto* loadout = dynamic_cast<LoadoutState*>(manager->FindState("Loadout"));
  Tap(*loadout->StartButton);
  EXPECT_EQ(sound->Button->SimultaneousPlayCount, 1) << "the start button";

  // The moments share one game and run in this order, each from the state the earlier ones left.
  // The sounds are held by reference, so the counts are read live.
  const struct {
    const char* moment;
    std::function<void()> make;
    const Sound& sound;
  } moments[] = {
      {"a wall passed", [&] { manager->IsPassedParticle->Play(); }, *sound->Stars.front()},
      {"a limb strikes", [&] { manager->IsBump = true; }, *sound->Divide},
      {"the finish line", [&] { LevelManager::Instance()->WinCamera->Priority = 11; }, *sound->Rewarded},
      {"game over", [&] { manager->SwitchState("GameOver"); }, *sound->GameOver},
  };
  for (const auto& m : moments) {
    // A second of frames lets earlier copies run out, so that a count of 1 afterwards comes from
    // this moment.
    game.Engine().RunFrames(60);
    ASSERT_EQ(m.sound.SimultaneousPlayCount, 0) << m.moment;
    m.make();
    game.Engine().RunFrames(2);
    EXPECT_EQ(m.sound.SimultaneousPlayCount, 1) << m.moment;
  }
  // Once per moment, not on every frame it lasts.
  game.Engine().RunFrames(90);
  // A sound restarted on every frame would still have a copy counted here.
  EXPECT_EQ(sound->Divide->SimultaneousPlayCount, 0);
  EXPECT_EQ(sound->GameOver->SimultaneousPlayCount, 0);
}

TEST_F(RunSoundsTest, TheMenuSwitchesTurnMusicAndEffectsOffAndOn) {
  auto switches = game.Scene().FindAllOfType<SoundSwitch>();
  ASSERT_EQ(switches.size(), 2u);
  for (SoundSwitch* toggle : switches) {
    const bool music = toggle->kind == SoundSwitch::Kind::Music;
    // Asks the sound manager anew on each call, so it shows the setting as it is after each tap.
    auto off = [&] { return music ? sound->IsMusicOff() : sound->IsSoundOff(); };
    const auto* button = toggle->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(off());
    Tap(*button);
    EXPECT_TRUE(off());
    EXPECT_EQ(toggle->_caption->text, music ? "MUSIC\nOFF" : "SOUND\nOFF");
    // The second tap also restores the setting before the loop goes on to the other switch.
    Tap(*button);
    EXPECT_FALSE(off());
    EXPECT_EQ(toggle->_caption->text, music ? "MUSIC\nON" : "SOUND\nON");
  }
}

}  // namespace
