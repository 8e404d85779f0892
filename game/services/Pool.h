#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/SerializedDictionary.h"

namespace engine {
class GameObject;
struct ObjectTemplate;
}  // namespace engine

namespace game {

// One row of the pool table: the template of a kind and how many objects the authoring step makes.
struct PoolDefinition {
  const engine::ObjectTemplate* Template = nullptr;
  int Quantity = 0;
};

// One pooled object and whether it may be handed out.
struct ItemPool {
  engine::Ref<engine::GameObject> ItemObject;
  bool Free = true;
};

// Makes one more switched-off object of a kind; none when it cannot.
using PoolFactory = std::function<engine::GameObject*()>;

// The pool of one kind. Objects are handed out in the order they were added.
class Pool {
 public:
  SerializedDictionary<const engine::GameObject*, ItemPool> ObjectsInPool;
  PoolFactory func;

  // The first free object (marked taken); when none is free, a new one made with the pool's
  // factory (or `factory` when the pool has none), already taken. None when nothing can be made.
  engine::GameObject* GetFromPool(const PoolFactory& factory);
  // Marks the object free when it is one of the pool's; otherwise nothing.
  void BackToPool(engine::GameObject& object);
  // Makes one object and records it: free when made by the authoring step, taken when made
  // during play (it is about to be handed out).
  engine::GameObject* CreateNewObject(const PoolFactory& factory, bool byAuthoringStep = false);

  std::size_t FreeCount() const;

 private:
  void DropDestroyed();
};

}  // namespace game
