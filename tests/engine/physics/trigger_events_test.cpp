#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

class TriggerEvents : public PhysicsTest {
 protected:
  // A static trigger volume at the origin and a kinematic box that the test moves along x.
  void SetUp() override {
    volume = Object("Volume");
    Box(volume, Vec3(1), true);
    volumeLog = volume->AddComponent<EventLog>();
    mover = Object("Mover", Vec3(-3, 0, 0));
    Box(mover, Vec3(1));
    Body(mover, true);
    moverLog = mover->AddComponent<EventLog>();
  }
  void MoveTo(float x) { mover->GetTransform().SetPosition(Vec3(x, 0, 0)); }

  // A character's body with a trigger hand on a child, inside a static post, all at `at`.
  struct HandInPost {
    engine::SceneObject* character;
    engine::SceneObject* hand;
    engine::SceneObject* post;
  };
  HandInPost HandInPostAt(const Vec3& at) {
    engine::SceneObject* character = Object("Character", at);
    Body(character, true);
    engine::SceneObject* hand = Object("Hand", at, &character->GetTransform());
    Box(hand, Vec3(0.2f), true);
    engine::SceneObject* post = Object("Post", at);
    Box(post, Vec3(0.5f));
    return {character, hand, post};
  }

  engine::SceneObject* volume = nullptr;
  engine::SceneObject* mover = nullptr;
  EventLog* volumeLog = nullptr;
  EventLog* moverLog = nullptr;
};

TEST_F(TriggerEvents, KinematicBoxEntersStaysAndLeaves) {
  // Boxes of size 1 overlap while their centres are less than 1 apart.
  const std::vector<std::pair<float, Events>> path = {
      {-2.0f, {}},
      {-0.9f, {"enter:Mover"}},
      {-0.5f, {"stay:Mover"}},
      {0.0f, {"stay:Mover"}},
      {0.9f, {"stay:Mover"}},
      {1.5f, {"leave:Mover"}},
      {3.0f, {}},
  };
  for (const auto& [x, expected] : path) {
    MoveTo(x);
    Step();
    EXPECT_EQ(volumeLog->Take(), expected) << "at x = " << x;
    Events mirrored;
    for (const std::string& e : expected) mirrored.push_back(e.substr(0, e.find(':')) + ":Volume");
    EXPECT_EQ(moverLog->Take(), mirrored) << "at x = " << x;
  }
}

TEST_F(TriggerEvents, StayIsReportedEveryStepOfAFrame) {
  MoveTo(0);
  Step();
  volumeLog->Take();
  engine.Step(3 * engine::kFixedStep);
  EXPECT_EQ(volumeLog->Take(), (Events{"stay:Mover", "stay:Mover", "stay:Mover"}));
}

// Hears only stays: the defaults it reaches for enter and leave must not cost it its stays.
struct StayCounter : engine::Component {
  int stays = 0;
  void OnTriggerStay(engine::Collider&) override { ++stays; }
};

TEST_F(TriggerEvents, AComponentIgnoringSomeEventsStillHearsTheOthers) {
  auto* counter = volume->AddComponent<StayCounter>();
  MoveTo(0);
  Step(3);  // enter, stay, stay
  MoveTo(3);
  Step();  // leave
  MoveTo(0);
  Step(2);  // enter, stay
  EXPECT_EQ(counter->stays, 3);
}

// Hears only enters: a pair it listens to is tested, but nobody hears that pair stay.
struct EnterCounter : engine::Component {
  int enters = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
};

TEST_F(TriggerEvents, StaysReachTheOneStayListenerWhereverItSits) {
  enum Where { OnTheBodysObject, OnTheTrigger, OnTheOtherSide };
  for (const Where where : {OnTheBodysObject, OnTheTrigger, OnTheOtherSide}) {
    SCOPED_TRACE(where);
    const auto [character, hand, post] = HandInPostAt(Vec3(10.0f * (where + 1), 5, 0));
    auto* enters = hand->AddComponent<EnterCounter>();
    auto* stays = (where == OnTheBodysObject ? character : where == OnTheTrigger ? hand : post)->AddComponent<StayCounter>();
    Step(4);
    EXPECT_EQ(enters->enters, 1);
    EXPECT_EQ(stays->stays, 3);
  }
}

TEST_F(TriggerEvents, DisablingAColliderEndsItsPairsSilently) {
  MoveTo(0);
  Step();
  volumeLog->Take();
  moverLog->Take();
  mover->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(volumeLog->Take().empty());
  EXPECT_TRUE(moverLog->Take().empty());
  mover->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Mover"});
}

TEST_F(TriggerEvents, DeactivatingOrDestroyingAnObjectEndsItsPairsSilently) {
  MoveTo(0);
  Step();
  volumeLog->Take();
  mover->SetActive(false);
  Step();
  EXPECT_TRUE(volumeLog->Take().empty());
  mover->SetActive(true);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Mover"});

  engine.GetScene().Destroy(mover);
  Step(3);  // the object is gone after the first frame; no leave hands it out
  EXPECT_TRUE(volumeLog->Take().empty());
}

