// A scene the size of a level: templates nested ten deep, hundreds of clones placed under parents,
// half of them destroyed while their tweens run.
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/engine/engine.h"
#include "engine/core/scene_builder.h"
#include "engine/tween/tweens.h"

namespace {

namespace tw = engine::tweens;

// Stamps each handler with a global sequence number and starts a scale tween (inside a sequence)
// on activation.
struct Stamp : engine::Component {
  static inline int clock = 0;
  int cloned = -1, created = -1, activated = -1, deactivated = -1;
  engine::Vec3 positionAtCreate{0};
  engine::Transform* parentAtCreate = nullptr;
  // (this transform, its parent's) in the order of destruction; compared, never read.
  static inline std::vector<std::pair<const engine::Transform*, const engine::Transform*>> destroyOrder;
  void OnCloned() override { cloned = ++clock; }
  void OnCreate() override {
    created = ++clock;
    positionAtCreate = GetTransform().GetPosition();
    parentAtCreate = GetTransform().GetParent();
  }
  void OnActivate() override {
    activated = ++clock;
    tw::NewSequence().Append(tw::Scale(GetTransform(), 2.0f, 0.5f)).AppendInterval(0.1f);
  }
  void OnDeactivate() override { deactivated = ++clock; }
  void OnDestroy() override { destroyOrder.emplace_back(&GetTransform(), GetTransform().GetParent()); }
};

constexpr int kTemplates = 10;
constexpr int kClonesEach = 50;
constexpr int kHolders = 100;

TEST(SceneStress, NestedTemplatesClonedUnderParentsAndHalfDestroyedMidTween) {
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();

  // 100 live objects to clone under, each placed and turned.
  std::vector<engine::SceneObject*> holders;
  for (int i = 0; i < kHolders; ++i)
    holders.push_back(engine::Build(scene, "Holder " + std::to_string(i))
                          .LocalPosition({static_cast<float>(i), 0, 5})
                          .LocalEulerAngles({0, static_cast<float>(i * 7), 0})
                          .Object());

  // Template i: a root, a part one unit above it, and a clone of template i - 1 made inside it.
  std::vector<engine::SceneObject*> templates;
  std::vector<int> sizes;  // objects per hierarchy
  for (int i = 0; i < kTemplates; ++i) {
    engine::ObjectBuilder root = engine::BuildTemplate(scene, "T" + std::to_string(i));
    root.With<Stamp>();
    engine::Build(scene, "Part").Parent(root.Object()).LocalPosition({0, 1, 0}).With<Stamp>();
    int size = 2;
    if (i > 0) {
      engine::SceneObject* inner = scene.Instantiate(*templates.back(), &root.GetTransform());
      inner->GetTransform().SetLocalPosition({0, 0, 1});
      EXPECT_TRUE(inner->IsTemplate());
      size += sizes.back();
    }
    templates.push_back(root.Object());
    sizes.push_back(size);
  }
  ASSERT_TRUE(scene.FindAllOfType<Stamp>().empty()) << "nothing in a template is found";

  struct Placed {
    engine::Ref<engine::SceneObject> object;
    engine::Vec3 position;
    bool destroy;
  };
  std::vector<Placed> placed;
  std::size_t liveStamps = 0;
  for (int i = 0; i < kTemplates; ++i) {
    for (int k = 0; k < kClonesEach; ++k) {
      engine::SceneObject* parent = holders[static_cast<std::size_t>((i * kClonesEach + k) % kHolders)];
      const engine::Vec3 position(static_cast<float>(k), static_cast<float>(i), -3.0f);
      const engine::Quat rotation = engine::EulerToQuat({0, static_cast<float>(k), 0});
      engine::SceneObject* clone = scene.Instantiate(*templates[static_cast<std::size_t>(i)], position, rotation, &parent->GetTransform());
      placed.push_back({clone, position, k % 2 == 1});
      liveStamps += static_cast<std::size_t>(sizes[static_cast<std::size_t>(i)]);
    }
  }
  ASSERT_EQ(scene.FindAllOfType<Stamp>().size(), liveStamps);

  // Order and pose: every copy was cloned, then created, then activated; parents before children;
  // each saw its final pose and parent in its creation handler.
  for (const Placed& p : placed) {
    engine::SceneObject& root = *p.object;
    EXPECT_FALSE(root.IsTemplate());
    EXPECT_LT(glm::length(root.GetTransform().GetPosition() - p.position), 1e-3f);
    for (Stamp* s : root.GetComponentsInChildren<Stamp>()) {
      EXPECT_FALSE(s->GetSceneObject().IsTemplate());
      EXPECT_LT(s->cloned, s->created);
      EXPECT_LT(s->created, s->activated);
      EXPECT_LT(glm::length(s->positionAtCreate - s->GetTransform().GetPosition()), 1e-3f);
      EXPECT_EQ(s->parentAtCreate, s->GetTransform().GetParent());
      if (const Stamp* parentStamp = s->GetTransform().GetParent()->GetSceneObject().GetComponent<Stamp>()) {
        EXPECT_LT(parentStamp->created, s->created);
      }
    }
  }

  engine.RunFrames(10);  // the tweens are under way
  std::vector<engine::Ref<Stamp>> doomed;
  for (const Placed& p : placed) {
    if (!p.destroy) continue;
    for (Stamp* s : p.object->GetComponentsInChildren<Stamp>()) doomed.emplace_back(s);
    scene.Destroy(p.object.Get());
  }
  Stamp::destroyOrder.clear();
  engine.Step();
  ASSERT_EQ(Stamp::destroyOrder.size(), doomed.size());
  for (const auto& ref : doomed) EXPECT_FALSE(ref) << "destroyed at the end of the frame";
  // Children first: no object's destruction handler runs after its parent's.
  std::unordered_map<const engine::Transform*, std::size_t> at;
  for (std::size_t i = 0; i < Stamp::destroyOrder.size(); ++i) at[Stamp::destroyOrder[i].first] = i;
  for (std::size_t i = 0; i < Stamp::destroyOrder.size(); ++i)
    if (auto parent = at.find(Stamp::destroyOrder[i].second); parent != at.end()) {
      EXPECT_LT(i, parent->second);
    }
  engine.RunFrames(40);  // the destroyed ones' tweens would touch freed memory under ASan

  std::size_t survivors = 0;
  for (const Placed& p : placed) {
    if (p.destroy) {
      EXPECT_FALSE(p.object);
      continue;
    }
    ASSERT_TRUE(p.object);
    EXPECT_LT(glm::length(p.object->GetTransform().GetPosition() - p.position), 1e-3f);
    for (Stamp* s : p.object->GetComponentsInChildren<Stamp>()) {
      ++survivors;
      EXPECT_NEAR(s->GetTransform().GetLocalScale().x, 2.0f, 1e-4f);
      EXPECT_EQ(s->deactivated, -1);
    }
  }
  EXPECT_EQ(survivors + doomed.size(), liveStamps);
  EXPECT_EQ(scene.FindAllOfType<Stamp>().size(), survivors);
  for (const engine::SceneObject* t : templates) EXPECT_TRUE(t->IsTemplate());
}

}  // namespace
