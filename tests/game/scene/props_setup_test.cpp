/*
 * Checks that the props built by the setup functions work once they are in a scene: cloned from a
 * template, set off by physics, or looping in the demo scene. The fixture owns one engine with a
 * physics world. A test builds props into the engine's scene, advances it frame by frame and then
 * reads the components' state directly. Movements that come and go between frames are caught by
 * keeping the extreme value or a flag inside the frame loop, since the state after the last frame
 * would not show them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "framework/pickables/pickable_object.h"
#include "game/props/bomb.h"
#include "game/props/cube_effect.h"
#include "game/props/punch_button.h"
#include "game/props/puncher.h"
#include "game/props/simple_water.h"
#include "game/props/thorn.h"
#include "game/demo/props_demo_scene.h"
#include "game/scene/props_setup.h"

namespace {

using engine::Vec3;

class PropsSetupTest : public ::testing::Test {
 protected:
  PropsSetupTest() {
    // The physics world has to be in the engine before a test builds props, because the punch
    // button is set off through colliders.
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  }
  engine::Scene& Scene() { return engine.GetScene(); }
  // Turns seconds into frames at 60 per second. The added 0.5 rounds to the nearest frame instead
  // of cutting off: 0.5 s gives 30.5, so 30 frames.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
  // False for a null component too, so a reference lost in cloning fails the expectation instead
  // of crashing the test.
  static bool Inside(const engine::Component* c, const engine::SceneObject* root) {
    return c && c->GetTransform().IsChildOf(root->GetTransform());
  }

  engine::Engine engine;
};

TEST_F(PropsSetupTest, ClonesOfATemplateCarryTheirOwnArmedProps) {
  engine::SceneObject* obstacle = Scene().CreateTemplate("Obstacle");
  engine::Transform* t = &obstacle->GetTransform();
  scene::BuildPunchTrap(Scene(), t, {2, 0, 0});
  scene::BuildBomb(Scene(), t, {-1, 0, 0});
  scene::BuildThorns(Scene(), t, {0, 0, 1}, 3, 2);
  scene::BuildCubeBurst(Scene(), t, {0, 0, 2});
  scene::BuildWater(Scene(), t, {0, 0, 3}, 4, 2);
  // Two clones, because a reference still pointing into the template or into the first clone would
  // show up on the second.
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* clone = Scene().Instantiate(*obstacle);
    engine.Step();
    auto* button = clone->GetComponentInChildren<PunchButton>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(Inside(button->_puncher.Get(), clone)) << "the button releases its own clone's fist";
    auto* bomb = clone->GetComponentInChildren<Bomb>();
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(Inside(bomb->_text.Get(), clone));
    EXPECT_NE(bomb->Size, 0);
    EXPECT_EQ(bomb->_text->text, std::to_string(bomb->Size));
    EXPECT_TRUE(bomb->_bombGroup->IsActiveSelf());
    EXPECT_FALSE(bomb->_explosion->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(clone->GetComponentInChildren<Thorn>()->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(clone->GetComponentInChildren<CubeEffect>()->_cubeList.size(), 8u) << "a burst on the obstacle's arrival";
    auto* water = clone->GetComponentInChildren<SimpleWater>();
    ASSERT_TRUE(water->mesh);
    // A grid of 4 by 2 cells has (4 + 1) * (2 + 1) = 15 corners.
    EXPECT_EQ(water->mesh->vertices.size(), 15u);
  }
}

TEST_F(PropsSetupTest, ATrapTravellingThroughThePresserPunchesOnce) {
  PunchButton* button = nullptr;
  Scene().Load([&](engine::Scene& s) {
    button = scene::BuildPunchTrap(s, nullptr, {1, 0, 4});
    scene::BuildPunchPresser(s, nullptr, {0, 0, 0}, 6);
  });
  Puncher* fist = button->_puncher.Get();
  // Moving the button's parent carries the whole trap. The fist is measured by its local x, so the
  // travel along z does not enter into the reach.
  engine::Transform& trap = *button->GetTransform().GetParent();
  const float start = fist->GetTransform().GetLocalPosition().x;
  EXPECT_FLOAT_EQ(start, scene::props::kFistStartX);
  float reach = start;
  // The trap moves toward the character at 3 units per second, through the presser at z = 0.
  for (int frame = 0; frame < 150; ++frame) {
    // 0.05 units a frame over 150 frames is 7.5 units, from z = 4 to z = -3.5. The presser's z is
    // reached after 80 frames, which leaves 70 for the fist to strike and come back.
    trap.Translate({0, 0, -3.0f / 60}, engine::Space::World);
    engine.Step();
    // The fist strikes toward negative x, so its furthest reach is the smallest x seen.
    reach = std::min(reach, fist->GetTransform().GetLocalPosition().x);
  }
  EXPECT_NEAR(reach, -scene::props::kPunchReach, 1e-3f);
  EXPECT_NEAR(fist->GetTransform().GetLocalPosition().x, start, 1e-4f) << "back after the punch";
  EXPECT_FALSE(button->GetComponent<engine::Collider>()->IsEnabled()) << "fired once";
}

TEST_F(PropsSetupTest, ABurstClonedFromItsTemplateFliesAndIsGone) {
  engine::SceneObject* burstTemplate = scene::BuildCubeBurstTemplate(Scene());
  // Held by a Ref rather than a raw pointer, because the burst destroys itself during the test and
  // the Ref then reads as false.
  engine::Ref<engine::SceneObject> burst(Scene().Instantiate(*burstTemplate, {1, 0, 1}, engine::Quat(1, 0, 0, 0)));
  RunSeconds(0.5f);
  ASSERT_TRUE(burst);
  auto* effect = burst->GetComponentInChildren<CubeEffect>();
  ASSERT_EQ(effect->_cubeList.size(), 8u);
  EXPECT_GT(effect->_cubeList[0]->GetTransform().GetLocalPosition().y, 0.5f) << "in flight";
  // 1.5 s after cloning in all, past the burst's life.
  RunSeconds(1);
  EXPECT_FALSE(burst);
}

// The demo scene headless: every loop runs and the scene does not grow.
TEST_F(PropsSetupTest, TheDemoLoopsItsPropsWithoutGrowing) {
  demo::BuildPropsDemoScene(Scene());
  EXPECT_EQ(engine.GetTargetFrameRate(), demo::props::kFrameRate);
  Puncher* fist = Scene().FindFirstOfType<Puncher>();
  Bomb* bomb = Scene().FindFirstOfType<Bomb>();
  auto* gem = Scene().FindFirstOfType<QuarnelEngine::Scripts::PickableObjects::PickableObject>();
  ASSERT_TRUE(fist && bomb && gem);
  const int size = bomb->Size;
  float reach = 0;
  bool exploded = false, taken = false;
  // One step before counting, so that whatever the props create on their first frame belongs to
  // the baseline and not to the growth.
  engine.Step();
  // A burst (its root, the effect and 8 cubes of two objects each) is alive for 1.2 s; the burst loop and the pick-up
  // loop each make one now and then. Nothing else is created while the demo runs.
  const std::size_t atStart = Scene().Objects().size();
  std::size_t most = 0;
  // 9.3 s: early in the gem's and the bomb's loops, when both are out whole again.
  for (int frame = 0; frame < 558; ++frame) {
    engine.Step();
    reach = std::min(reach, fist->GetTransform().GetLocalPosition().x);
    // The explosion and the gem's absence are passing states, so each is latched on the frame it
    // is seen. By the end of the run both props must be whole again.
    exploded = exploded || bomb->_explosion->GetSceneObject().IsActiveSelf();
    taken = taken || !gem->GetSceneObject().IsActiveSelf();
    most = std::max(most, Scene().Objects().size());
  }
  EXPECT_NEAR(reach, -scene::props::kPunchReach, 1e-3f);
  EXPECT_TRUE(exploded);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(gem->GetSceneObject().IsActiveSelf()) << "the gem is handed out again for the next pass";
  EXPECT_TRUE(bomb->_bombGroup->IsActiveSelf()) << "handed out again after bursting";
  EXPECT_EQ(bomb->Size, size);
  constexpr std::size_t kBurstObjects = 2 + 8 * 2;
  // Room for one burst from each of the two loops at once: 2 * 18 = 36 objects above the baseline.
  // A burst left behind on each pass would push the peak over this.
  EXPECT_LE(most, atStart + 2 * kBurstObjects) << "bursts are cloned and destroyed again";
}

}  // namespace
