/*
 * Checks poses, scale and active state in a scene's parent hierarchy, and the angle conversions
 * they rest on. The fixture gives each test a new engine and works in its scene. Most tests
 * compare with poses worked out by hand, while the grandchild test recomputes the expected pose
 * from local values after each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/engine/engine.h"

namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

class TransformTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Refers into engine, which must stay declared above it because members are built in declaration
  // order.
  engine::Scene& scene = engine.GetScene();
};

TEST_F(TransformTest, EulerAnglesComposeZThenXThenY) {
  // z first turns +x into +y; x then turns +y into +z; y then turns +z into +x.
  const engine::Quat q = engine::EulerToQuat({90, 90, 90});
  ExpectNear(q * engine::Vec3(1, 0, 0), {1, 0, 0});
  ExpectNear(engine::EulerToQuat({0, 90, 0}) * engine::Vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(engine::EulerToQuat({0, 0, 90}) * engine::Vec3(1, 0, 0), {0, 1, 0});
}

TEST_F(TransformTest, EulerRoundTrip) {
  for (const engine::Vec3 e : {engine::Vec3(10, 20, 30), engine::Vec3(350, 5, 180), engine::Vec3(0, 270, 45), engine::Vec3(80, 0, 0)}) {
    const engine::Vec3 back = engine::QuatToEuler(engine::EulerToQuat(e));
    const engine::Quat a = engine::EulerToQuat(e), b = engine::EulerToQuat(back);
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    // Comparing rotations also accepts a different angle triple for the same turn.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST_F(TransformTest, WorldPoseThroughParents) {
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->GetTransform());
  parent->GetTransform().SetPosition({1, 0, 0});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  child->GetTransform().SetLocalPosition({0, 0, 1});
  // Scale, then rotate, then move: (0,0,1) doubles to (0,0,2), the quarter turn about y makes it
  // (2,0,0), and the parent's position adds 1 to x.
  ExpectNear(child->GetTransform().GetPosition(), {3, 0, 0});
  ExpectNear(child->GetTransform().GetLossyScale(), {2, 2, 2});
  child->GetTransform().SetPosition({1, 5, 0});
  // The inverse path: taking away the parent's position gives (0,5,0), the turn about y leaves
  // that alone, and halving gives 2.5.
  ExpectNear(child->GetTransform().GetLocalPosition(), {0, 2.5f, 0});
  ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  a->GetTransform().SetPosition({5, 0, 0});
  b->GetTransform().SetPosition({0, 3, 0});
  b->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectNear(b->GetTransform().GetPosition(), {0, 3, 0});
  // With true the world pose stays and the local one makes up for the parent: 0 - 5 = -5 on x.
  ExpectNear(b->GetTransform().GetLocalPosition(), {-5, 3, 0});
  b->GetTransform().SetParent(nullptr, true);
  // Detaching with true left b at local (0,3,0). With false that local pose is kept, so the world
  // position shifts by the parent's 5.
  b->GetTransform().SetParent(&a->GetTransform(), false);
  ExpectNear(b->GetTransform().GetLocalPosition(), {0, 3, 0});
  ExpectNear(b->GetTransform().GetPosition(), {5, 3, 0});
  EXPECT_EQ(a->GetTransform().Find("b"), &b->GetTransform());
  a->GetTransform().SetParent(&b->GetTransform());
  EXPECT_EQ(a->GetTransform().GetParent(), nullptr) << "a cycle is refused";
}

// The world pose and the active state are kept between changes: every kind of change to an
// ancestor must reach a grandchild that was read before it.
TEST_F(TransformTest, AGrandchildFollowsEveryChangeAboveIt) {
  auto* root = scene.CreateObject("root");
  auto* middle = scene.CreateObject("middle", &root->GetTransform());
  auto* leaf = scene.CreateObject("leaf", &middle->GetTransform());
  auto* other = scene.CreateObject("other");
  other->GetTransform().SetPosition({0, 10, 0});
  leaf->GetTransform().SetLocalPosition({0, 0, 1});
  engine::Transform& r = root->GetTransform();
  engine::Transform& m = middle->GetTransform();
  // Each entry runs on the hierarchy left by the ones before it, so their order is part of the
  // test.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root local position", [&] { r.SetLocalPosition({1, 0, 0}); }},
      {"root rotation", [&] { r.SetRotation(engine::EulerToQuat({0, 90, 0})); }},
      {"root scale", [&] { r.SetLocalScale({2, 2, 2}); }},
      {"middle rotated", [&] { m.Rotate({0, 0, 90}); }},
      {"middle euler", [&] { m.SetLocalEulerAngles({0, 180, 0}); }},
      {"middle scaled", [&] { m.SetLocalScale({1, 3, 1}); }},
      // A pose set again to the values it holds (a held animation frame) moves nothing, and must
      // not hide a move above it.
      {"root moved, middle held", [&] {
         r.SetLocalPosition({3, 0, 0});
         m.SetLocalPosition(m.GetLocalPosition());
         m.SetLocalRotation(m.GetLocalRotation());
         m.SetLocalScale(m.GetLocalScale());
       }},
      {"middle held, then turned", [&] {
         // Doubling scales all four components, so this quaternion is not of unit length; the turn
         // set right after it must still reach the leaf.
         m.SetLocalRotation(m.GetLocalRotation() * 2.0f);
         m.SetLocalRotation(engine::EulerToQuat({0, 45, 0}));
       }},
      {"middle moved to other", [&] { m.SetParent(&other->GetTransform(), false); }},
      {"other moved", [&] { other->GetTransform().SetPosition({0, 20, 0}); }},
      {"middle detached", [&] { m.SetParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    // Position, rotation and scale are kept apart: each read before the change must be renewed.
    leaf->GetTransform().GetPosition();
    leaf->GetTransform().GetRotation();
    leaf->GetTransform().GetLossyScale();
    change();
    engine::Mat4 expected(1);
    engine::Vec3 scale(1);
    // Walks from the leaf up to the root, putting each ancestor's translate * rotate * scale on
    // the left, so the leaf's own matrix applies first.
    for (const engine::Transform* t = &leaf->GetTransform(); t; t = t->GetParent()) {
      expected = glm::translate(engine::Mat4(1), t->GetLocalPosition()) * glm::mat4_cast(t->GetLocalRotation()) *
                 glm::scale(engine::Mat4(1), t->GetLocalScale()) * expected;
      scale *= t->GetLocalScale();
    }
    SCOPED_TRACE(what);
    // Column 3 holds the translation and column 2 the image of +z, which scale may stretch, hence
    // the normalize below.
    ExpectNear(leaf->GetTransform().GetPosition(), engine::Vec3(expected[3]));
    ExpectNear(leaf->GetTransform().Forward(), glm::normalize(engine::Vec3(expected[2])));
    ExpectNear(leaf->GetTransform().GetLossyScale(), scale);
  }

  // The last change left middle without a parent, so root's state has no say yet.
  EXPECT_TRUE(leaf->IsActiveInHierarchy());
  middle->GetTransform().SetParent(&root->GetTransform(), false);
  root->SetActive(false);
  EXPECT_FALSE(leaf->IsActiveInHierarchy());
  middle->GetTransform().SetParent(&other->GetTransform(), false);
  EXPECT_TRUE(leaf->IsActiveInHierarchy());
  middle->GetTransform().SetParent(&scene.CreateTemplate("template")->GetTransform(), false);
  EXPECT_FALSE(leaf->IsActiveInHierarchy()) << "template parts are not active";
}

}  // namespace
