/*
 * Checks the event bus, a table of listeners kept by event type and reached through static calls.
 * Subscribing adds a listener for one type, triggering walks that type's listeners, and the table
 * may change while it is being walked. The table is shared by the tests, while most listeners live
 * on a test's stack, so a test unsubscribes them before it ends; a pointer left behind could be
 * called by a later test.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "framework/managers/helpers/event_manager.h"
#include "framework/tools/game_event_listener.h"

namespace {

using namespace QuarnelEngine::Scripts::Managers::Helpers;
using QuarnelEngine::Scripts::Tools::GameEventListener;

struct Score {
  int points;
};

// The event's type picks the overload, so one object can subscribe to either type separately; got
// keeps the order of arrival across both.
struct Recorder : IEventListener<GameEvent>, IEventListener<Score> {
  std::vector<std::string> got;
  void OnGameEvent(const GameEvent& e) override { got.push_back(e.EventName); }
  void OnGameEvent(const Score& s) override { got.push_back(std::to_string(s.points)); }
};

struct ListenerComponent : GameEventListener {
  std::vector<std::string> got;
  void OnGameEvent(const GameEvent& e) override { got.push_back(e.EventName); }
};

TEST(EventBus, ListenersOfATypeAreCalledOnceInSubscriptionOrder) {
  Recorder a, b;
  EventRegister::EventStartListening<GameEvent>(&a);
  EventRegister::EventStartListening<GameEvent>(&b);
  // Subscribing the same listener twice counts once, so a hears "go" a single time.
  EventRegister::EventStartListening<GameEvent>(&a);
  EventRegister::EventStartListening<Score>(&b);
  GameEvent::Trigger("go");
  EventManager::TriggerEvent(Score{5});
  EXPECT_EQ(a.got, (std::vector<std::string>{"go"}));
  EXPECT_EQ(b.got, (std::vector<std::string>{"go", "5"}));
  EXPECT_TRUE(EventManager::SubscriptionExists(typeid(Score), &b));
  EXPECT_FALSE(EventManager::SubscriptionExists(typeid(Score), &a));
  EventRegister::EventStopListening<GameEvent>(&a);
  EventRegister::EventStopListening<GameEvent>(&b);
  EventRegister::EventStopListening<Score>(&b);
  GameEvent::Trigger("after");
  EXPECT_EQ(a.got.size(), 1u);
}

TEST(EventBus, TriggeringAnUnknownTypeDoesNothing) {
  // Local to this test, so no other code can have subscribed to it.
  struct Never {};
  EventManager::TriggerEvent(Never{});
  EXPECT_FALSE(EventManager::SubscriptionExists(typeid(Never), nullptr));
}

TEST(EventBus, ListenersAddedDuringADispatchAreCalledToo) {
  struct Adder : IEventListener<GameEvent> {
    Recorder* late;
    // Runs in the middle of a dispatch, so the walk has to cope with the list growing under it:
    // late still hears the event that is under way.
    void OnGameEvent(const GameEvent&) override { EventManager::AddListener<GameEvent>(late); }
  };
  Recorder late;
  Adder adder;
  adder.late = &late;
  EventManager::AddListener<GameEvent>(&adder);
  GameEvent::Trigger("first");
  EXPECT_EQ(late.got, (std::vector<std::string>{"first"}));
  EventManager::RemoveListener<GameEvent>(&adder);
  EventManager::RemoveListener<GameEvent>(&late);
}

TEST(EventBus, RemovingAListenerDuringADispatchSkipsNoOther) {
  struct Leaver : IEventListener<GameEvent> {
    IEventListener<GameEvent>* remove = nullptr;
    void OnGameEvent(const GameEvent&) override { EventManager::RemoveListener<GameEvent>(remove); }
  };
  // The list starts as self, after, other, removed. When self leaves, after moves up into its
  // place, and a walk that simply went on to the next index would miss it. removed has to stand
  // behind other, or it would be called before it is taken out.
  Leaver self, other;
  Recorder after, removed;
  self.remove = &self;        // leaves during its own call
  other.remove = &removed;    // removes one that has not been called yet
  for (IEventListener<GameEvent>* l : std::initializer_list<IEventListener<GameEvent>*>{&self, &after, &other, &removed})
    EventManager::AddListener<GameEvent>(l);
  GameEvent::Trigger("once");
  EXPECT_EQ(after.got, (std::vector<std::string>{"once"})) << "the listener after the one that left is called";
  EXPECT_TRUE(removed.got.empty()) << "a listener removed before its turn is not called";
  EXPECT_FALSE(EventManager::SubscriptionExists(typeid(GameEvent), &self));
  // other has to go first, or it would take removed out again during the next event.
  EventManager::RemoveListener<GameEvent>(&other);
  EventManager::AddListener<GameEvent>(&removed);
  GameEvent::Trigger("twice");
  EXPECT_EQ(after.got, (std::vector<std::string>{"once", "twice"}));
  EXPECT_EQ(removed.got, (std::vector<std::string>{"twice"}));
  EventManager::RemoveListener<GameEvent>(&after);
  EventManager::RemoveListener<GameEvent>(&removed);
}

TEST(EventBus, AComponentListensWhileActive) {
  engine::Engine engine;
  auto* object = engine.GetScene().CreateObject("listener");
  auto* listener = object->AddComponent<ListenerComponent>();
  GameEvent::Trigger("one");
  object->SetActive(false);
  GameEvent::Trigger("two");
  object->SetActive(true);
  GameEvent::Trigger("three");
  EXPECT_EQ(listener->got, (std::vector<std::string>{"one", "three"}));
  // After these two calls listener points to a destroyed component and must not be used any more.
  engine.GetScene().Destroy(object);
  engine.GetScene().FlushDestroyed();
  GameEvent::Trigger("after destroy");  // must not reach the destroyed listener
}

}  // namespace
