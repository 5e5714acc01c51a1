// The scene keeps its contracts when a handler steps off the game's usual paths: structural calls
// inside a pass, a child and its parent destroyed together, creation handlers that deactivate their
// own object, overrides that call their base, and an engine check that fires.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine/engine.h"
#include "lifecycle_recorder.h"

namespace {

using Log = std::vector<std::string>;

class SceneContracts : public ::testing::Test {
 protected:
  Log log;
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
};

long Count(const Log& log, const std::string& entry) { return std::count(log.begin(), log.end(), entry); }

// What a handler saw right after it unloaded and loaded the scene.
struct Seen {
  std::size_t objectsFreed = 0;
  bool destroying = false;
  bool loaded = true;
};

// Replaces the scene from inside a frame handler, as a level switch would.
struct Reloader : engine::Component {
  Seen* seen = nullptr;
  void OnFrame() override {
    engine::Scene& s = GetSceneObject().GetScene();
    const std::size_t before = s.Objects().size();
    s.Unload();
    s.FlushDestroyed();
    s.Load([](engine::Scene& loaded) { loaded.CreateObject("fresh"); });
    seen->objectsFreed = before - s.Objects().size();
    seen->destroying = GetSceneObject().IsDestroying();
    seen->loaded = s.FindObject("fresh") != nullptr;
  }
};

TEST_F(SceneContracts, UnloadAndLoadFromAFrameHandlerWaitForTheFramesEnd) {
  Seen seen;
  scene.CreateObject("reloader")->AddComponent<Reloader>()->seen = &seen;
  // Walked by the same pass after the reloader: it must not be freed under the pass.
  scene.CreateObject("later")->AddComponent<LifecycleRecorder>(&log, "later");
  engine.Step(0.02f);
  EXPECT_EQ(seen.objectsFreed, 0u) << "nothing is freed inside the pass";
  EXPECT_TRUE(seen.destroying) << "but the unloaded objects read as destroying at once";
  EXPECT_FALSE(seen.loaded) << "the load waits for the frame's end";
  ASSERT_EQ(scene.Objects().size(), 1u);
  EXPECT_EQ(scene.Objects().front()->GetName(), "fresh") << "the load ran after the destruction";
  EXPECT_EQ(Count(log, "later:Frame"), 0) << "a destroying object gets no more handlers";
  EXPECT_EQ(Count(log, "later:Destroy"), 1);
}

TEST_F(SceneContracts, AChildDestroyedBeforeItsParentIsTornDownOnce) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->GetTransform());
  child->AddComponent<LifecycleRecorder>(&log, "child");
  engine.Step(0.02f);
  log.clear();
  scene.Destroy(child);
  scene.Destroy(parent);
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"child:Deactivate", "child:Destroy"}));
}

// Its creation handler deactivates its own object.
struct SelfDeactivating : engine::Component {
  void OnCreate() override { GetSceneObject().SetActive(false); }
};

TEST_F(SceneContracts, CreationStopsWhenAnEarlierCreationHandlerDeactivatesTheObject) {
  auto* object = scene.CreateObject("object");
  object->SetActive(false);
  object->AddComponent<SelfDeactivating>();
  object->AddComponent<LifecycleRecorder>(&log, "activated");
  object->SetActive(true);
  EXPECT_TRUE(log.empty()) << "activated at run time";

  auto* templ = scene.CreateTemplate("template");
  templ->AddComponent<SelfDeactivating>();
  templ->AddComponent<LifecycleRecorder>(&log, "instantiated");
  engine::SceneObject* clone = scene.Instantiate(*templ);
  EXPECT_TRUE(log.empty()) << "instantiated from a template";

  object->SetActive(true);
  clone->SetActive(true);
  EXPECT_EQ(log, (Log{"activated:Create", "activated:Activate", "instantiated:Create", "instantiated:Activate"}))
      << "the later handlers run once the object is active again";
}

// Overrides that reach their base by design stay in their pass.
struct Counting : engine::Component {
  int frames = 0;
  bool armed = false;
};
struct Middle : Counting {};
struct ThroughMiddle : Middle {
  void OnFrame() override {
    ++frames;
    Middle::OnFrame();
  }
};
struct IdleUntilArmed : Counting {
  void OnPhysicsStep() override {
    if (!armed) return Counting::OnPhysicsStep();
    ++frames;
  }
};

TEST_F(SceneContracts, AnOverrideCallingItsBaseStaysInItsPass) {
  auto* through = scene.CreateObject("through")->AddComponent<ThroughMiddle>();
  auto* idle = scene.CreateObject("idle")->AddComponent<IdleUntilArmed>();
  engine.Step(0.02f);
  idle->armed = true;
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(through->frames, 3);
  EXPECT_EQ(idle->frames, 2);
  // A clone is of the same type and in the same passes.
  auto* cloned = scene.Instantiate(idle->GetSceneObject())->GetComponent<IdleUntilArmed>();
  engine.Step(0.02f);
  EXPECT_EQ(cloned->frames, 3);
}

TEST(EngineAssert, FiresInTheTestBuildWithAMessageThatSaysHowToFixIt) {
  EXPECT_DEATH(engine::Runtime::Current(), "No engine is running: create an engine::Engine first");
}

}  // namespace
