#pragma once
// A behaviour attached to a scene object. The scene calls the handlers below at fixed moments of
// the frame (see frame.cpp for the order).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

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
  // Enabled, on an object active in the hierarchy, and not being destroyed. Defined in
  // scene_object.h, which its callers include.
  inline bool IsActiveAndEnabled() const;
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
  // The repeated handlers. A component is in a pass (or hears a physics event) when its type
  // overrides the handler, read from the type when the component is added (HandlerProbe below), so
  // an override may call its base and a type that has nothing to do there costs nothing.
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnAfterUpdate() {}
 public:
  enum Pass : std::uint8_t { kFramePass = 1, kPhysicsStepPass = 2, kAfterUpdatePass = 4 };
  // Physics events are delivered by the physics world; public so it can reach them.
  enum PhysicsEvent : std::uint8_t {
    kTriggerEnterEvent = 1,
    kTriggerStayEvent = 2,
    kTriggerLeaveEvent = 4,
    kCollisionBeginEvent = 8,
    kCollisionEndEvent = 16,
  };
  bool Handles(PhysicsEvent event) const { return (handledEvents_ & event) != 0; }
  // Had its first frame: the per-step handlers and the physics events wait for it.
  bool HasStarted() const { return started_; }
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
  // Brings the activation handlers in line with IsActiveAndEnabled().
  void RefreshActivation();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeNotified_ = false;
  bool destroying_ = false;
  bool tornDown_ = false;
  std::uint8_t handledPasses_ = 0;  // of Pass; a clone is of the same type, so it copies them
  std::uint8_t handledEvents_ = 0;  // of PhysicsEvent; copied by clones likewise
  std::uint64_t order_ = 0;         // registration order in the scene: the order of every pass
  using Cloner = Component* (*)(const Component&);
  Cloner cloner_ = nullptr;
};

namespace detail {

// What a component type overrides. `&HandlerProbe::OnFrame` names the class that declares the
// override found from T, so it is a member of Component exactly when no class up to T overrides it.
// (Deriving from T reaches protected handlers; a private override does not compile here.)
template <class T>
struct HandlerProbe : T {
  template <class Member>
  static constexpr bool Overridden(Member) {
    return !std::is_same_v<Member, void (Component::*)()> && !std::is_same_v<Member, void (Component::*)(Collider&)> &&
           !std::is_same_v<Member, void (Component::*)(const Collision&)>;
  }
  static constexpr std::uint8_t kPasses = (Overridden(&HandlerProbe::OnFrame) ? Component::kFramePass : 0) |
                                          (Overridden(&HandlerProbe::OnPhysicsStep) ? Component::kPhysicsStepPass : 0) |
                                          (Overridden(&HandlerProbe::OnAfterUpdate) ? Component::kAfterUpdatePass : 0);
  static constexpr std::uint8_t kEvents = (Overridden(&HandlerProbe::OnTriggerEnter) ? Component::kTriggerEnterEvent : 0) |
                                          (Overridden(&HandlerProbe::OnTriggerStay) ? Component::kTriggerStayEvent : 0) |
                                          (Overridden(&HandlerProbe::OnTriggerLeave) ? Component::kTriggerLeaveEvent : 0) |
                                          (Overridden(&HandlerProbe::OnCollisionBegin) ? Component::kCollisionBeginEvent : 0) |
                                          (Overridden(&HandlerProbe::OnCollisionEnd) ? Component::kCollisionEndEvent : 0);
};

}  // namespace detail

}  // namespace engine
