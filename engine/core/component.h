#pragma once
// A behaviour attached to a scene object. The scene calls the handlers below at fixed moments of
// the frame (see frame.cpp for the order).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  // A copy (clone) starts detached, not yet created, with the source's enabled flag.
  Component(const Component& other);
  ~Component() override;

  SceneObject& GetSceneObject() const { return *owner_; }
  Transform& GetTransform() const;
  const std::string& GetName() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  // Destroy() was called on this component (it goes at the end of the frame).
  bool IsDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;

  // Routines: run at once up to their first wait; they end when this object is deactivated.
  // These and the timed calls below are served by the routines library
  // (engine/routines/component_routines.cpp): core only ends them, through the runtime's hooks.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Timed calls by name; they survive deactivation and end with the component.
  void Schedule(std::string name, float delaySeconds, std::function<void()> call);
  void ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call);
  void CancelScheduled(std::string_view name);
  void CancelAllScheduled();
  bool IsScheduled(std::string_view name) const;

 protected:
  friend class Scene;
  friend class SceneObject;
  friend class Lifecycle;

  // On a clone, once the whole copied hierarchy is wired and placed and before any other handler:
  // re-create here what the copy constructor shared with the source and must not share.
  virtual void OnCloned() {}
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstFrame() {}
  // The repeated handlers. Reaching these defaults tells the scene that the component's type has
  // nothing to do in that pass, and it is left out of it from then on; an override never calls them.
  virtual void OnFrame() { SkipPass(kFramePass); }
  virtual void OnPhysicsStep() { SkipPass(kPhysicsStepPass); }
  virtual void OnAfterUpdate() { SkipPass(kAfterUpdatePass); }
 public:
  // Physics events are delivered by the physics world; public so it can reach them.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerLeave(Collider& /*other*/) {}
  virtual void OnCollisionBegin(const Collision& /*collision*/) {}
  virtual void OnCollisionEnd(const Collision& /*collision*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppQuit() {}

 protected:
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}

 private:
  enum Pass : std::uint8_t { kFramePass = 1, kPhysicsStepPass = 2, kAfterUpdatePass = 4 };
  // Brings the activation handlers in line with IsActiveAndEnabled().
  void RefreshActivation();
  void SkipPass(Pass pass);

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeNotified_ = false;
  bool destroying_ = false;
  std::uint8_t skippedPasses_ = 0;  // of Pass; a clone is of the same type, so it copies them
  std::uint64_t order_ = 0;         // registration order in the scene: the order of every pass
  using Cloner = Component* (*)(const Component&);
  Cloner cloner_ = nullptr;
};

}  // namespace engine
