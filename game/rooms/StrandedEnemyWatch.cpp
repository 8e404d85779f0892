/*
 * Decides from distances and elapsed time whether an enemy needs bringing back, and counts how
 * often that has happened. Check only gives a reason and updates its own record; it moves nothing.
 * The caller acts on the reason and then calls Recovered, which restarts the timers but keeps the
 * count. The time is passed in, so the caller's calls must share one clock.
 */
#include "game/rooms/StrandedEnemyWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyAIController.h"

namespace game {

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// The pointer leads into the vector, so it is good only until a record is added or erased.
StrandedEnemyWatch::Record* StrandedEnemyWatch::Find(const EnemyAIController& enemy) {
  for (Record& r : records_) {
    if (r.enemy.Get() == &enemy.gameObject()) return &r;
  }
  return nullptr;
}

const StrandedEnemyWatch::Record* StrandedEnemyWatch::Find(const EnemyAIController& enemy) const {
  return const_cast<StrandedEnemyWatch*>(this)->Find(enemy);
}

StrandedEnemyWatch::Reason StrandedEnemyWatch::Check(const EnemyAIController& enemy, const glm::vec3& character,
                                                     double now, const EnemyRecoverySettings& s) {
  const engine::NavMeshAgent* agent = enemy.agent.Get();
  // Leaves before a record is made or changed, so a dead, uninitialised or paused enemy never
  // starts a timer here.
  if (!agent || enemy.isDead || !enemy._isInitialized || enemy.gamePaused) return Reason::None;
  const float distance = FlatDistance(enemy.transform().Position(), character);
  Record* record = Find(enemy);
  if (!record) {
    records_.push_back(Record{&enemy.gameObject(), distance, now, -1.0, 0});
    record = &records_.back();
  }

  // Distance alone decides and needs no waiting time, so this comes before the timers, which stay
  // as they were.
  if (distance > s.leftBehindDistance) return Reason::LeftBehind;

  // A jump switches the agent off for its flight; that is not being off the ground.
  const bool offMesh = !enemy._IsJumping && !agent->isOnNavMesh();
  if (!offMesh) {
    // A single look on the mesh or in a jump clears the timer, so the looks off the mesh must
    // follow one another.
    record->offMeshSince = -1.0;
  } else if (record->offMeshSince < 0.0) {
    // The first look off the mesh only notes the time: seen at 20 s with offMeshSeconds 3, the
    // enemy is reported from 23 s on.
    record->offMeshSince = now;
  } else if (now - record->offMeshSince >= s.offMeshSeconds) {
    return Reason::OffMesh;
  }

  // In the fight, or coming closer: not stuck.
  if (distance <= s.engagedDistance || distance <= record->closest - s.stuckProgress) {
    // Progress is measured from the last accepted distance. With closest 30 and stuckProgress 1,
    // coming to 29.5 changes nothing, but 29 restarts the wait; slow steps therefore add up.
    // Inside engagedDistance the value follows the enemy even when it moves away.
    record->closest = distance;
    record->closestTime = now;
  } else if (now - record->closestTime >= s.stuckSeconds) {
    return Reason::Stuck;
  }
  return Reason::None;
}

int StrandedEnemyWatch::Recovered(const EnemyAIController& enemy, double now) {
  Record* record = Find(enemy);
  if (!record) {
    // An enemy can be brought back without ever having been checked; the 0 distance given here is
    // overwritten below.
    records_.push_back(Record{&enemy.gameObject(), 0.0f, now, -1.0, 0});
    record = &records_.back();
  }
  ++record->recoveries;
  // Its next distance is taken as its closest: it has a fresh `stuckSeconds` to come on.
  record->closest = std::numeric_limits<float>::max();
  record->closestTime = now;
  record->offMeshSince = -1.0;
  return record->recoveries;
}

int StrandedEnemyWatch::Recoveries(const EnemyAIController& enemy) const {
  const Record* record = Find(enemy);
  return record ? record->recoveries : 0;
}

void StrandedEnemyWatch::Prune() {
  // A record's count of recoveries goes with it.
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return !r.enemy; }),
                 records_.end());
}

}  // namespace game
