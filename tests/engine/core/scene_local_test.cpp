// What a subsystem keeps per scene: one per scene and type, there for as long as any object of the
// scene, template parts included, may still reach it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine/engine.h"

namespace {

struct Registry {
  std::vector<int> entries;
};

// Reaches its scene's registry as it goes, as a wall leaving the wall registry does.
struct Leaver : engine::Component {
  engine::Scene* scene = nullptr;
  bool* left = nullptr;
  ~Leaver() override {
    scene->Local<Registry>().entries.clear();
    *left = true;
  }
};

TEST(SceneLocal, OnePerSceneAndType) {
  engine::Engine first;
  engine::Scene& scene = first.GetScene();
  scene.Local<Registry>().entries.push_back(1);
  EXPECT_EQ(&scene.Local<Registry>(), &scene.Local<Registry>());
  EXPECT_EQ(scene.Local<Registry>().entries, std::vector<int>{1});
  EXPECT_EQ(scene.Local<std::vector<int>>().size(), 0u) << "another type keeps its own";
}

TEST(SceneLocal, OutlivesTheObjectsOfItsScene) {
  bool liveLeft = false, templateLeft = false;
  {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    auto* live = scene.CreateObject("live")->AddComponent<Leaver>();
    auto* part = scene.CreateTemplate("template")->AddComponent<Leaver>();
    live->scene = part->scene = &scene;
    live->left = &liveLeft;
    part->left = &templateLeft;
    scene.Local<Registry>().entries.push_back(1);
  }
  EXPECT_TRUE(liveLeft);
  EXPECT_TRUE(templateLeft);
}

}  // namespace
