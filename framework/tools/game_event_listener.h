/*
 * Ties registration for GameEvent to activation, so a derived class has only to implement
 * OnGameEvent.
 */
#pragma once
// A component that receives GameEvents while it is active.
#include "engine/core/component.h"
#include "framework/managers/helpers/event_manager.h"

namespace QuarnelEngine::Scripts::Tools {

class GameEventListener : public engine::Component,
                          public Managers::Helpers::IEventListener<Managers::Helpers::GameEvent> {
 public:
  void OnGameEvent(const Managers::Helpers::GameEvent& eventType) override = 0;

 protected:
  // An override must call this version too, or the listener is never registered.
  void OnActivate() override {
    Managers::Helpers::EventRegister::EventStartListening<Managers::Helpers::GameEvent>(this);
  }
  // Undoes OnActivate; an override that leaves this call out keeps an inactive listener
  // registered.
  void OnDeactivate() override {
    Managers::Helpers::EventRegister::EventStopListening<Managers::Helpers::GameEvent>(this);
  }
};

}  // namespace QuarnelEngine::Scripts::Tools
