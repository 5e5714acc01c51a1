/*
 * Checks what happens to a wall group when one of its lanes leaves the destroyer's trigger. No
 * physics system is added: each test builds colliders by hand, passes them to OnTriggerLeave
 * itself and then steps the engine once so that removals take effect. The game manager and the
 * destroyer share one scene, and the shadow figure reaches the destroyer through the manager.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/physics/box_collider.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/poolable_object.h"
#include "game/level/poolable_object_destroyer.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Pooling::PoolableObject;

class DestroyerTest : public ::testing::Test {
 protected:
  // A group root at z with one lane that carries a collider (and PoolableObject when asked).
  engine::BoxCollider* Lane(float z, bool poolable) {
    auto* root = scene.CreateObject("WallRoot");
    root->GetTransform().SetPosition({0, 0, z});
    auto* lane = scene.CreateObject("Wall(Clone)", &root->GetTransform());
    if (poolable) lane->AddComponent<PoolableObject>();
    return lane->AddComponent<engine::BoxCollider>();
  }

  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  GameManager* gameManager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  PoolableObjectDestroyer* destroyer = scene.CreateObject("Destroyer")->AddComponent<PoolableObjectDestroyer>();
};

TEST_F(DestroyerTest, ALeavingPooledLaneTakesItsWholeGroupDown) {
  engine::BoxCollider* lane = Lane(-3, true);
  // Refs are taken up front because they turn null once their object is destroyed, where a raw
  // pointer would be left dangling.
  engine::Ref<engine::SceneObject> root(&lane->GetTransform().GetParent()->GetSceneObject());
  scene.CreateObject("Other lane", &root->GetTransform());
  engine::BoxCollider* plain = Lane(-3, false);
  engine::Ref<engine::SceneObject> plainRoot(&plain->GetTransform().GetParent()->GetSceneObject());
  auto* loose = scene.CreateObject("Loose");
  loose->AddComponent<PoolableObject>();
  engine::BoxCollider* looseCollider = loose->AddComponent<engine::BoxCollider>();

  destroyer->OnTriggerLeave(*lane);
  destroyer->OnTriggerLeave(*plain);
  destroyer->OnTriggerLeave(*looseCollider);
  engine.Step();
  EXPECT_FALSE(root) << "the root and every lane";
  EXPECT_TRUE(plainRoot) << "no PoolableObject: left alone";
  EXPECT_NE(scene.FindObject("Loose"), nullptr) << "no parent: left alone";
}

TEST_F(DestroyerTest, TheShadowFigureIsRescuedOnlyFromACarrierBehindTheCharacter) {
  for (float z : {0.0f, -0.1f}) {
    engine::BoxCollider* lane = Lane(z, true);
    auto* shadow = scene.CreateObject("Shadow", &lane->GetTransform());
    gameManager->ShadowCharacter = shadow;
    destroyer->OnTriggerLeave(*lane);
    // The carrier's z decides, with a strict comparison: at 0 the shadow keeps its parent, at -0.1
    // it is detached. This is read before the step, since a shadow still under its carrier can go
    // down with it.
    EXPECT_EQ(shadow->GetTransform().GetParent() == nullptr, z < 0) << "carrier at z " << z;
    engine.Step();
  }
}

}  // namespace
