/*
 * Keeps one process-wide list of events, each as an untyped pointer paired with the function that
 * clears it.
 */
#include "engine/event/StaticEvent.h"

#include <algorithm>

namespace engine {

// Built on first call, so events constructed during static initialization can register in any
// order.
std::vector<StaticEventRegistry::Item>& StaticEventRegistry::Items() {
  static std::vector<Item> items;
  return items;
}

void StaticEventRegistry::Register(void* event, ClearFn clear) { Items().push_back({event, clear}); }

void StaticEventRegistry::Unregister(void* event) {
  auto& items = Items();
  items.erase(std::remove_if(items.begin(), items.end(), [event](const Item& i) { return i.event == event; }),
              items.end());
}

void StaticEventRegistry::ClearAll() {
  for (const Item& i : Items()) i.clear(i.event);
}

}  // namespace engine
