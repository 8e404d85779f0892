/*
 * Manages one pool per kind, with the pooled objects parented under a holder object in the scene.
 * Prebake builds the pools from the configured rows; after that SpawnObject takes an object and
 * switches it on, and BackToPool switches it off and frees it. Each pool carries a factory, so it
 * can grow when all its objects are taken.
 */
#include "game/services/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Log.h"

namespace game {

// Created on first use, and again if the earlier holder is gone.
engine::GameObject& PoolManager::Holder() {
  if (!m_Holder) m_Holder = &scene().CreateObject("PoolHolder", &transform());
  return *m_Holder;
}

engine::GameObject* PoolManager::MakeCopy(const engine::ObjectTemplate* tmpl, engine::Transform* parent) {
  if (!tmpl) return nullptr;
  engine::GameObject& copy = scene().Instantiate(*tmpl, parent);
  copy.SetActive(false);
  return &copy;
}

void PoolManager::Prebake() {
  PoolHolderType.Clear();
  AllPools.Clear();
  // On a repeated call the old holder is switched off, detached and destroyed at once, so the
  // former objects are gone before new ones are made.
  if (engine::GameObject* old = m_Holder.Get()) {
    old->SetActive(false);
    old->transform().SetParent(nullptr);
    scene().Destroy(*old);
    scene().FlushDestroys();
  }
  m_Holder.Reset();
  Holder();
  for (const auto& [kind, definition] : PoolItems) PoolInstaller(definition.Template, definition.Quantity, kind);
}

void PoolManager::PoolInstaller(const engine::ObjectTemplate* tmpl, int size, ePoolItem kind) {
  if (AllPools.Contains(kind)) {
    LogError("PoolManager: a pool for " + EnumName(kind) + " already exists");
    return;
  }
  const std::string name = (tmpl ? tmpl->name : EnumName(kind)) + " Pool";
  engine::GameObject& parent = scene().CreateObject(name, &Holder().transform());
  PoolHolderType[kind] = engine::Ref<engine::GameObject>(&parent);
  Pool pool;
  engine::Ref<engine::GameObject> parentRef(&parent);
  // The factory holds a Ref to the parent and not a plain pointer, so it yields null once the
  // parent has been destroyed.
  pool.func = [this, tmpl, parentRef]() -> engine::GameObject* {
    return parentRef ? MakeCopy(tmpl, &parentRef->transform()) : nullptr;
  };
  // The null factory is fine here because the pool's own was set just above; true records each
  // object as free.
  for (int i = 0; i < size; ++i) pool.CreateNewObject(nullptr, true);
  AllPools.Add(kind, std::move(pool));
}

engine::GameObject* PoolManager::SpawnObject(ePoolItem kind) {
  const PoolDefinition* definition = PoolItems.Find(kind);
  Pool* pool = AllPools.Find(kind);
  if (!pool) {
    // A configured kind without a pool gets one with a single free object, but this call still
    // returns null, so callers must handle that.
    if (definition) PoolInstaller(definition->Template, 1, kind);
    return nullptr;
  }
  const engine::ObjectTemplate* tmpl = definition ? definition->Template : nullptr;
  engine::GameObject* object = pool->GetFromPool([this, tmpl] { return MakeCopy(tmpl, &Holder().transform()); });
  if (object) object->SetActive(true);
  return object;
}

void PoolManager::BackToPool(engine::GameObject& object, ePoolItem kind) {
  Pool* pool = AllPools.Find(kind);
  if (!pool) return;
  // An object moved elsewhere during play goes back under its pool's parent, if that still exists.
  if (const engine::Ref<engine::GameObject>* parent = PoolHolderType.Find(kind); parent && *parent) {
    object.transform().SetParent(&(*parent)->transform());
  }
  object.SetActive(false);
  pool->BackToPool(object);
}

}  // namespace game
