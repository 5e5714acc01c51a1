/*
 * Checks what Scene::Instantiate makes of a hierarchy: components are copied, references into the
 * hierarchy are turned to the copy, and the copy is placed under its parent before its handlers
 * run. Templates stay outside the running scene, so their components get no handlers and searches
 * miss them; a clone, or a move out from under the template, is live. The test components record
 * what happens to them in counters, poses or a list of handler names, which the tests then read on
 * source and clone.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/ui/button.h"

namespace {

// A component wired like a designer's template: references inside and outside its hierarchy.
struct Wiring : engine::Component {
  engine::Ref<engine::SceneObject> child;
  engine::Ref<engine::Transform> childTransform;
  engine::Ref<Wiring> sibling;
  std::vector<engine::Ref<engine::SceneObject>> list;
  engine::Ref<engine::SceneObject> outside;
  int value = 0;
  // Copied like the other members: a source that has run its handler hands its count on to the
  // clone.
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
  // The two components refer to each other, so whichever is copied first refers to one that has no
  // copy yet. A reference can be turned only once the copy of its target is known.
  a->sibling = b;
  // One entry points inside the hierarchy and one outside, so list elements have to be handled one
  // by one.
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
  // This overload takes the local position as it stands: (1, 0, 0) under a parent at (10, 0, 0) is
  // (11, 0, 0) in the world.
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
  // The clone takes over the inactive flag, so its creation handler waits for the first
  // SetActive(true).
  root->SetActive(false);
  auto* clone = scene.Instantiate(*root);
  EXPECT_EQ(clone->GetComponent<Wiring>()->created, 0);
  clone->SetActive(true);
  EXPECT_EQ(clone->GetComponent<Wiring>()->created, 1);
}

// Like a wall's entry swing: the creation handler reads the pose it was placed at, the activation
// handler sets its own rotation.
struct Swing : engine::Component {
  engine::Vec3 positionAtCreate{0};
  engine::Transform* parentAtCreate = nullptr;
  void OnCreate() override {
    positionAtCreate = GetTransform().GetPosition();
    parentAtCreate = GetTransform().GetParent();
  }
  void OnActivate() override { GetTransform().SetEulerAngles({90, 0, 0}); }
};

TEST_F(CloneTest, TheCloneIsPlacedAndParentedBeforeItsHandlersRun) {
  auto* parent = scene.CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  auto* source = scene.CreateTemplate("wall");
  source->AddComponent<Swing>();
  // The position is a world one: under a parent at x = 10 it becomes -10 locally, and the creation
  // handler still reads (0, 0, 5). The 30 degrees about y are then replaced by OnActivate.
  auto* clone = scene.Instantiate(*source, {0, 0, 5}, engine::EulerToQuat({0, 30, 0}), &parent->GetTransform());
  auto* swing = clone->GetComponent<Swing>();
  EXPECT_EQ(swing->positionAtCreate, engine::Vec3(0, 0, 5));
  EXPECT_EQ(swing->parentAtCreate, &parent->GetTransform());
  EXPECT_NEAR(clone->GetTransform().GetEulerAngles().x, 90, 1e-3) << "what the handler set is kept";
  EXPECT_NEAR(glm::length(clone->GetTransform().GetPosition() - engine::Vec3(0, 0, 5)), 0, 1e-5);
}

TEST_F(CloneTest, MembershipFollowsTheRootOfTheHierarchy) {
  auto* outer = scene.CreateTemplate("outer");
  auto* inner = scene.CreateTemplate("inner");
  inner->AddComponent<Wiring>()->value = 2;
  // Made live, then moved under a template: it leaves the running scene.
  auto* part = scene.CreateObject("part");
  part->AddComponent<Wiring>()->value = 1;
  ASSERT_EQ(scene.FindFirstOfType<Wiring>(), part->GetComponent<Wiring>());
  part->GetTransform().SetParent(&outer->GetTransform(), false);
  EXPECT_TRUE(part->IsTemplate());
  EXPECT_EQ(scene.FindFirstOfType<Wiring>(), nullptr);
  // Without the reset the clone would start at 1 and end at 2, and the sum of creations below
  // would be 3, not 2.
  part->GetComponent<Wiring>()->created = 0;  // counted while it ran live
  // Templates nest.
  inner->GetTransform().SetParent(&outer->GetTransform(), false);
  EXPECT_TRUE(inner->IsTemplate());

  auto* clone = scene.Instantiate(*outer, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
  EXPECT_FALSE(clone->IsTemplate());
  ASSERT_EQ(clone->GetTransform().GetChildCount(), 2u);
  // Only the clones of part and inner are live. Their order is not relied on, so the values are
  // summed: 1 + 2 = 3, with one creation each.
  const auto found = scene.FindAllOfType<Wiring>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->value + found[1]->value, 3);
  EXPECT_EQ(found[0]->created + found[1]->created, 2);
  auto* innerClone = scene.Instantiate(*inner);
  EXPECT_FALSE(innerClone->IsTemplate());
  EXPECT_EQ(innerClone->GetComponent<Wiring>()->created, 1) << "a nested template is instantiated alone too";

  // Instantiated under a template, a clone is part of it; parented out, it joins the scene.
  auto* nested = scene.Instantiate(*inner, &outer->GetTransform());
  EXPECT_TRUE(nested->IsTemplate());
  EXPECT_EQ(nested->GetComponent<Wiring>()->created, 0);
  // Leaving the template is what makes the clone live, so its creation handler runs here and not
  // in Instantiate.
  nested->GetTransform().SetParent(nullptr);
  EXPECT_FALSE(nested->IsTemplate());
  EXPECT_EQ(nested->GetComponent<Wiring>()->created, 1);
}

struct Unclonable : engine::Component {
  // A unique_ptr member leaves the struct without a usable copy constructor.
  std::unique_ptr<int> owned;
};
// True when the call to AddComponent is valid for T. The refusal must be part of its declaration:
// an error inside its body would stop the build instead of making this false.
template <class T>
concept Addable = requires(engine::SceneObject& o) { o.AddComponent<T>(); };
// Shows that the concept can hold; otherwise the refusal below would prove nothing.
static_assert(Addable<Wiring>);
static_assert(!Addable<Unclonable>, "a component without a copy constructor is refused at compile time");

// Shares a buffer on copy, as a shared_ptr member would, and re-creates it once cloned.
struct OwnBuffer : engine::Component {
  std::shared_ptr<std::vector<int>> buffer = std::make_shared<std::vector<int>>();
  bool placedWhenCloned = false;
  // Empty in the template, which gets no handlers, so the clone's list holds only its own calls,
  // in order.
  std::vector<std::string> handlers;
  void OnCloned() override {
    // Until this line the clone and its source share one vector; the new one starts with the same
    // contents.
    buffer = std::make_shared<std::vector<int>>(*buffer);
    placedWhenCloned = GetTransform().GetParent() != nullptr;
    handlers.push_back("Cloned");
  }
  void OnCreate() override { handlers.push_back("Create"); }
};

TEST_F(CloneTest, TheHookAfterCloningRunsFirstOnTheWiredCopy) {
  auto* parent = scene.CreateObject("parent");
  auto* source = scene.CreateTemplate("t");
  auto* own = source->AddComponent<OwnBuffer>();
  own->buffer->push_back(1);
  auto* copy = scene.Instantiate(*source, &parent->GetTransform())->GetComponent<OwnBuffer>();
  EXPECT_NE(copy->buffer, own->buffer);
  EXPECT_EQ(*copy->buffer, std::vector<int>{1});
  EXPECT_TRUE(copy->placedWhenCloned);
  EXPECT_EQ(copy->handlers, (std::vector<std::string>{"Cloned", "Create"}));
}

TEST_F(CloneTest, AClonedButtonsHandlersCallTheClonesComponents) {
  auto* source = scene.CreateTemplate("PlayButton");
  auto* button = source->AddComponent<engine::ui::Button>();
  auto* label = scene.CreateObject("Label", &source->GetTransform())->AddComponent<Wiring>();
  // The target is a Ref, so cloning can turn it to the clone's label; a raw pointer would stay on
  // the template's. The counter is held by value, so each copy of the handler has its own.
  button->onClick.AddListener([target = engine::Ref<Wiring>(label), clicks = 0]() mutable {
    if (target) target->value = ++clicks;
  });
  auto* first = scene.Instantiate(*source);
  auto* second = scene.Instantiate(*source);
  first->GetComponent<engine::ui::Button>()->onClick.Invoke();
  first->GetComponent<engine::ui::Button>()->onClick.Invoke();
  second->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(first->GetComponentInChildren<Wiring>()->value, 2);
  EXPECT_EQ(second->GetComponentInChildren<Wiring>()->value, 1) << "each clone counts its own clicks";
  EXPECT_EQ(label->value, 0) << "the template's label is untouched";
}

}  // namespace
