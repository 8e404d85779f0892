/*
 * Keeps the account of a run by listening to level starts and enemy deaths while enabled. Coins
 * are worked out on demand against the stored starting amount, and waves are read afresh from the
 * scene at each call.
 */
#include "game/ui/RunAccount.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/RoomManager.h"

namespace game {

void RunAccount::OnEnable() {
  // The node flow starts a level at every room: only the first start of this scene counts.
  levelStarted_ = GameManager::OnLevelStarted.Subscribe([this] {
    if (coinsAtStart < 0.0f) coinsAtStart = ResourcesManager::AvailableAmount(ResourceType::Coins);
  });
  enemyDeath_ = EnemyAIController::OnEnemyDeathGlobal.Subscribe([this](EnemyAIController&) { ++kills; });
}

void RunAccount::OnDisable() {
  levelStarted_.Reset();
  enemyDeath_.Reset();
}

float RunAccount::CoinsEarned() const {
  if (coinsAtStart < 0.0f) return 0.0f;
  // Spending can bring the amount below the start, which reads as nothing earned: from 100, 130
  // gives 30 and 80 gives 0.
  return std::max(0.0f, ResourcesManager::AvailableAmount(ResourceType::Coins) - coinsAtStart);
}

int RunAccount::WaveReached() const {
  if (const EnemySpawner* spawner = scene().FindObjectOfType<EnemySpawner>()) {
    // A spawner takes precedence over a room manager. Its index is raised to at least 1: with 5
    // waves, index 0 gives 1 and index 3 gives 3.
    return spawner->GetTotalWave() > 0 ? std::max(1, spawner->CurrentWaveIndex()) : 0;
  }
  if (const RoomManager* rooms = scene().FindObjectOfType<RoomManager>(); rooms && rooms->GetTotalWaves() > 0) {
    // The room's wave is counted from 0, so 0 is reported as 1.
    return rooms->GetCurrentWave() + 1;
  }
  return 0;
}

int RunAccount::WaveCount() const {
  if (const EnemySpawner* spawner = scene().FindObjectOfType<EnemySpawner>()) return spawner->GetTotalWave();
  if (const RoomManager* rooms = scene().FindObjectOfType<RoomManager>()) return rooms->GetTotalWaves();
  return 0;
}

}  // namespace game
