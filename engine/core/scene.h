#pragma once
// The running scene: owns its scene objects (and the templates, which live outside it), drives the
// components' lifecycle handlers and defers destruction to the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Runtime;

class Scene {
 public:
  explicit Scene(Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The engine running this scene.
  Runtime& GetEngine() const { return runtime_; }

  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A template is a hierarchy outside the running scene. Whatever is parented under it (made there
  // with CreateObject, moved there with SetParent, or instantiated there) is part of it, so
  // templates nest; an object parented out of a template joins the running scene.
  SceneObject* CreateTemplate(std::string name);

  // Copies the hierarchy and every component's fields; the root is named after its source plus
  // "(Clone)"; references into the copied hierarchy point at their counterparts in the copy.
  // The clone keeps its source's local pose under `parent`, or takes the given world pose; it is
  // placed and parented before any of its handlers run.
  SceneObject* Instantiate(const SceneObject& source, Transform* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

  // Deferred to the end of the frame; the object reads as destroying until then.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Frees what is pending destruction, then runs the loads that waited for it. Inside a phase it
  // does nothing: the frame's end does it.
  void FlushDestroyed();
  // Destroys every object not marked persistent (a scene load). Inside a phase they are marked
  // destroying at once and freed at the frame's end.
  void Unload();

  // While a phase of the frame runs (its passes, the physics events, routines, timed calls,
  // tweens), components are being walked: freeing any of them waits for the frame's end.
  class PhaseLock {
   public:
    explicit PhaseLock(Scene& scene) : scene_(scene) { ++scene_.phaseDepth_; }
    ~PhaseLock() { --scene_.phaseDepth_; }
    PhaseLock(const PhaseLock&) = delete;
    PhaseLock& operator=(const PhaseLock&) = delete;

   private:
    Scene& scene_;
  };
  bool InPhase() const { return phaseDepth_ > 0; }

  // While loading, components are created but their handlers wait for EndLoad, so the builder can
  // set their fields first (as a designer's saved scene would). EndLoad runs every creation handler
  // of the loaded scene, then every activation handler, each pass in hierarchy order.
  void BeginLoad();
  void EndLoad();
  // The builder of a load is running: its components exist, but their creation handlers wait.
  bool IsBuilding() const { return loading_ && !creatingLoaded_; }
  // Inside a phase, the load waits for the frame's end, after the destruction (so that a handler's
  // Unload then Load replaces the scene as a load between frames would).
  void Load(const std::function<void(Scene&)>& build);
  // During EndLoad's creation pass: runs this component's creation handler now if it is still to
  // come, so that a lookup (a singleton's) never hands out a component before it.
  void EnsureCreated(Component& component);

  // The first component of type T on an object active in the hierarchy, in creation order. Each
  // type asked for keeps its own list of components, so a lookup walks only those of its type.
  template <class T>
  T* FindFirstOfType() const;
  template <class T>
  std::vector<T*> FindAllOfType() const;
  SceneObject* FindObject(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

  // What a subsystem above the engine keeps per scene (a registry, a cache): one T, made on first
  // use, that lives as long as the scene and outlives every object in it.
  template <class T>
  T& Local();

  // Frame phases (called by the engine's frame, in its order).
  void RunFirstFrames();
  void RunFrame();
  void RunPhysicsStepHandlers();
  void RunAfterUpdate();
  void BroadcastAppPause(bool paused);
  void BroadcastAppQuit();

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  void OnComponentAttached(Component& component);
  void OnActiveChanged(SceneObject& object, bool nowActive);
  void Create(Component& component);
  // Creates the object's components still waiting, in order, for as long as it stays active (a
  // creation handler may deactivate its own object).
  void CreateWaiting(SceneObject& object);
  SceneObject* Clone(const SceneObject& source, Transform* parent, const Vec3* position, const Quat* rotation);
  // Every component of the running scene still waiting for its creation handler, in hierarchy order.
  std::vector<Component*> AwaitingCreation() const;
  void DeactivateForDestroy(SceneObject& object);
  // Ends a component's routines and timed calls and runs its deactivation and destruction handlers.
  void TearDown(Component& component);
  void Release(SceneObject& object);
  // Calls the handler on every started, live member of a pass, in registration order.
  template <class F>
  void RunPass(const std::vector<Component*>& members, F&& handler);
  void AwaitFirstFrame(Component& component);
  // Components of every type that is a T, in creation order (templates' and inactive ones too).
  template <class T>
  const std::vector<Component*>& OfType() const;
  void Register(Component& component);
  template <class Gone>
  void Unregister(Gone&& gone);
  static bool Findable(const Component& c);

  Runtime& runtime_;
  // Before the objects, so that it outlives them.
  std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // templates too
  std::vector<Component*> components_;
  // The members of each repeated pass, and the created components still to have their first frame,
  // all in registration order.
  std::vector<Component*> framePass_, physicsStepPass_, afterUpdatePass_;
  std::vector<Component*> awaitingFirstFrame_;
  std::uint64_t nextOrder_ = 1;
  struct TypeList {
    bool (*isA)(const Component&) = nullptr;
    std::vector<Component*> members;
  };
  mutable std::unordered_map<std::type_index, TypeList> byType_;
  std::vector<Ref<SceneObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<std::function<void(Scene&)>> pendingLoads_;
  int phaseDepth_ = 0;
  bool loading_ = false;
  bool creatingLoaded_ = false;
};

template <class T>
T& Scene::Local() {
  std::shared_ptr<void>& local = locals_[std::type_index(typeid(T))];
  if (!local) local = std::make_shared<T>();
  return *static_cast<T*>(local.get());
}

template <class T>
const std::vector<Component*>& Scene::OfType() const {
  auto [at, added] = byType_.try_emplace(std::type_index(typeid(T)));
  TypeList& list = at->second;
  if (added) {
    list.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    for (Component* c : components_)
      if (list.isA(*c)) list.members.push_back(c);
  }
  return list.members;
}

namespace detail {
// A member of T's list is a T: a component type needs no run-time check (an interface does).
template <class T>
T* AsMember(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* Scene::FindFirstOfType() const {
  for (Component* c : OfType<T>())
    if (Findable(*c)) return detail::AsMember<T>(c);
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAllOfType() const {
  std::vector<T*> found;
  for (Component* c : OfType<T>())
    if (Findable(*c)) found.push_back(detail::AsMember<T>(c));
  return found;
}

}  // namespace engine
