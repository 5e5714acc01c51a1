// Trigger overlaps are a yes/no test with short cuts for spheres, capsules and boxes: each pair of
// shapes must still start touching where their surfaces meet, from either side of the pair.
#include <functional>

#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

using Shape = std::function<void(engine::SceneObject*)>;

Shape Sphere(float radius) {
  return [radius](engine::SceneObject* o) { o->AddComponent<engine::SphereCollider>()->SetRadius(radius); };
}

Shape Capsule(float radius, float height, engine::CapsuleCollider::Direction direction) {
  return [=](engine::SceneObject* o) {
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(direction);
  };
}

Shape Cube(float size) {
  return [size](engine::SceneObject* o) { o->AddComponent<engine::BoxCollider>()->SetSize(Vec3(size)); };
}

struct Case {
  const char* name;
  Shape trigger;  // a static trigger at the origin
  Shape mover;    // on a kinematic body, placed at `at`
  Vec3 at;
  bool touching;
};

class TriggerShapes : public PhysicsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TriggerShapes, TouchWhereTheSurfacesMeet) {
  const Case& c = GetParam();
  // Both ways round: the trigger on the static object, then on the moving one.
  for (const bool triggerMoves : {false, true}) {
    engine::SceneObject* still = Object(triggerMoves ? "StillB" : "StillA");
    engine::SceneObject* mover = Object(triggerMoves ? "MoverB" : "MoverA", c.at);
    (triggerMoves ? c.mover : c.trigger)(still);
    (triggerMoves ? c.trigger : c.mover)(mover);
    for (auto* collider : still->GetComponents<engine::Collider>()) collider->SetIsTrigger(!triggerMoves);
    for (auto* collider : mover->GetComponents<engine::Collider>()) collider->SetIsTrigger(triggerMoves);
    Body(mover, true);
    auto* log = still->AddComponent<EventLog>();
    Step();
    EXPECT_EQ(!log->Take().empty(), c.touching) << (triggerMoves ? "trigger moving" : "trigger still");
    still->SetActive(false);
    mover->SetActive(false);
  }
}

using Dir = engine::CapsuleCollider::Direction;

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerShapes,
    ::testing::Values(
        Case{"SpheresJustTouching", Sphere(0.5f), Sphere(0.5f), Vec3(0.99f, 0, 0), true},
        Case{"SpheresJustApart", Sphere(0.5f), Sphere(0.5f), Vec3(1.01f, 0, 0), false},
        // The capsule's segment runs from y = -0.75 to 0.75.
        Case{"SphereBesideTheCapsuleSide", Capsule(0.25f, 2, Dir::Y), Sphere(0.25f), Vec3(0.49f, 0.5f, 0), true},
        Case{"SphereJustOffTheCapsuleSide", Capsule(0.25f, 2, Dir::Y), Sphere(0.25f), Vec3(0.51f, 0.5f, 0), false},
        Case{"SphereOverTheCapsuleEnd", Capsule(0.25f, 2, Dir::Y), Sphere(0.25f), Vec3(0, 1.24f, 0), true},
        Case{"SphereJustAboveTheCapsuleEnd", Capsule(0.25f, 2, Dir::Y), Sphere(0.25f), Vec3(0, 1.26f, 0), false},
        Case{"CrossedCapsules", Capsule(0.1f, 2, Dir::X), Capsule(0.1f, 2, Dir::Z), Vec3(0.5f, 0.19f, 0.5f), true},
        Case{"CrossedCapsulesApart", Capsule(0.1f, 2, Dir::X), Capsule(0.1f, 2, Dir::Z), Vec3(0.5f, 0.21f, 0.5f), false},
        Case{"CapsuleInsideACube", Capsule(0.1f, 0.6f, Dir::Y), Cube(1), Vec3(0.1f, 0, 0), true},
        Case{"CapsuleThroughACubeFace", Capsule(0.1f, 0.6f, Dir::X), Cube(1), Vec3(0.75f, 0, 0), true},
        Case{"CapsuleGrazingACubeFace", Capsule(0.1f, 0.6f, Dir::Y), Cube(1), Vec3(0.58f, 0, 0), true},
        Case{"CapsuleOffACubeFace", Capsule(0.1f, 0.6f, Dir::Y), Cube(1), Vec3(0.65f, 0, 0), false},
        // Within the radius of each face's plane, but only the first is within it of the corner.
        Case{"SphereAtACubeCorner", Cube(1), Sphere(0.25f), Vec3(0.6f), true},
        Case{"SphereOffACubeCorner", Cube(1), Sphere(0.25f), Vec3(0.68f), false},
        Case{"CubesOverlappingAtAnEdge", Cube(1), Cube(1), Vec3(0.9f, 0.9f, 0), true},
        Case{"CubesApartDiagonally", Cube(1), Cube(1), Vec3(1.05f, 1.05f, 0), false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
