#pragma once

#include <vector>

#include "engine/event/StaticEvent.h"
#include "game/core/Singleton.h"
#include "game/rooms/WaveData.h"

namespace game {

// The spawner of the track flow: plays the level's list of waves and announces their start and
// end.
//
// Placeholder: the static events that the train and the stations follow, and the hand-over of a
// level's waves. The rooms and waves subsystem completes it (the wave sequence, spawning off
// screen, replacements, SpawnNextInLineWave, the counters).
class EnemySpawner : public Singleton<EnemySpawner> {
 public:
  // A wave's pause has ended and its spawning begins.
  static inline engine::StaticEvent<> OnWaveStarted;
  // A wave other than the last has been cleared.
  static inline engine::StaticEvent<const WaveData&> OnWaveEnded;
  // The last wave has been cleared.
  static inline engine::StaticEvent<> OnAllWaveFinished;

  // Called by the level when it starts: the level's waves replace the list.
  void InitializeWaves(const std::vector<WaveData>& list);

  const std::vector<WaveData>& Waves() const { return waves; }
  int GetTotalWave() const { return static_cast<int>(waves.size()); }
  int CurrentWaveIndex() const { return currentWaveIndex; }

 private:
  std::vector<WaveData> waves;
  int currentWaveIndex = 0;
};

}  // namespace game
