/*
 * Searches a transform tree level by level with a first-in, first-out queue, testing a node when
 * it leaves the queue, so a shallower match wins over a deeper one.
 */
#include "game/core/TransformDeepChildExtension.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

engine::Transform* TransformDeepChildExtension::FindDeepChildBreadth(engine::Transform& parent, std::string_view name) {
  std::deque<engine::Transform*> queue{&parent};
  while (!queue.empty()) {
    engine::Transform* t = queue.front();
    queue.pop_front();
    if (t->gameObject().Name() == name) return t;
    for (engine::Transform* child : t->Children()) queue.push_back(child);
  }
  return nullptr;
}

}  // namespace game
