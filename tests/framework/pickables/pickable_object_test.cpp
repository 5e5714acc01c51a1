/*
 * Tests what happens when something touches a pick-up: the character takes it, leaving an effect
 * and a sound, while other bodies pass through without result. Some tests move a kinematic runner
 * through the trigger so the contact comes from the physics world, and others call the trigger
 * method directly. The sound goes through a sound manager if the scene has one, and a recording
 * audio system shows which clip was played. A pick-up that belongs to a pool is returned to it,
 * which requires a registry in the scene and one frame to find the pool.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/characters/character_controller.h"
#include "framework/managers/sound_manager.h"
#include "framework/pickables/pickable_object.h"
#include "framework/pooling/poolable_object.h"
#include "support/recording_audio.h"
#include "support/temp_dir.h"
#include "support/test_pool_registry.h"

namespace {

using engine::Vec3;
using QuarnelEngine::Scripts::Characters::CharacterController;
using QuarnelEngine::Scripts::Managers::Sound;
using QuarnelEngine::Scripts::Managers::SoundManager;
using QuarnelEngine::Scripts::PickableObjects::PickableObject;
using QuarnelEngine::Scripts::Pooling::PoolableObject;

// 40 samples at 100 a second, so 0.4 s. Clips are told apart by object, so the own sound and the
// coin sound need separate ones.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
  return engine::AudioClip::FromSamples(name, std::vector<float>(40, 0.1f), 100);
}

class PickableObjectTest : public ::testing::Test {
 protected:
  PickableObjectTest() {
    engine::platform::SetPersistentDataPath(dir.Path());
    engine::Preferences::Reload();
    // Without a physics world the runner would pass the trigger and no contact would be reported.
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  }
  ~PickableObjectTest() override { engine::Preferences::Reload(); }

  // A pick-up at (0, 0, 2), turned a quarter about y, with an effect template and its own sound.
  PickableObject* MakePickUp(bool poolable = false) {
    PickableObject* pickUp = nullptr;
    scene.Load([&](engine::Scene& s) {
      auto* object = s.CreateObject("Gem");
      object->GetTransform().SetPosition({0, 0, 2});
      object->GetTransform().SetEulerAngles({0, 90, 0});
      // As a trigger the box reports the overlap without blocking the runner.
      object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      if (poolable) object->AddComponent<PoolableObject>()->PoolName = "Gem";
      pickUp = object->AddComponent<PickableObject>();
      // The effect is only a template here. A clone made from it is named "Sparkle(Clone)", which
      // is how the tests tell whether one was left behind.
      pickUp->PickEffect = s.CreateTemplate("Sparkle");
      pickUp->PickSoundFx = ownSound;
    });
    return pickUp;
  }
  // A kinematic box at (0, 0, -2); with the controller it is the character.
  engine::SceneObject* MakeRunner(bool character) {
    engine::SceneObject* runner = nullptr;
    scene.Load([&](engine::Scene& s) {
      runner = s.CreateObject(character ? "Character" : "Crate");
      runner->GetTransform().SetPosition({0, 0, -2});
      runner->AddComponent<engine::BoxCollider>();
      runner->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      if (character) {
        auto* controller = runner->AddComponent<CharacterController>();
        // The controller is only there to mark the character. With its own movement off, the
        // position is decided by RunInto alone.
        controller->MoveLeftAndRight = controller->RotateByMovement = false;
      }
    });
    return runner;
  }
  SoundManager* MakeSoundManager() {
    SoundManager* manager = nullptr;
    scene.Load([&](engine::Scene& s) {
      auto* object = s.CreateObject("SoundManager");
      manager = object->AddComponent<SoundManager>();
      manager->BgmSource = s.CreateObject("Bgm", &object->GetTransform())->AddComponent<engine::AudioSource>();
      manager->SfxSource = s.CreateObject("Sfx", &object->GetTransform())->AddComponent<engine::AudioSource>();
      // The music has no clip, while the coin has one of its own, so a coin sound can be
      // recognised by its clip.
      manager->Background = std::make_shared<Sound>();
      manager->Coin = std::make_shared<Sound>();
      manager->Coin->Clip = coinClip;
    });
    return manager;
  }
  // Walks the runner into the pick-up, a physics step at a time.
  void RunInto(engine::SceneObject* runner) {
    for (int i = 0; i < 5; ++i) {
      runner->GetTransform().Translate({0, 0, 1}, engine::Space::World);
      engine.Step(engine::kFixedStep);
    }
  }
  // Counts the voices recorded for the clip since the test began, including ones that have ended.
  std::size_t Played(const std::shared_ptr<engine::AudioClip>& clip) const { return audio->VolumesOf(*clip).size(); }

  TempDir dir;
  engine::Engine engine;
  // Refers into the engine, so it must stay declared after it. The audio system below also needs
  // the engine to exist first.
  engine::Scene& scene = engine.GetScene();
  RecordingAudio* audio = engine.AddSystem(std::make_unique<RecordingAudio>());
  std::shared_ptr<engine::AudioClip> ownSound = Clip("own"), coinClip = Clip("coin");
};

TEST_F(PickableObjectTest, AnythingButTheCharacterLeavesItWhereItIs) {
  // With a manager present the silence checked below means that nothing was picked up, and not
  // merely that nothing could play it.
  MakeSoundManager();
  PickableObject* pickUp = MakePickUp();
  // The crate has the same collider and body as the character and lacks only the controller, so
  // the controller makes the difference.
  RunInto(MakeRunner(false));
  EXPECT_TRUE(pickUp->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(scene.FindObject("Sparkle(Clone)"), nullptr);
  EXPECT_EQ(Played(ownSound), 0u);
}

TEST_F(PickableObjectTest, TheCharacterTakesItLeavingItsEffectAndSound) {
  MakeSoundManager();
  PickableObject* pickUp = MakePickUp();
  RunInto(MakeRunner(true));
  EXPECT_FALSE(pickUp->GetSceneObject().IsActiveSelf());
  const engine::SceneObject* effect = scene.FindObject("Sparkle(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform().GetPosition(), Vec3(0, 0, 2));
  // The angle is compared with a tolerance because it is converted to a rotation and back.
  EXPECT_NEAR(effect->GetTransform().GetEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(audio->VolumesOf(*ownSound), std::vector<float>{1.0f});
  EXPECT_EQ(Played(coinClip), 0u);
  // A second character takes the same path, but the pick-up is inactive by now and must not sound
  // again.
  RunInto(MakeRunner(true));
  EXPECT_EQ(Played(ownSound), 1u) << "taken once";
}

TEST_F(PickableObjectTest, WithoutItsOwnSoundTheCoinSoundPlaysAndWithoutAManagerNone) {
  SoundManager* sounds = MakeSoundManager();
  PickableObject* pickUp = MakePickUp();
  pickUp->PickSoundFx = nullptr;
  engine::SceneObject* character = MakeRunner(true);
  // Called directly, so no physics step is needed and the play count can be read before it runs
  // out.
  pickUp->TriggerEnter(*character);
  // The count shows that the coin was played as the manager's Sound, and not as a bare clip.
  EXPECT_EQ(sounds->Coin->SimultaneousPlayCount, 1);
  EXPECT_EQ(Played(coinClip), 1u);

  scene.Destroy(&sounds->GetSceneObject());
  engine.Step();
  // This one has its own sound, yet without a manager nothing plays. It is still taken.
  PickableObject* second = MakePickUp();
  second->TriggerEnter(*character);
  EXPECT_FALSE(second->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(scene.FindFirstOfType<SoundManager>(), nullptr) << "a pick-up makes no sound manager";
  EXPECT_EQ(Played(ownSound), 0u);
}

TEST_F(PickableObjectTest, APooledPickUpGoesBackToItsPool) {
  auto* registry = scene.CreateObject("Registry")->AddComponent<TestPoolRegistry>();
  auto* holder = scene.CreateObject("Road Piece");
  PickableObject* pickUp = MakePickUp(true);
  // Hangs the pick-up under another object, as the return to the pool must also detach it.
  pickUp->GetTransform().SetParent(&holder->GetTransform());
  engine.Step();  // the pooled object finds its pool
  pickUp->TriggerEnter(*MakeRunner(true));
  const auto& pool = registry->pools.at("Gem");
  // Stops the test if nothing came back, since the next line reads the last entry.
  ASSERT_EQ(pool->FreeInstances.size(), 1u);
  EXPECT_EQ(pool->FreeInstances.back().Get(), &pickUp->GetSceneObject());
  EXPECT_FALSE(pickUp->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(pickUp->GetTransform().GetParent(), nullptr);
}

}  // namespace
