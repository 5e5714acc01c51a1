// A trigger at rest among things at rest keeps its answers from step to step: these cases change one
// thing at a time under a trigger that stays put, and each change must show in the events.
#include "physics_fixture.h"

#include "engine/physics/mesh_collider.h"

namespace physics_test {
namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

class TriggerAtRest : public PhysicsTest {
 protected:
  // A static trigger volume of size 1 at the origin that never moves.
  void SetUp() override {
    volume = Object("Volume");
    volumeBox = Box(volume, Vec3(1), true);
    volumeLog = volume->AddComponent<EventLog>();
  }
  // A kinematic body with a box of size 1 on a child, so that the box can move while the body does not.
  engine::BoxCollider* BodyWithChildBox(const std::string& name, const Vec3& at) {
    engine::SceneObject* body = Object(name + "Body", at);
    Body(body, true);
    return Box(Object(name, at, &body->GetTransform()), Vec3(1));
  }

  engine::SceneObject* volume = nullptr;
  engine::BoxCollider* volumeBox = nullptr;
  EventLog* volumeLog = nullptr;
};

TEST_F(TriggerAtRest, StaysWhileNothingMovesAndHearsEachChangeOfTheOtherSide) {
  engine::BoxCollider* box = BodyWithChildBox("Box", Vec3(-3, 0, 0));
  engine::Transform& body = *box->GetTransform().GetParent();
  Step();
  EXPECT_TRUE(volumeLog->Take().empty());
  // Turned 45° and moved in at the volume's corner, then out along the diagonal to where the two
  // boxes' bounds still overlap but the boxes do not touch.
  body.SetRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)));
  body.SetPosition(Vec3(0.8f, 0.8f, 0));
  Step(3);
  EXPECT_EQ(volumeLog->Take(), (Events{"enter:Box", "stay:Box", "stay:Box"}));
  body.SetPosition(Vec3(1.1f, 1.1f, 0));
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"leave:Box"});
  body.SetPositionAndRotation(Vec3(0), engine::Quat(1, 0, 0, 0));
  Step(2);
  EXPECT_EQ(volumeLog->Take(), (Events{"enter:Box", "stay:Box"}));

  // The same on the body, which stays where it is; then the box shrinks off the corner where it stands.
  box->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)));
  box->GetTransform().SetLocalPosition(Vec3(0.8f, 0.8f, 0));
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"stay:Box"});
  box->GetTransform().SetLocalPosition(Vec3(1.1f, 1.1f, 0));
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"leave:Box"});
  box->GetTransform().SetLocalPosition(Vec3(0.8f, 0.8f, 0));
  Step(2);
  EXPECT_EQ(volumeLog->Take(), (Events{"enter:Box", "stay:Box"}));
  box->SetSize(Vec3(0.8f));
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"leave:Box"});
  box->SetSize(Vec3(1));
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Box"});
}

// A quad across the volume in the plane x = 0.4, or, dug, two strips of it at its top and bottom
// edges, which keep its bounds but touch the volume nowhere.
std::shared_ptr<engine::Mesh> Quad(bool dug) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const auto& [low, high] : dug ? std::vector<std::pair<float, float>>{{-1, -0.7f}, {0.7f, 1}} : std::vector<std::pair<float, float>>{{-1, 1}}) {
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {Vec3(0.4f, low, -1), Vec3(0.4f, high, -1), Vec3(0.4f, high, 1), Vec3(0.4f, low, 1)});
    mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

TEST_F(TriggerAtRest, HearsARefilledMeshOnABodyOrUnderATriggerOnABody) {
  for (const bool meshOnBody : {true, false}) {
    SCOPED_TRACE(meshOnBody ? "the mesh on a body" : "the trigger on a body");
    engine::SceneObject* wall = Object("Wall");
    auto* mesh = wall->AddComponent<engine::MeshCollider>();
    mesh->SetMesh(Quad(false));
    if (meshOnBody) Body(wall, true);
    else Body(volume, true);
    Step(2);
    EXPECT_EQ(volumeLog->Take(), (Events{"enter:Wall", "stay:Wall"}));
    mesh->SetMesh(Quad(true));
    Step();
    EXPECT_EQ(volumeLog->Take(), Events{"leave:Wall"});
    mesh->SetMesh(Quad(false));
    Step();
    EXPECT_EQ(volumeLog->Take(), Events{"enter:Wall"});

    if (auto* body = volume->GetComponent<engine::Rigidbody>()) engine.GetScene().Destroy(body);
    engine.GetScene().Destroy(wall);
    Step();
    volumeLog->Take();
  }
}

TEST_F(TriggerAtRest, ColliderRemovedAndAddedWhereItStoodEndsAndStartsItsPair) {
  // A body whose one box lies off the volume's corner, turned, its bounds over the volume; then a
  // second box joins it at its origin.
  engine::BoxCollider* corner = BodyWithChildBox("Corner", Vec3(0));
  corner->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)));
  corner->GetTransform().SetLocalPosition(Vec3(1.1f, 1.1f, 0));
  Step(2);
  EXPECT_TRUE(volumeLog->Take().empty());
  engine::SceneObject* joining = Object("Box", Vec3(0), corner->GetTransform().GetParent());
  joining->SetActive(false);  // shaped before it joins
  Box(joining, Vec3(1));
  joining->SetActive(true);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Box"});
  engine.GetScene().Destroy(&corner->GetTransform().GetParent()->GetSceneObject());
  Step();
  volumeLog->Take();

  engine::BoxCollider* box = BodyWithChildBox("Box", Vec3(0));
  Step(2);
  EXPECT_EQ(volumeLog->Take(), (Events{"enter:Box", "stay:Box"}));
  box->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(volumeLog->Take().empty());
  box->SetEnabled(true);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Box"});

  // The trigger itself leaves and comes back.
  volumeBox->SetEnabled(false);
  Step();
  EXPECT_TRUE(volumeLog->Take().empty());
  volumeBox->SetEnabled(true);
  Step();
  EXPECT_EQ(volumeLog->Take(), Events{"enter:Box"});

  // Destroyed, and replaced within the frame by another body at the same place, whose objects
  // may take the freed memory: the old pair ends silently, the new one enters.
  engine.GetScene().Destroy(&box->GetTransform().GetParent()->GetSceneObject());
  Step();
  EXPECT_TRUE(volumeLog->Take().empty());
  for (int round = 0; round < 3; ++round) {
    engine::SceneObject* body = &BodyWithChildBox("Box", Vec3(0))->GetTransform().GetParent()->GetSceneObject();
    Step(2);
    EXPECT_EQ(volumeLog->Take(), (Events{"enter:Box", "stay:Box"})) << "round " << round;
    engine.GetScene().Destroy(body);
  }
}

}  // namespace
}  // namespace physics_test
