/*
 * Connects the synthesised clips to the sound manager and the buttons to both. BuildSoundManager
 * creates the audio sources and wraps each clip in a Sound record, BuildSoundSwitches makes the
 * two toggles, and AddClickSounds goes over buttons that already exist. It must therefore run
 * after the UI under its canvas is complete.
 */
#include "game/scene/sound_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/managers/sound_manager.h"
#include "game/feedback/run_sounds.h"
#include "game/scene/sound_clips.h"
#include "game/flow/sound_switch.h"
#include "game/scene/ui_elements.h"

namespace scene {

// Returns a new record on each call, while the clip itself is shared. Two records of one clip thus
// keep separate state.
std::shared_ptr<QuarnelEngine::Scripts::Managers::Sound> MakeSound(const std::shared_ptr<engine::AudioClip>& clip) {
  auto sound = std::make_shared<QuarnelEngine::Scripts::Managers::Sound>();
  sound->Clip = clip;
  return sound;
}

void BuildSoundManager(engine::Scene& scene, engine::Transform* parent) {
  using QuarnelEngine::Scripts::Managers::SoundManager;
  auto* object = scene.CreateObject("SoundManager", parent);
  auto* manager = object->AddComponent<SoundManager>();
  // Each source gets a child object of its own, so volume and playback are set separately for
  // music and effects.
  auto source = [&](const char* name) {
    return scene.CreateObject(name, &object->GetTransform())->AddComponent<engine::AudioSource>();
  };
  manager->BgmSource = source("Music");
  manager->BgmSource->SetVolume(0.5f);  // under the effects
  manager->SfxSource = source("Effects");
  manager->SpecialSfxSource = source("SpecialEffects");

  const SoundClips& clips = GameSoundClips();
  manager->Background = MakeSound(clips.background);
  manager->Button = MakeSound(clips.button);
  manager->Coin = MakeSound(clips.coin);
  manager->GameOver = MakeSound(clips.gameOver);
  manager->Tick = MakeSound(clips.tick);
  manager->Rewarded = MakeSound(clips.rewarded);
  manager->Divide = MakeSound(clips.divide);
  for (const auto& clip : clips.collect) manager->Collect.push_back(MakeSound(clip));
  // Keeps the order of the clips, so the index into Stars still climbs the scale.
  for (const auto& clip : clips.stars) manager->Stars.push_back(MakeSound(clip));
  object->AddComponent<RunSounds>();
}

void BuildSoundSwitches(engine::Scene& scene, engine::Transform* panel) {
  float x = 60;
  for (SoundSwitch::Kind kind : {SoundSwitch::Kind::Music, SoundSwitch::Kind::Effects}) {
    auto* object = Element(scene, kind == SoundSwitch::Kind::Music ? "MusicSwitch" : "SoundSwitch", panel, {0, 1}, {x, -50}, {100, 64});
    auto* toggle = object->AddComponent<SoundSwitch>();
    toggle->kind = kind;
    toggle->_image = object->AddComponent<engine::ui::Image>();
    toggle->_caption = Label(scene, "Caption", &object->GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 64}, 22);
    // Holds a Ref instead of the bare pointer and tests it before the call, so a click does
    // nothing once the switch is gone.
    object->AddComponent<engine::ui::Button>()->onClick.AddListener([ref = engine::Ref<SoundSwitch>(toggle)] {
      if (ref) ref->Toggle();
    });
    // The switches are 100 wide, so a step of 115 leaves a gap of 15 between them.
    x += 115;
  }
}

// Call it once for a canvas: a second call would add a second listener to each button and play the
// click twice.
void AddClickSounds(engine::Transform& canvas) {
  using QuarnelEngine::Scripts::Managers::SoundManager;
  for (engine::ui::Button* button : canvas.GetSceneObject().GetComponentsInChildren<engine::ui::Button>(true))
    button->onClick.AddListener([] {
      // Looked up at the click and not while building, so the manager may be made after the
      // buttons but must exist when one is pressed.
      SoundManager* sound = SoundManager::Instance();
      sound->PlaySound(sound->Button, false, false, 1);
    });
}

}  // namespace scene