TEST_F(TriggerEvents, AHandlerDisablingTheOtherColliderStopsItsRemainingEvents) {
  // The volume's first handler turns the mover's collider off: nothing more reaches either side.
  struct Disabler : engine::Component {
    void OnTriggerEnter(engine::Collider& other) override { other.SetEnabled(false); }
  };
  volume->AddComponent<Disabler>();
  MoveTo(0);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Mover"});  // heard before the disabler ran
  EXPECT_TRUE(moverLog->Take().empty());
  Step();
  EXPECT_TRUE(volumeLog->Take().empty());
}

TEST_F(TriggerEvents, AStaticTriggerMovedByItsTransformFindsTheBox) {
  MoveTo(3);
  Step();
  volume->GetTransform().SetPosition(Vec3(3, 0.5f, 0));
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Mover"});
}

TEST_F(TriggerEvents, PairsNeedARigidBody) {
  // Two static colliders, one a trigger, hear nothing of each other.
  engine::SceneObject* wallPiece = Object("Static", Vec3(0.2f, 0, 0));
  Box(wallPiece, Vec3(1));
  auto* staticLog = wallPiece->AddComponent<EventLog>();
  Step();
  EXPECT_TRUE(staticLog->Take().empty());
  EXPECT_TRUE(volumeLog->Take().empty());
}

TEST_F(TriggerEvents, TwoTriggersMeetWhenOneHasABody) {
  mover->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  MoveTo(0.5f);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Mover"});
  EXPECT_EQ(moverLog->Take(), Events{"enter:Volume"});
}

TEST_F(TriggerEvents, TriggersOnBodiesFarApartEachFindOnlyWhatTheyTouch) {
  // Triggers on bodies share one broad-phase lookup around all of them; each keeps to its own box.
  mover->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  MoveTo(-10);
  engine::SceneObject* far = Object("Far", Vec3(10, 0, 0));
  Box(far, Vec3(1), true);
  Body(far, true);
  auto* farLog = far->AddComponent<EventLog>();
  for (const float x : {-10.5f, 0.0f, 10.5f}) Box(Object("Post" + std::to_string(static_cast<int>(x)), Vec3(x, 0, 0)), Vec3(0.5f));
  Step();
  EXPECT_EQ(moverLog->Take(), Events{"enter:Post-10"});
  EXPECT_EQ(farLog->Take(), Events{"enter:Post10"});
  far->GetTransform().SetPosition(Vec3(-10, 0, 0));
  Step();
  EXPECT_EQ(farLog->Take(), (Events{"enter:Mover", "enter:Post-10", "leave:Post10"}));
}

TEST_F(TriggerEvents, ATriggerWithoutABodyMovedOntoATriggerOnABodyMeetsIt) {
  // The body-less trigger is made after the mover and moves far from where it was registered.
  mover->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  MoveTo(20);
  engine::SceneObject* late = Object("Late");
  Box(late, Vec3(1), true);
  auto* lateLog = late->AddComponent<EventLog>();
  Step();
  late->GetTransform().SetPosition(Vec3(20.5f, 0, 0));
  Step();
  EXPECT_EQ(lateLog->Take(), Events{"enter:Mover"});
  EXPECT_EQ(moverLog->Take(), Events{"enter:Late"});
  late->GetTransform().SetPosition(Vec3(0, 0, 0));
  Step();
  EXPECT_EQ(moverLog->Take(), Events{"leave:Late"});
}

TEST_F(TriggerEvents, ATriggerTurnedSolidLeavesAndAKinematicPairMakesNoCollision) {
  MoveTo(0);
  Step();
  volumeLog->Take();
  volume->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
  Step(2);
  // Solid against kinematic: not a trigger pair any more, and no dynamic body for a collision.
  EXPECT_EQ(volumeLog->Take(), Events{"leave:Mover"});
}

TEST_F(TriggerEvents, EventsFromAChildColliderReachTheBodysObject) {
  engine::SceneObject* character = Object("Character", Vec3(0, 5, 0));
  Body(character, true);
  auto* characterLog = character->AddComponent<EventLog>();
  engine::SceneObject* hand = Object("Hand", Vec3(0, 5, 0), &character->GetTransform());
  auto* handBox = Box(hand, Vec3(0.2f), true);
  auto* handLog = hand->AddComponent<EventLog>();
  EXPECT_EQ(handBox->GetAttachedRigidbody(), character->GetComponent<engine::Rigidbody>());

  engine::SceneObject* post = Object("Post", Vec3(0, 5, 0));  // static, solid
  Box(post, Vec3(0.5f));
  auto* postLog = post->AddComponent<EventLog>();
  Step();
  EXPECT_EQ(handLog->Take(), Events{"enter:Post"});
  EXPECT_EQ(characterLog->Take(), Events{"enter:Post"});
  EXPECT_EQ(postLog->Take(), Events{"enter:Hand"});
}

