/*
 * Holds the shared state of the event bus: the listener lists by event type and the number of
 * dispatches now running. A listener removed during a dispatch leaves an empty slot, which is
 * erased when the outermost dispatch ends.
 */
#include "framework/managers/helpers/event_manager.h"

#include <algorithm>

namespace QuarnelEngine::Scripts::Managers::Helpers {

GameEvent GameEvent::e;

std::map<std::type_index, std::vector<EventListenerBase*>>& EventManager::Subscribers() {
  // Built on first use, so a listener that subscribes during static initialisation already finds
  // the table.
  static std::map<std::type_index, std::vector<EventListenerBase*>> subscribers;
  return subscribers;
}

int& EventManager::DispatchDepth() {
  static int depth = 0;
  return depth;
}

void EventManager::DropRemoved() {
  // Must run only at depth zero: erasing shifts the indexes that a running dispatch counts by.
  for (auto& [type, list] : Subscribers()) std::erase(list, nullptr);
}

bool EventManager::SubscriptionExists(std::type_index type, const EventListenerBase* receiver) {
  const auto it = Subscribers().find(type);
  if (!receiver || it == Subscribers().end()) return false;
  return std::find(it->second.begin(), it->second.end(), receiver) != it->second.end();
}

void GameEvent::Trigger(const std::string& newName) {
  e.EventName = newName;
  EventManager::TriggerEvent<GameEvent>(e);
}

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
