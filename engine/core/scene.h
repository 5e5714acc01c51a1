#pragma once
// The running scene: owns its scene objects (and the templates, which live outside it), drives the
// components' lifecycle handlers and defers destruction to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return engine_; }

  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A template is an inactive hierarchy outside the running scene; children made under it with
  // CreateObject are part of the template.
  SceneObject* CreateTemplate(std::string name);

  // Copies the hierarchy and every component's fields; the root is named after its source plus
  // "(Clone)"; references into the copied hierarchy point at their counterparts in the copy.
  // The clone keeps its source's local pose under `parent`.
  SceneObject* Instantiate(const SceneObject& source, Transform* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

  // Deferred to the end of the frame; the object reads as destroying until then.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void FlushDestroyed();
  // Destroys every object not marked persistent (a scene load).
  void Unload();

  // While loading, components are created but their handlers wait for EndLoad, so the builder can
  // set their fields first (as a designer's saved scene would).
  void BeginLoad();
  void EndLoad();
  void Load(const std::function<void(Scene&)>& build);
  bool IsLoading() const { return loading_; }

  // The first component of type T on an object active in the hierarchy, in creation order.
  template <class T>
  T* FindFirstOfType() const;
  template <class T>
  std::vector<T*> FindAllOfType() const;
  SceneObject* FindObject(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  std::size_t ComponentCount() const { return components_.size(); }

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

  void OnComponentAttached(Component& component);
  void OnActiveChanged(SceneObject& object, bool nowActive);
  void Create(Component& component);
  void DeactivateForDestroy(SceneObject& object);
  // Ends a component's routines and timed calls and runs its deactivation and destruction handlers.
  void TearDown(Component& component);
  void Release(SceneObject& object);
  template <class F>
  void ForEachLive(F&& handler);

  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  std::vector<Component*> components_;
  std::vector<Ref<SceneObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  bool loading_ = false;
};

template <class T>
T* Scene::FindFirstOfType() const {
  for (Component* c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_ && c->GetSceneObject().IsActiveInHierarchy()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAllOfType() const {
  std::vector<T*> found;
  for (Component* c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_ && c->GetSceneObject().IsActiveInHierarchy()) found.push_back(t);
  return found;
}

}  // namespace engine
