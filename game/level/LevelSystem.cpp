/*
 * Keeps one level of a list active and starts it when a level start is announced. CurrentLevel
 * chooses only if no level is set yet, while the event handler chooses afresh from the saved
 * counter; both go through ActivateChosenLevel. Enabling subscribes to the event and warps the
 * player, and disabling drops the subscription.
 */
#include "game/level/LevelSystem.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/level/Level.h"
#include "game/train/TrainController.h"

namespace game {

engine::Transform* LevelSystem::Train() const {
  TrainController* train = _Train.Get();
  return train ? &train->transform() : nullptr;
}

int LevelSystem::LevelIndexFor(int currentGameLevel, int totalLevels) {
  if (totalLevels <= 0) return -1;
  // With 3 levels, counter 7 gives 1. In C++ the remainder of -1 is -1, so adding 3 turns it into
  // 2, the last level.
  const int index = currentGameLevel % totalLevels;
  return index < 0 ? index + totalLevels : index;
}

Level* LevelSystem::CurrentLevel() {
  if (!_Level) ActivateChosenLevel();
  return _Level.Get();
}

void LevelSystem::OnAwakeEvent() { CurrentLevel(); }

void LevelSystem::OnEnableEvent() {
  levelStarted_ = GameManager::OnLevelStarted.Subscribe([this] { HandleLevelStarted(); });
  WarpPlayerToStart();
}

void LevelSystem::OnDisableEvent() { levelStarted_.Reset(); }

Level* LevelSystem::ActivateChosenLevel() {
  // The chosen level is switched off here too, so one that was already active goes off and on
  // again.
  for (const engine::Ref<Level>& level : _AllLevels) {
    if (Level* l = level.Get()) l->gameObject().SetActive(false);
  }
  const int index = LevelIndexFor(GameData::CurrentGameLevel(), TotalLevels());
  if (index < 0) return nullptr;
  Level* chosen = _AllLevels[static_cast<std::size_t>(index)].Get();
  _Level = chosen;
  if (chosen) chosen->gameObject().SetActive(true);
  return chosen;
}

void LevelSystem::HandleLevelStarted() {
  if (Level* level = ActivateChosenLevel()) level->StartLevel();
}

void LevelSystem::WarpPlayerToStart() {
  engine::GameObject* player = _Player.Get();
  engine::GameObject* start = _PlayerStartPos.Get();
  if (!player || !start) return;
  // A warp, not a walk: the agent is put on the surface at the marker.
  if (auto* agent = player->GetComponent<engine::NavMeshAgent>()) {
    agent->Warp(start->transform().Position());
  } else {
    player->transform().SetPosition(start->transform().Position());
  }
}

}  // namespace game
