#include "game/scene/sound_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "framework/managers/sound_manager.h"
#include "game/scene/sound_clips.h"

namespace scene {
namespace {

using QuarnelEngine::Scripts::Managers::Sound;

std::shared_ptr<Sound> MakeSound(const std::shared_ptr<engine::AudioClip>& clip) {
  auto sound = std::make_shared<Sound>();
  sound->Clip = clip;
  return sound;
}

}  // namespace

void BuildSoundManager(engine::Scene& scene, engine::Transform* parent) {
  using QuarnelEngine::Scripts::Managers::SoundManager;
  auto* object = scene.CreateObject("SoundManager", parent);
  auto* manager = object->AddComponent<SoundManager>();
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
  for (const auto& clip : clips.stars) manager->Stars.push_back(MakeSound(clip));
}

}  // namespace scene
