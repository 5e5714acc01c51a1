#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// A component wired like a designer's template: references inside and outside its hierarchy.
struct Wiring : engine::Component {
  engine::Ref<engine::SceneObject> child;
  engine::Ref<engine::Transform> childTransform;
  engine::Ref<Wiring> sibling;
  std::vector<engine::Ref<engine::SceneObject>> list;
  engine::Ref<engine::SceneObject> outside;
  int value = 0;
  int created = 0;
  void OnCreate() override { ++created; }
};

class CloneTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
};

TEST_F(CloneTest, ReferencesIntoTheHierarchyPointIntoTheCopy) {
  auto* outside = scene.CreateObject("outside");
  auto* root = scene.CreateTemplate("Wall");
  auto* child = scene.CreateObject("Face", &root->GetTransform());
  child->GetTransform().SetLocalPosition({1, 2, 3});
  auto* a = root->AddComponent<Wiring>();
  auto* b = child->AddComponent<Wiring>();
  a->child = child;
  a->childTransform = &child->GetTransform();
  a->sibling = b;
  a->list = {child, outside};
  a->outside = outside;
  a->value = 7;
  b->sibling = a;
  EXPECT_EQ(a->created, 0) << "template components get no handlers";
  EXPECT_EQ(scene.FindFirstOfType<Wiring>(), nullptr) << "templates are outside the running scene";

  auto* clone = scene.Instantiate(*root);
  EXPECT_EQ(clone->GetName(), "Wall(Clone)");
  ASSERT_EQ(clone->GetTransform().GetChildCount(), 1u);
  auto* cloneChild = &clone->GetTransform().GetChild(0)->GetSceneObject();
  EXPECT_EQ(cloneChild->GetName(), "Face");
  EXPECT_EQ(cloneChild->GetTransform().GetLocalPosition(), engine::Vec3(1, 2, 3));
  auto* ca = clone->GetComponent<Wiring>();
  auto* cb = cloneChild->GetComponent<Wiring>();
  ASSERT_TRUE(ca && cb);
  EXPECT_EQ(ca->child.Get(), cloneChild);
  EXPECT_EQ(ca->childTransform.Get(), &cloneChild->GetTransform());
  EXPECT_EQ(ca->sibling.Get(), cb);
  EXPECT_EQ(cb->sibling.Get(), ca) << "a reference to a component copied later still resolves";
  EXPECT_EQ(ca->list[0].Get(), cloneChild);
  EXPECT_EQ(ca->list[1].Get(), outside) << "references outside the hierarchy are kept";
  EXPECT_EQ(ca->outside.Get(), outside);
  EXPECT_EQ(ca->value, 7);
  EXPECT_EQ(ca->created, 1);
  EXPECT_EQ(a->child.Get(), child) << "the source is untouched";
}

TEST_F(CloneTest, CloningALiveObjectUnderAParent) {
  auto* parent = scene.CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  auto* source = scene.CreateObject("coin");
  source->GetTransform().SetLocalPosition({1, 0, 0});
  source->AddComponent<Wiring>()->value = 3;
  auto* clone = scene.Instantiate(*source, &parent->GetTransform());
  EXPECT_EQ(clone->GetTransform().GetParent(), &parent->GetTransform());
  EXPECT_EQ(clone->GetTransform().GetPosition(), engine::Vec3(11, 0, 0)) << "the local pose is kept under the parent";
  EXPECT_EQ(clone->GetComponent<Wiring>()->value, 3);
  auto* placed = scene.Instantiate(*source, {0, 5, 0}, engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(placed->GetTransform().GetPosition(), engine::Vec3(0, 5, 0));
}

TEST_F(CloneTest, InactiveClonesWaitForActivation) {
  auto* root = scene.CreateTemplate("t");
  root->AddComponent<Wiring>();
  root->SetActive(false);
  auto* clone = scene.Instantiate(*root);
  EXPECT_EQ(clone->GetComponent<Wiring>()->created, 0);
  clone->SetActive(true);
  EXPECT_EQ(clone->GetComponent<Wiring>()->created, 1);
}

}  // namespace
