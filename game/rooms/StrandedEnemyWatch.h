#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/rooms/SpawnerSettings.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyAIController;

// Tells which enemies of the spawner are stranded: left behind by the moving train, off the
// walkable ground, or stuck out of the fight without coming any closer. Only enemies that walk
// (those with a navigation agent) can be stranded. It keeps a small record per enemy, made the
// first time the enemy is looked at.
class StrandedEnemyWatch {
 public:
  enum class Reason { None, LeftBehind, OffMesh, Stuck };

  // Looks at `enemy` at game time `now`, the character standing at `character`.
  Reason Check(const EnemyAIController& enemy, const glm::vec3& character, double now,
               const EnemyRecoverySettings& settings);
  // The enemy has been brought back at `now`: its record starts afresh. Returns how often it has
  // been brought back so far.
  int Recovered(const EnemyAIController& enemy, double now);
  int Recoveries(const EnemyAIController& enemy) const;
  // Drops the records of enemies that are gone.
  void Prune();
  void Clear() { records_.clear(); }

 private:
  struct Record {
    engine::Ref<engine::GameObject> enemy;
    float closest = 0.0f;  // the nearest it has come since `closestTime`
    double closestTime = 0.0;
    double offMeshSince = -1.0;  // when it was first seen off the mesh; -1 while on it
    int recoveries = 0;
  };
  Record* Find(const EnemyAIController& enemy);
  const Record* Find(const EnemyAIController& enemy) const;

  std::vector<Record> records_;
};

}  // namespace game
