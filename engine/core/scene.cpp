/*
 * Keeps the objects in one owning list and raw component pointers in side lists: one per frame
 * pass, one per type looked up and one for components awaiting their first frame. A component is
 * registered, created, activated, given its first frame and then walked by the passes it handles.
 * Destroy only marks and queues; FlushDestroyed tears down, unregisters and frees, and only while
 * no PhaseLock is held, which lets the passes walk raw pointers while handlers create and destroy.
 * During a load, creation and activation handlers are held back until EndLoad runs them.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// Lists a parent before its children, so walking the result backwards reaches children first;
// activation and teardown both rely on this order.
void CollectHierarchy(const SceneObject& root, std::vector<const SceneObject*>& out) {
  out.push_back(&root);
  for (const Transform* child : root.GetTransform().Children()) CollectHierarchy(child->GetSceneObject(), out);
}

void CollectHierarchy(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectHierarchy(child->GetSceneObject(), out);
}

}  // namespace

Scene::Scene(Runtime& runtime) : runtime_(runtime) {}

Scene::~Scene() {
  // Everything leaves: deactivation and destruction handlers run as on a normal destroy.
  for (auto& object : objects_)
    if (!object->GetTransform().GetParent() && !object->IsTemplate()) Destroy(object.get());
  // Frees the running scene's objects first; what is left for the loop below is the templates,
  // which Destroy refuses.
  FlushDestroyed();
  // Template parts that once ran live had their creation handler; they get their destruction one.
  for (auto& object : objects_)
    if (!object->GetTransform().GetParent()) DeactivateForDestroy(*object);
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* raw = objects_.back().get();
  if (parent) raw->GetTransform().SetParent(parent, false);
  return raw;
}

SceneObject* Scene::CreateTemplate(std::string name) {
  SceneObject* root = CreateObject(std::move(name));
  root->templateRoot_ = true;
  SceneObject::HierarchyChanged();
  return root;
}

SceneObject* Scene::Instantiate(const SceneObject& source, Transform* parent) { return Clone(source, parent, nullptr, nullptr); }

SceneObject* Scene::Instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Clone(source, parent, &position, &rotation);
}

// Copies in stages: reserve identities, copy objects and components, link parents, place the root,
// attach components, then run handlers. `position` and `rotation` are given together or both null.
SceneObject* Scene::Clone(const SceneObject& source, Transform* parent, const Vec3* position, const Quat* rotation) {
  std::vector<const SceneObject*> sources;
  CollectHierarchy(source, sources);

  // Every identity in the source hierarchy gets its clone's identity up front, so that references
  // between any two of them resolve whichever is copied first.
  detail::CloneMap map;
  auto reserve = [&map](const Object& o) { map.lives.emplace(o.Life().get(), std::make_shared<detail::Life>()); };
  for (const SceneObject* s : sources) {
    reserve(*s);
    reserve(s->GetTransform());
    for (const auto& c : s->components_) reserve(*c);
  }

  std::vector<SceneObject*> clones;
  std::vector<std::unique_ptr<Component>> pendingComponents;
  std::vector<SceneObject*> componentOwners;
  // The map is active only while the copy constructors run; left set, later copies of a Ref to the
  // source would be redirected to this clone.
  detail::SetActiveCloneMap(&map);
  for (const SceneObject* s : sources) {
    auto clone = std::make_unique<SceneObject>(*s);
    clone->scene_ = this;
    clones.push_back(clone.get());
    objects_.push_back(std::move(clone));
    for (const auto& c : s->components_) {
      // Held aside rather than attached, because the hierarchy is not linked yet.
      pendingComponents.emplace_back(c->cloner_(*c));
      componentOwners.push_back(clones.back());
    }
  }
  detail::SetActiveCloneMap(nullptr);

  // Wire the copied hierarchy, keeping the children's order.
  for (std::size_t i = 1; i < sources.size(); ++i) {
    const Transform* sourceParent = sources[i]->GetTransform().GetParent();
    const auto at = std::find_if(sources.begin(), sources.end(), [&](const SceneObject* s) { return &s->GetTransform() == sourceParent; });
    Transform& cloneParent = clones[static_cast<std::size_t>(at - sources.begin())]->GetTransform();
    Transform& child = clones[i]->GetTransform();
    child.parent_ = &cloneParent;
    cloneParent.children_.push_back(&child);
    child.Moved();
    SceneObject::HierarchyChanged();
  }
  SceneObject* root = clones.front();
  root->SetName(source.GetName() + "(Clone)");
  if (parent) {
    root->GetTransform().parent_ = parent;
    parent->children_.push_back(&root->GetTransform());
    root->GetTransform().Moved();
    SceneObject::HierarchyChanged();
  }
  if (position) root->GetTransform().SetPositionAndRotation(*position, *rotation);

  // Attach last: the handlers of the copies must see the whole copied hierarchy, placed.
  for (std::size_t i = 0; i < pendingComponents.size(); ++i) {
    Component& c = *pendingComponents[i];
    c.owner_ = componentOwners[i];
    componentOwners[i]->components_.push_back(std::move(pendingComponents[i]));
    Register(c);
  }
  // A separate loop, so that every component of the clone is attached and registered before the
  // first OnCloned runs.
  for (const SceneObject* clone : clones)
    for (const auto& c : clone->components_) c->OnCloned();
  // During a load the copies stay uncreated, and EndLoad picks them up with the rest.
  if (!loading_)
    for (SceneObject* clone : clones) CreateWaiting(*clone);
  return root;
}

// `order_` only grows, so appending keeps each list sorted by it. Only types already looked up
// have a list here; a type asked for later builds its own from `components_`.
void Scene::Register(Component& component) {
  component.order_ = nextOrder_++;
  components_.push_back(&component);
  if (component.handledPasses_ & Component::kFramePass) framePass_.push_back(&component);
  if (component.handledPasses_ & Component::kPhysicsStepPass) physicsStepPass_.push_back(&component);
  if (component.handledPasses_ & Component::kAfterUpdatePass) afterUpdatePass_.push_back(&component);
  for (auto& [type, list] : byType_)
    if (list.isA(component)) list.members.push_back(&component);
}

template <class Gone>
void Scene::Unregister(Gone&& gone) {
  for (auto* list : {&components_, &framePass_, &physicsStepPass_, &afterUpdatePass_, &awaitingFirstFrame_})
    std::erase_if(*list, gone);
  for (auto& [type, list] : byType_) std::erase_if(list.members, gone);
}

// A component on an inactive object may be created long after it was registered, so it is inserted
// by order: with 3 and 7 waiting, 5 goes between them.
void Scene::AwaitFirstFrame(Component& component) {
  auto byOrder = [](std::uint64_t order, const Component* c) { return order < c->order_; };
  awaitingFirstFrame_.insert(std::upper_bound(awaitingFirstFrame_.begin(), awaitingFirstFrame_.end(), component.order_, byOrder),
                             &component);
}

bool Scene::Findable(const Component& c) { return !c.destroying_ && c.GetSceneObject().IsActiveInHierarchy(); }

void Scene::OnComponentAttached(Component& component) {
  Register(component);
  // On an inactive object the component stays registered but uncreated until OnActiveChanged
  // reaches it.
  if (!loading_ && component.owner_->IsActiveInHierarchy()) Create(component);
}

void Scene::Create(Component& component) {
  // Set before OnCreate, so a handler that toggles its own object's activity does not have the
  // component created a second time.
  component.created_ = true;
  AwaitFirstFrame(component);
  component.OnCreate();
  component.RefreshActivation();
}

void Scene::CreateWaiting(SceneObject& object) {
  // By index: a creation handler may add a component to its object.
  for (std::size_t i = 0; i < object.components_.size() && object.IsActiveInHierarchy(); ++i) {
    Component& c = *object.components_[i];
    if (!c.created_)
      Create(c);
    else
      c.RefreshActivation();
  }
}

void Scene::OnActiveChanged(SceneObject& object, bool nowActive) {
  // Nothing is lost by returning: EndLoad looks at the activity of each object when it gathers
  // what to create.
  if (loading_) return;
  std::vector<SceneObject*> hierarchy;
  CollectHierarchy(object, hierarchy);
  if (nowActive) {
    // Parents first; objects inactive in themselves stay out.
    for (SceneObject* o : hierarchy) CreateWaiting(*o);
  } else {
    // Children first, the reverse of activation.
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it) {
      // By index: a deactivation handler may add a component to its object.
      for (std::size_t i = 0; i < (*it)->components_.size(); ++i) {
        Component& c = *(*it)->components_[i];
        // A component that was never created has no activation to undo.
        if (!c.created_) continue;
        runtime_.OnComponentDeactivated(c);
        c.RefreshActivation();
      }
    }
  }
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroying_) return;
  if (object->IsTemplate()) {
    Log::Error("Destroy: templates are not destroyed at run time");
    return;
  }
  std::vector<SceneObject*> hierarchy;
  CollectHierarchy(*object, hierarchy);
  // The whole hierarchy reads as destroying at once, but only its top is queued. A child queued
  // earlier keeps its own entry, and its Ref reads empty if the parent's release frees it first.
  for (SceneObject* o : hierarchy) o->destroying_ = true;
  pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  pendingComponents_.emplace_back(component);
}

void Scene::DeactivateForDestroy(SceneObject& object) {
  std::vector<SceneObject*> hierarchy;
  CollectHierarchy(object, hierarchy);
  for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it) {
    for (std::size_t i = 0; i < (*it)->components_.size(); ++i) TearDown(*(*it)->components_[i]);
  }
}

void Scene::TearDown(Component& c) {
  // A child destroyed before its parent in the same frame is reached again through the parent.
  if (c.tornDown_) return;
  // Both flags change before the handlers they guard, so a re-entrant call cannot run a handler
  // twice. A component that was never created gets no OnDestroy.
  c.tornDown_ = true;
  runtime_.OnComponentTornDown(c);
  if (c.activeNotified_) {
    c.activeNotified_ = false;
    c.OnDeactivate();
  }
  if (c.created_) c.OnDestroy();
}

void Scene::Release(SceneObject& object) {
  std::vector<SceneObject*> hierarchy;
  CollectHierarchy(object, hierarchy);
  // The hierarchy is collected first, then cut from its parent, so a surviving parent keeps no
  // pointer to a freed child.
  object.GetTransform().DetachFromParent();
  std::vector<const Component*> gone;
  for (SceneObject* o : hierarchy)
    for (const auto& c : o->components_) gone.push_back(c.get());
  // Sorted by address so that each list is filtered with binary searches instead of a full scan
  // for each entry.
  std::sort(gone.begin(), gone.end());
  Unregister([&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
  std::sort(hierarchy.begin(), hierarchy.end());
  std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) { return std::binary_search(hierarchy.begin(), hierarchy.end(), o.get()); });
}

void Scene::FlushDestroyed() {
  if (InPhase()) return;
  // Destruction handlers may destroy more; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // The queue is moved out before it is walked, because handlers may queue more; those entries
    // wait for the next round of the loop.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      // The component has already gone, for instance together with its object in an earlier round.
      if (!c) continue;
      TearDown(*c);
      Unregister([c](Component* other) { return other == c; });
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    // All teardown handlers of the batch run before any of its objects is freed, so a handler can
    // still reach another object dying with it.
    for (auto& ref : objects)
      if (SceneObject* o = ref.Get()) DeactivateForDestroy(*o);
    for (auto& ref : objects)
      if (SceneObject* o = ref.Get()) Release(*o);
  }
  // Loads come after the loop, so one requested after an Unload builds into a scene already
  // emptied.
  for (auto loads = std::move(pendingLoads_); const auto& build : loads) Load(build);
}

void Scene::Unload() {
  std::vector<SceneObject*> roots;
  for (auto& o : objects_)
    if (!o->GetTransform().GetParent() && !o->IsPersistent() && !o->IsTemplate()) roots.push_back(o.get());
  // Queuing the roots is enough, since Destroy takes everything below them.
  for (SceneObject* root : roots) Destroy(root);
  FlushDestroyed();
}

void Scene::BeginLoad() { loading_ = true; }

std::vector<Component*> Scene::AwaitingCreation() const {
  std::vector<SceneObject*> hierarchy;
  for (const auto& o : objects_)
    if (!o->GetTransform().GetParent()) CollectHierarchy(*o, hierarchy);
  std::vector<Component*> waiting;
  for (SceneObject* o : hierarchy) {
    if (!o->IsActiveInHierarchy()) continue;
    for (const auto& c : o->components_)
      if (!c->created_ && !c->destroying_) waiting.push_back(c.get());
  }
  return waiting;
}

void Scene::EndLoad() {
  // Handlers may add components or objects; those get their own two passes after these.
  for (std::vector<Component*> batch = AwaitingCreation(); !batch.empty(); batch = AwaitingCreation()) {
    creatingLoaded_ = true;
    for (Component* c : batch) EnsureCreated(*c);
    creatingLoaded_ = false;
    // Loading is off during activation, so components that these handlers add to active objects
    // are created at once; those added in the creation pass wait for the next batch.
    loading_ = false;
    for (Component* c : batch)
      if (c->created_) c->RefreshActivation();
    loading_ = true;
  }
  loading_ = false;
}

// Does nothing outside EndLoad's creation pass. `created_` is set before the handler, so two
// components that look each other up do not recurse, and activation is left to the second pass.
void Scene::EnsureCreated(Component& c) {
  if (!creatingLoaded_ || c.created_ || c.destroying_ || !c.owner_->IsActiveInHierarchy()) return;
  c.created_ = true;
  AwaitFirstFrame(c);
  c.OnCreate();
}

void Scene::Load(const std::function<void(Scene&)>& build) {
  if (InPhase()) {
    // Stores a copy of the builder, as the caller's may be gone by the frame's end.
    pendingLoads_.push_back(build);
    return;
  }
  BeginLoad();
  build(*this);
  EndLoad();
}

SceneObject* Scene::FindObject(std::string_view name) const {
  // With duplicate names the earliest created match wins.
  for (const auto& o : objects_)
    if (o->GetName() == name && !o->IsDestroying() && o->IsActiveInHierarchy()) return o.get();
  return nullptr;
}

template <class F>
void Scene::RunPass(const std::vector<Component*>& members, F&& handler) {
  // By index, up to the members at the start: members added during the pass wait for the next one
  // (they are appended), and destroyed ones are skipped (destruction is deferred to the frame's end).
  const PhaseLock lock(*this);
  for (std::size_t i = 0, n = members.size(); i < n; ++i) {
    Component& c = *members[i];
    // `started_` keeps a component out of the repeated passes until its OnFirstFrame has been
    // called.
    if (c.started_ && c.IsActiveAndEnabled()) handler(c);
  }
}

void Scene::RunFirstFrames() {
  // In registration order over the components registered before the pass; one created during the
  // pass (its object activated by another's handler) has its first frame in it if it comes later.
  const PhaseLock lock(*this);
  const std::uint64_t registeredBefore = nextOrder_;
  auto byOrder = [](const Component* c, std::uint64_t order) { return c->order_ < order; };
  for (std::uint64_t next = 0;;) {
    // The position is searched anew each time because a handler may insert into the list. If 3
    // runs and activates 5, the search from 4 finds 5 in this pass; an activated 2 waits for the
    // next.
    const auto at = std::lower_bound(awaitingFirstFrame_.begin(), awaitingFirstFrame_.end(), next, byOrder);
    if (at == awaitingFirstFrame_.end() || (*at)->order_ >= registeredBefore) break;
    Component& c = **at;
    next = c.order_ + 1;
    // An inactive or disabled component stays in the list and is tried again in a later pass.
    if (!c.IsActiveAndEnabled()) continue;
    // Erased before the handler runs, since an insertion made there would invalidate `at`.
    awaitingFirstFrame_.erase(at);
    c.started_ = true;
    c.OnFirstFrame();
  }
}

void Scene::RunFrame() {
  RunPass(framePass_, [](Component& c) { c.OnFrame(); });
}

void Scene::RunPhysicsStepHandlers() {
  RunPass(physicsStepPass_, [](Component& c) { c.OnPhysicsStep(); });
}

void Scene::RunAfterUpdate() {
  RunPass(afterUpdatePass_, [](Component& c) { c.OnAfterUpdate(); });
}

void Scene::BroadcastAppPause(bool paused) {
  const PhaseLock lock(*this);
  // Handlers may register components, which can reallocate `components_`, so a copy is walked;
  // newcomers are not told. The lock keeps the copied pointers valid.
  const std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot)
    if (c->created_ && c->IsActiveAndEnabled()) c->OnAppPause(paused);
}

void Scene::BroadcastAppQuit() {
  const PhaseLock lock(*this);
  const std::vector<Component*> snapshot = components_;
  // Asks for `created_`, not `started_`, so a component still waiting for its first frame is told
  // as well.
  for (Component* c : snapshot)
    if (c->created_ && c->IsActiveAndEnabled()) c->OnAppQuit();
}

}  // namespace engine
