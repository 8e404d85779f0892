/*
 * Hands out objects of one kind and takes them back by flipping a flag on their entries. Entries
 * stay in the dictionary while in use, and those whose object has been destroyed are removed at
 * the next request.
 */
#include "game/services/Pool.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* Pool::GetFromPool(const PoolFactory& factory) {
  // Must come first: a destroyed object's entry may still be marked free, and would be handed out
  // as null.
  DropDestroyed();
  for (auto& [key, item] : ObjectsInPool) {
    if (item.Free) {
      item.Free = false;
      return item.ItemObject.Get();
    }
  }
  return CreateNewObject(factory);
}

void Pool::BackToPool(engine::GameObject& object) {
  if (ItemPool* item = ObjectsInPool.Find(&object); item && item->ItemObject) item->Free = true;
}

engine::GameObject* Pool::CreateNewObject(const PoolFactory& factory, bool byAuthoringStep) {
  // The pool's own factory wins; the argument matters only when there is none.
  const PoolFactory& make = func ? func : factory;
  engine::GameObject* object = make ? make() : nullptr;
  if (!object) return nullptr;
  ObjectsInPool[object] = ItemPool{engine::Ref<engine::GameObject>(object), byAuthoringStep};
  return object;
}

std::size_t Pool::FreeCount() const {
  std::size_t n = 0;
  for (const auto& [key, item] : ObjectsInPool) n += item.Free && item.ItemObject ? 1 : 0;
  return n;
}

void Pool::DropDestroyed() {
  // Pools never destroy their objects, but an owner may have; such entries are gone for good.
  std::vector<const engine::GameObject*> dead;
  for (const auto& [key, item] : ObjectsInPool) {
    if (!item.ItemObject) dead.push_back(key);
  }
  // Keys are gathered first so that the dictionary is not changed while it is being iterated.
  for (const engine::GameObject* key : dead) ObjectsInPool.Remove(key);
}

}  // namespace game
