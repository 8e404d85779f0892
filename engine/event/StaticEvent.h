#pragma once

#include <vector>

#include "engine/event/Event.h"

namespace engine {

// Process-wide registry of the game's static events, so a scene teardown can drop every handler
// that outlived its owner.
class StaticEventRegistry {
 public:
  using ClearFn = void (*)(void*);
  static void Register(void* event, ClearFn clear);
  static void Unregister(void* event);
  static void ClearAll();

 private:
  struct Item {
    void* event;
    ClearFn clear;
  };
  static std::vector<Item>& Items();
};

// An Event that lives as a static member of a game class and is cleared on scene teardown.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    StaticEventRegistry::Register(this, [](void* e) { static_cast<StaticEvent*>(e)->Clear(); });
  }
  ~StaticEvent() { StaticEventRegistry::Unregister(this); }
};

}  // namespace engine
