#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/Singleton.h"
#include "game/services/Pool.h"
#include "game/services/ePoolItem.h"

namespace game {

// One pool per kind of object that comes and goes many times in a run. The pools are built ahead
// (Prebake) from the pool table, so a run starts with every pool filled; SpawnObject hands out a
// free object switched on, BackToPool takes it back switched off. Pools never destroy objects.
class PoolManager : public Singleton<PoolManager> {
 public:
  enum class SceneType : std::int32_t { OnceLoad = 0, DontDestroy = 1 };

  SerializedDictionary<ePoolItem, PoolDefinition> PoolItems;
  SerializedDictionary<ePoolItem, Pool> AllPools;
  engine::Ref<engine::GameObject> m_Holder;
  SerializedDictionary<ePoolItem, engine::Ref<engine::GameObject>> PoolHolderType;
  SceneType TypeLoad = SceneType::OnceLoad;

  // The authoring step: rebuilds the holder and every pool of PoolItems, in table order.
  void Prebake();
  // Builds the pool of one kind with `size` free objects under "<template> Pool". A kind that
  // already has a pool is left as it is (and logged).
  void PoolInstaller(const engine::ObjectTemplate* tmpl, int size, ePoolItem kind);
  // A switched-on object of the kind. The first request for a kind without a pool builds the
  // pool and gives none; a kind without a row in PoolItems gives none.
  engine::GameObject* SpawnObject(ePoolItem kind);
  // Under the kind's parent, switched off and free again; nothing when the kind has no pool.
  void BackToPool(engine::GameObject& object, ePoolItem kind);

 protected:
  bool KeepAcrossLoads() const override { return DontDestroyLoad || TypeLoad == SceneType::DontDestroy; }

 private:
  engine::GameObject& Holder();
  engine::GameObject* MakeCopy(const engine::ObjectTemplate* tmpl, engine::Transform* parent);
};

template <>
struct EnumTraits<PoolManager::SceneType> {
  static constexpr std::array<std::string_view, 2> names{"OnceLoad", "DontDestroy"};
};

}  // namespace game