TEST_F(TriggerEvents, OneListenerOnEitherSideOrOnTheBodysObjectIsEnoughToFindThePair) {
  // Pairs that nothing would hear are not tested: each place a listener may sit must count. Each
  // case stands apart from the others.
  enum Where { OnTheBodysObject, OnTheTrigger, OnTheOtherSide };
  for (const Where where : {OnTheBodysObject, OnTheTrigger, OnTheOtherSide}) {
    SCOPED_TRACE(where);
    const auto [character, hand, post] = HandInPostAt(Vec3(10.0f * (where + 1), 5, 0));
    engine::SceneObject* listener = where == OnTheBodysObject ? character : where == OnTheTrigger ? hand : post;
    auto* log = listener->AddComponent<EventLog>();
    Step();
    EXPECT_EQ(log->Take(), Events{where == OnTheOtherSide ? "enter:Hand" : "enter:Post"});
  }
}

TEST_F(TriggerEvents, APairNobodyHearsIsNotKeptSoALateListenerHearsItEnter) {
  engine::SceneObject* hand = Object("Hand", Vec3(0, 5, 0));
  Box(hand, Vec3(0.2f), true);
  Body(hand, true);
  engine::SceneObject* post = Object("Post", Vec3(0, 5, 0));
  Box(post, Vec3(0.5f));
  Step(2);
  auto* log = post->AddComponent<EventLog>();
  Step(2);
  EXPECT_EQ(log->Take(), (Events{"enter:Hand", "stay:Hand"}));
}

TEST_F(TriggerEvents, AColliderParentedUnderABodyPairsFromTheNextStep) {
  engine::SceneObject* loose = Object("Loose");
  Box(loose, Vec3(0.5f));
  Step(2);  // static against a static trigger: no pair
  EXPECT_TRUE(volumeLog->Take().empty());
  loose->GetTransform().SetParent(&mover->GetTransform());  // stays at the origin, now on the body
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Loose"});
  loose->GetTransform().SetParent(nullptr);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"leave:Loose"});
}

TEST_F(TriggerEvents, CollidersOfOneBodyIgnoreEachOther) {
  engine::SceneObject* character = Object("Character", Vec3(0, 5, 0));
  Body(character, true);
  Box(character, Vec3(1));
  engine::SceneObject* sensor = Object("Sensor", Vec3(0, 5, 0), &character->GetTransform());
  Box(sensor, Vec3(0.5f), true);
  auto* sensorLog = sensor->AddComponent<EventLog>();
  Step();
  EXPECT_TRUE(sensorLog->Take().empty());
}

TEST_F(TriggerEvents, EventsWaitForTheFirstFrameAsThePerStepHandlersDo) {
  // Added to a volume the mover already overlaps: its first frame comes before its first event.
  struct Late : EventLog {
    void OnFirstFrame() override { events.push_back("first frame"); }
    void OnPhysicsStep() override { events.push_back("step"); }
  };
  MoveTo(0);
  Step();
  auto* late = volume->AddComponent<Late>();
  Step();
  EXPECT_EQ(late->Take(), (Events{"first frame", "step", "stay:Mover"}));
}

TEST_F(TriggerEvents, UnloadingTheSceneFromATriggerHandlerFreesNothingUnderTheDelivery) {
  struct Unloader : engine::Component {
    std::size_t* objectsFreed = nullptr;
    void OnTriggerEnter(engine::Collider& /*other*/) override {
      engine::Scene& scene = GetSceneObject().GetScene();
      const std::size_t before = scene.Objects().size();
      scene.Unload();
      *objectsFreed = before - scene.Objects().size();
    }
  };
  // Between the volume's log and a second one: the rest of the delivery walks on after the unload.
  std::size_t objectsFreed = 1;
  volume->AddComponent<Unloader>()->objectsFreed = &objectsFreed;
  volume->AddComponent<EventLog>();
  MoveTo(0);
  Step();
  EXPECT_EQ(objectsFreed, 0u) << "nothing is freed while the events are delivered";
  EXPECT_TRUE(engine.GetScene().Objects().empty()) << "all of it is freed at the frame's end";
}

TEST_F(TriggerEvents, ColliderBoundsFollowTheTransform) {
  auto* box = mover->GetComponent<engine::BoxCollider>();
  box->SetCenter(Vec3(0, 1, 0));
  box->SetSize(Vec3(2, 1, 1));
  mover->GetTransform().SetLocalScale(Vec3(2));
  mover->GetTransform().SetEulerAngles(Vec3(0, 90, 0));
  const engine::Bounds b = box->GetBounds();
  EXPECT_NEAR(b.center.x, -3.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
