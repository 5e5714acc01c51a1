#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "lifecycle_recorder.h"

namespace {

using Log = std::vector<std::string>;

LifecycleRecorder* Add(engine::SceneObject* object, Log& log, std::string label) {
  return object->AddComponent<LifecycleRecorder>(&log, std::move(label));
}

class LifecycleTest : public ::testing::Test {
 protected:
  Log log;  // outlives the engine: the scene's teardown is recorded too
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
};

TEST_F(LifecycleTest, HandlersFollowTheFrameOrder) {
  // Adding to an active object at run time creates and activates at once.
  auto* object = scene.CreateObject("a");
  Add(object, log, "a");
  EXPECT_EQ(log, (Log{"a:Create", "a:Activate"}));
  log.clear();

  // 1/50 s frames: exactly one fixed step each.
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"a:FirstFrame", "a:Frame", "a:AfterUpdate"}))
      << "per-physics-step handlers wait until the component has had its first frame";
  log.clear();
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"a:PhysicsStep", "a:Frame", "a:AfterUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
  auto* r = Add(scene.CreateObject("a"), log, "a");
  (void)r;
  engine.Step(0.01f);
  log.clear();
  const auto steps = [&] { return std::count(log.begin(), log.end(), "a:PhysicsStep"); };
  engine.Step(0.005f);
  EXPECT_EQ(steps(), 0) << "0.015 s accumulated is less than one step";
  engine.Step(0.05f);
  EXPECT_EQ(steps(), 3) << "0.065 s holds three 0.02 s steps";
  log.clear();
  engine.Step(1.0f);
  EXPECT_EQ(steps(), engine::kMaxFixedStepsPerFrame) << "a long frame is capped at 8 steps";
}

TEST_F(LifecycleTest, LoadingDefersHandlersUntilFieldsAreSet) {
  scene.Load([&](engine::Scene& s) {
    Add(s.CreateObject("first"), log, "first");
    Add(s.CreateObject("second"), log, "second");
    EXPECT_TRUE(log.empty());
  });
  EXPECT_EQ(log, (Log{"first:Create", "first:Activate", "second:Create", "second:Activate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->GetTransform());
  parent->SetActive(false);
  Add(child, log, "child");
  EXPECT_TRUE(log.empty()) << "nothing runs on an object inactive in the hierarchy";
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"child:Create", "child:Activate"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (Log{"child:Deactivate"}));
  log.clear();
  engine.Step(0.02f);
  EXPECT_TRUE(log.empty()) << "inactive objects get no frame handlers";
}

TEST_F(LifecycleTest, DisablingAComponentDeactivatesOnlyIt) {
  auto* object = scene.CreateObject("a");
  auto* a = Add(object, log, "a");
  Add(object, log, "b");
  log.clear();
  a->SetEnabled(false);
  EXPECT_EQ(log, (Log{"a:Deactivate"}));
  log.clear();
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"b:FirstFrame", "b:Frame", "b:AfterUpdate"}));
  log.clear();
  a->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"a:Activate", "b:PhysicsStep", "a:FirstFrame", "a:Frame", "b:Frame", "a:AfterUpdate", "b:AfterUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->GetTransform());
  Add(parent, log, "parent");
  Add(child, log, "child");
  engine::Ref<engine::SceneObject> parentRef(parent), childRef(child);
  engine::Ref<engine::Transform> childTransform(&child->GetTransform());
  engine.Step(0.02f);
  log.clear();

  scene.Destroy(parent);
  EXPECT_TRUE(parentRef) << "the object stays until the end of the frame";
  EXPECT_TRUE(log.empty());
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"child:Deactivate", "child:Destroy", "parent:Deactivate", "parent:Destroy"}))
      << "no frame handlers once destroyed; children leave first";
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(scene.Objects().size(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  auto* object = scene.CreateObject("a");
  auto* r = Add(object, log, "a");
  engine::Ref<engine::Component> ref(r);
  scene.Destroy(r);
  scene.FlushDestroyed();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<LifecycleRecorder>(), nullptr);
  EXPECT_EQ(log.back(), "a:Destroy");
}

TEST_F(LifecycleTest, FindFirstOfTypeSkipsInactiveObjects) {
  auto* hidden = scene.CreateObject("hidden");
  Add(hidden, log, "hidden");
  hidden->SetActive(false);
  auto* shown = scene.CreateObject("shown");
  auto* visible = Add(shown, log, "shown");
  EXPECT_EQ(scene.FindFirstOfType<LifecycleRecorder>(), visible);
  shown->SetActive(false);
  EXPECT_EQ(scene.FindFirstOfType<LifecycleRecorder>(), nullptr);
}

TEST_F(LifecycleTest, UnloadKeepsPersistentObjects) {
  auto* kept = scene.CreateObject("kept");
  kept->SetPersistent(true);
  scene.CreateObject("gone");
  scene.Unload();
  ASSERT_EQ(scene.Objects().size(), 1u);
  EXPECT_EQ(scene.Objects().front()->GetName(), "kept");
}

TEST_F(LifecycleTest, QuitAndPauseReachActiveComponents) {
  struct AppRecorder : engine::Component {
    std::vector<std::string>* log = nullptr;
    void OnAppPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { log->push_back("quit"); }
  };
  scene.CreateObject("a")->AddComponent<AppRecorder>()->log = &log;
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.Quit();
  engine.Quit();
  EXPECT_EQ(log, (Log{"pause", "resume", "quit"}));
}

TEST_F(LifecycleTest, HandlersMayAddComponentsWhileTheirObjectIsDeactivatedOrDestroyed) {
  struct Spawner : engine::Component {
    Log* log = nullptr;
    void OnDeactivate() override {
      // Enough additions to make the component list grow while it is being walked.
      for (int i = 0; i < 16; ++i) GetSceneObject().AddComponent<LifecycleRecorder>(log, "late");
    }
  };
  auto* object = scene.CreateObject("a");
  object->AddComponent<Spawner>()->log = &log;
  object->SetActive(false);
  EXPECT_EQ(object->Components().size(), 17u);
  object->SetActive(true);
  scene.Destroy(object);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Objects().size(), 0u);
}

}  // namespace
