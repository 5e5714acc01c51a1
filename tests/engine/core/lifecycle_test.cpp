/*
 * Drives an engine frame by frame and compares the handlers the scene calls, and their order, with
 * an expected list. Components write "label:Handler" into the fixture's log; a test clears it
 * after the setup, so that what follows holds only the calls of the action under test. Outside a
 * frame, activation and unloading take effect at once, while destruction waits for the end of a
 * step or an explicit flush. Frames of 0.02 s give one physics step each, which keeps the expected
 * lists short.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "lifecycle_recorder.h"

namespace {

using Log = std::vector<std::string>;

// The component keeps the address of the log and writes to it until it is destroyed, so the log
// passed in must outlive the object.
LifecycleRecorder* Add(engine::SceneObject* object, Log& log, std::string label) {
  return object->AddComponent<LifecycleRecorder>(&log, std::move(label));
}

class LifecycleTest : public ::testing::Test {
 protected:
  Log log;  // outlives the engine: the scene's teardown is recorded too
  engine::Engine engine;
  // Bound to the engine's own scene, so it has to be declared after the engine. The test framework
  // builds a new fixture for each test, so no objects carry over.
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
  EXPECT_EQ(log, (Log{"a:FirstFrame", "a:PhysicsStep", "a:Frame", "a:AfterUpdate"}))
      << "the first frame comes before the first physics step";
  log.clear();
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"a:PhysicsStep", "a:Frame", "a:AfterUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
  auto* r = Add(scene.CreateObject("a"), log, "a");
  (void)r;
  engine.Step(0.01f);
  // Drops the creation, activation and first-frame entries; the 0.01 s already accumulated stays
  // in the engine and counts towards the next step.
  log.clear();
  const auto steps = [&] { return std::count(log.begin(), log.end(), "a:PhysicsStep"); };
  engine.Step(0.005f);
  EXPECT_EQ(steps(), 0) << "0.015 s accumulated is less than one step";
  // 0.015 + 0.05 = 0.065 s: three steps use up 0.06 s and 0.005 s is left over.
  engine.Step(0.05f);
  EXPECT_EQ(steps(), 3) << "0.065 s holds three 0.02 s steps";
  log.clear();
  // One second would hold 50 steps of 0.02 s; the cap keeps a slow frame from causing ever more
  // physics work.
  engine.Step(1.0f);
  EXPECT_EQ(steps(), engine::kMaxFixedStepsPerFrame) << "a long frame is capped at 8 steps";
}

TEST_F(LifecycleTest, LoadingRunsEveryCreationHandlerThenEveryActivationInHierarchyOrder) {
  scene.Load([&](engine::Scene& s) {
    auto* first = s.CreateObject("first");
    auto* second = s.CreateObject("second");
    // Components are added in the order child, second, first, so the expected order can come only
    // from the hierarchy: a parent, then its children, then the next root.
    Add(s.CreateObject("child", &first->GetTransform()), log, "child");
    Add(second, log, "second");
    Add(first, log, "first");
    EXPECT_TRUE(log.empty());
  });
  EXPECT_EQ(log, (Log{"first:Create", "child:Create", "second:Create", "first:Activate", "child:Activate", "second:Activate"}));
}

// A manager that registers itself in its creation handler, and a state whose activation handler
// (or creation handler) reaches that manager.
struct Registry : engine::Component {
  // Static, so it outlives the scene and would keep pointing at a destroyed component; the test
  // resets it before each round.
  static inline Registry* registered = nullptr;
  void OnCreate() override { registered = this; }
};
struct RegistryUser : engine::Component {
  bool lookupInCreate = false;
  Registry* seen = nullptr;
  bool seenRegistered = false;
  void Lookup() {
    // What a singleton's lookup does: the registered one, else the first in the scene.
    seen = Registry::registered;
    if (!seen) {
      seen = GetSceneObject().GetScene().FindFirstOfType<Registry>();
      // The search can find a component whose creation handler has not run yet. This call runs it
      // ahead of its turn, and that handler sets the registered pointer compared below.
      if (seen) GetSceneObject().GetScene().EnsureCreated(*seen);
    }
    seenRegistered = seen && Registry::registered == seen;
  }
  void OnCreate() override {
    // The flag is set after the component is added, which works only because loading holds the
    // handlers back until its callback has returned.
    if (lookupInCreate) Lookup();
  }
  void OnActivate() override {
    if (!lookupInCreate) Lookup();
  }
};

TEST_F(LifecycleTest, ALookupDuringLoadingGetsTheComponentAfterItsCreationHandler) {
  for (const bool inCreate : {false, true}) {
    SCOPED_TRACE(inCreate ? "looked up in a creation handler" : "looked up in an activation handler");
    Registry::registered = nullptr;
    RegistryUser* user = nullptr;
    Registry* manager = nullptr;
    scene.Load([&](engine::Scene& s) {
      // The user comes before the manager in the scene. Looked up in a creation handler, the
      // manager is not registered yet and must be found by search; looked up in an activation
      // handler, all creation handlers have run and the registered pointer is already set.
      user = s.CreateObject("state")->AddComponent<RegistryUser>();
      user->lookupInCreate = inCreate;
      manager = s.CreateObject("manager")->AddComponent<Registry>();
    });
    EXPECT_EQ(user->seen, manager);
    EXPECT_TRUE(user->seenRegistered) << "its creation handler ran before it was handed out";
    // Clears this round's objects so that the next round's search cannot meet the old manager.
    // Both pointers dangle from here on.
    scene.Unload();
  }
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->GetTransform());
  parent->SetActive(false);
  // The child's own flag is still on; it is the parent that holds its handlers back, creation
  // included. Creation then runs once, so later switches give only activation and deactivation.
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
  EXPECT_EQ(log, (Log{"b:FirstFrame", "b:PhysicsStep", "b:Frame", "b:AfterUpdate"}));
  log.clear();
  // Activation comes at once, outside the frame. The first frame follows in the next step, because
  // this component was disabled before it ever had one, while "b" had its own in the step before.
  a->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"a:Activate", "a:FirstFrame", "a:PhysicsStep", "b:PhysicsStep", "a:Frame", "b:Frame", "a:AfterUpdate",
                      "b:AfterUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->GetTransform());
  Add(parent, log, "parent");
  Add(child, log, "child");
  // These references turn false once their target is freed, so they can be tested after the step,
  // when the raw pointers no longer may be used.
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
  // Does the work of the frame's end by hand, so no step is needed and no frame handlers mix into
  // the log.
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
  // The log is set after the component is added, so this type must not write in its creation or
  // activation handler.
  scene.CreateObject("a")->AddComponent<AppRecorder>()->log = &log;
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.Quit();
  // A second quit adds nothing: the handlers hear of it once.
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
  // The spawner itself plus the 16 it added while being deactivated.
  EXPECT_EQ(object->Components().size(), 17u);
  // Active again, so that the destruction deactivates it once more and the spawner adds to the
  // list during teardown too.
  object->SetActive(true);
  scene.Destroy(object);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Objects().size(), 0u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  auto* hidden = scene.CreateObject("hidden");
  hidden->SetActive(false);
  auto* object = scene.CreateObject("a");
  Add(object, log, "a");
  log.clear();
  object->GetTransform().SetParent(&hidden->GetTransform());
  EXPECT_EQ(log, (Log{"a:Deactivate"}));
  // Back at the root it is active again, without a second creation.
  object->GetTransform().SetParent(nullptr);
  EXPECT_EQ(log, (Log{"a:Deactivate", "a:Activate"}));
}

TEST_F(LifecycleTest, EachPassCallsOnlyTheComponentsThatHandleItInCreationOrder) {
  // Handles the after-update pass only: the frame and physics passes leave it out once they have
  // met its defaults, and neither it nor a clone of it loses the pass it does handle.
  struct LateOnly : engine::Component {
    Log* log = nullptr;
    void OnFirstFrame() override { log->push_back("b:FirstFrame"); }
    void OnAfterUpdate() override { log->push_back("b:AfterUpdate"); }
  };
  Add(scene.CreateObject("a"), log, "a");
  auto* late = scene.CreateObject("b");
  late->AddComponent<LateOnly>()->log = &log;
  Add(scene.CreateObject("c"), log, "c");
  // Three frames give the passes time to meet the default handlers and leave the component out
  // before the clone is made.
  for (int frame = 0; frame < 3; ++frame) engine.Step(0.02f);
  log.clear();
  // The clone writes to the same log, since its pointer is copied along with the other fields.
  scene.Instantiate(*late);
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"b:FirstFrame", "a:PhysicsStep", "c:PhysicsStep", "a:Frame", "c:Frame", "a:AfterUpdate", "b:AfterUpdate",
                      "c:AfterUpdate", "b:AfterUpdate"}))
      << "the clone (also labelled b) has its first frame, then joins the after-update pass last";
}

TEST_F(LifecycleTest, AComponentWokenDuringTheFirstFramePassHasItsFirstFrameInItIfItComesLater) {
  struct Waker : engine::Component {
    std::vector<engine::SceneObject*> wake;
    void OnFirstFrame() override {
      for (auto* o : wake) o->SetActive(true);
    }
  };
  auto* earlier = scene.CreateObject("earlier");
  Add(earlier, log, "earlier");
  earlier->SetActive(false);
  auto* waker = scene.CreateObject("waker")->AddComponent<Waker>();
  auto* later = scene.CreateObject("later");
  Add(later, log, "later");
  // Both recorders have had their creation handlers by now, so waking them gives only an
  // activation.
  later->SetActive(false);
  waker->wake = {earlier, later};
  log.clear();
  engine.Step(0.02f);
  // "later" follows the waker, so it gets its first frame in the same pass and joins the physics
  // step. "earlier" has been passed already: it misses that step and has its first frame just
  // before the frame handlers.
  EXPECT_EQ(log, (Log{"earlier:Activate", "later:Activate", "later:FirstFrame", "later:PhysicsStep", "earlier:FirstFrame",
                      "earlier:Frame", "later:Frame", "earlier:AfterUpdate", "later:AfterUpdate"}))
      << "the pass (the one before the step) goes on in creation order: the earlier one waits for the next, after the step";
  log.clear();
  engine.Step(0.02f);
  EXPECT_EQ(log, (Log{"earlier:PhysicsStep", "later:PhysicsStep", "earlier:Frame", "later:Frame", "earlier:AfterUpdate",
                      "later:AfterUpdate"}));
}

}  // namespace
