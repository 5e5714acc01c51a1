#pragma once
// A type-keyed publish/subscribe bus: triggering a value of type T calls every listener of T,
// in the order they subscribed.
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace QuarnelEngine::Scripts::Managers::Helpers {

// Every listener is one; virtual so that a listener of several event types is one listener.
class EventListenerBase {
 public:
  virtual ~EventListenerBase() = default;
};

template <class T>
class IEventListener : public virtual EventListenerBase {
 public:
  virtual void OnGameEvent(const T& eventType) = 0;
};

class EventManager {
 public:
  static constexpr bool _requireListener = false;
  static constexpr bool _throwExceptions = false;

  template <class T>
  static void AddListener(IEventListener<T>* listener) {
    auto& list = Subscribers()[std::type_index(typeid(T))];
    if (SubscriptionExists(typeid(T), listener)) return;
    list.push_back(listener);
  }

  template <class T>
  static void RemoveListener(IEventListener<T>* listener) {
    auto it = Subscribers().find(std::type_index(typeid(T)));
    if (it == Subscribers().end()) return;
    auto& list = it->second;
    for (auto at = list.begin(); at != list.end(); ++at) {
      if (*at != static_cast<EventListenerBase*>(listener)) continue;
      // During a dispatch the slot is emptied, not erased, so the listeners after it keep their place.
      if (DispatchDepth() > 0)
        *at = nullptr;
      else
        list.erase(at);
      return;
    }
  }

  template <class T>
  static void TriggerEvent(const T& newEvent) {
    auto it = Subscribers().find(std::type_index(typeid(T)));
    if (it == Subscribers().end()) return;
    // The count is read again before each call: listeners added during the dispatch are called too;
    // those removed during it are not.
    ++DispatchDepth();
    for (std::size_t i = 0; i < it->second.size(); ++i)
      if (auto* listener = dynamic_cast<IEventListener<T>*>(it->second[i])) listener->OnGameEvent(newEvent);
    if (--DispatchDepth() == 0) DropRemoved();
  }

  static bool SubscriptionExists(std::type_index type, const EventListenerBase* receiver);

 private:
  static std::map<std::type_index, std::vector<EventListenerBase*>>& Subscribers();
  static int& DispatchDepth();
  // Erases the slots emptied during a dispatch.
  static void DropRemoved();
};

class EventRegister {
 public:
  template <class T>
  using Delegate = void (*)(T);

  template <class T>
  static void EventStartListening(IEventListener<T>* caller) {
    EventManager::AddListener<T>(caller);
  }
  template <class T>
  static void EventStopListening(IEventListener<T>* caller) {
    EventManager::RemoveListener<T>(caller);
  }
};

struct GameEvent {
  std::string EventName;

  GameEvent() = default;
  explicit GameEvent(std::string newName) : EventName(std::move(newName)) {}

  static void Trigger(const std::string& newName);
  static GameEvent e;
};

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
