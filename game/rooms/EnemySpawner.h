#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/EnemySpawnTracker.h"
#include "game/rooms/SpawnerSettings.h"
#include "game/rooms/StrandedEnemyWatch.h"
#include "game/rooms/WaveData.h"
#include "game/rooms/eDifficulty.h"

namespace engine {
class Camera;
class GameObject;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class EnemiesData;
class EnemyAIController;

// The spawner of the track flow: plays the level's flat list of waves. Each wave waits its
// pause, then every entry spawns side by side just outside the camera's view around the
// character, keeping at most EnemyOnScreenAtATime of the entry alive and replacing each one that
// dies until the entry's count has been created; the wave's elite and boss come last. A cleared
// wave starts the next one 2 s later, unless it leads to a checkpoint: then the checkpoint
// starts it (SpawnNextInLineWave). Only enemies this spawner created count.
//
// A wave ends when its last enemy is gone after all its spawning: whether that enemy dies
// before or after the spawning has ended, and also when the wave created no enemy at all.
//
// An enemy that can no longer reach the train or be reached (left behind, off the walkable
// ground, stuck out of the fight) is brought back near the train, to a spot drawn as for a new
// enemy; one that cannot be placed, or has been brought back too often, is removed without loot
// and counts as ended for its wave (settings.recovery).
class EnemySpawner : public Singleton<EnemySpawner> {
 public:
  // A wave's pause has ended and its spawning begins.
  static inline engine::StaticEvent<> OnWaveStarted;
  // A wave other than the last has been cleared.
  static inline engine::StaticEvent<const WaveData&> OnWaveEnded;
  // The last wave has been cleared, or a wave was asked for when none was left.
  static inline engine::StaticEvent<> OnAllWaveFinished;

  // Set on the scene object.
  const engine::ObjectTemplate* enemyTemplate = nullptr;
  engine::Ref<engine::GameObject> enemySpawnParent;
  const EnemiesData* enemiesData = nullptr;  // the registry's catalogue when not set
  SpawnerSettings settings;

  std::vector<WaveData> waves;
  // Waves started so far: while wave k (from 0) pauses or runs it is k + 1.
  int currentWaveIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> activeEnemies;
  // From the start of a wave's pause until its last spawn.
  bool isSpawning = false;
  engine::Ref<engine::Camera> mainCamera;
  std::vector<EnemySpawnTracker> activeSpawnTrackers;

  // Called by the level when it starts: the level's waves replace the list, and the first wave
  // begins 0.5 s later (real time). A wave sequence still running from an earlier list stops.
  void InitializeWaves(const std::vector<WaveData>& list);
  // Starts the next wave now (after a checkpoint; 2 s after a cleared wave otherwise).
  void SpawnNextInLineWave();
  // One enemy outside the waves (the developer's): placed as a wave's enemy would be, counted in
  // no wave, so its death neither ends a wave nor calls a replacement. Null when it cannot be
  // placed (no catalogue entry, no template).
  engine::GameObject* SpawnOutsideWaves(const EnemySpawn& entry);
  // The enemies' death event: counts and replaces the enemies of this spawner.
  void OnEnemyDead(EnemyAIController& enemy);
  // The same for any dying object of this spawner, with the identity it died with.
  void OnEnemyDead(engine::GameObject& enemy, EnemyType type, EnemyVariant variant);

  const std::vector<WaveData>& Waves() const { return waves; }
  int GetTotalWave() const { return static_cast<int>(waves.size()); }
  int CurrentWaveIndex() const { return currentWaveIndex; }
  int TotalEnemiesInWave() const { return _TotalEnemiesInWave; }
  int TotalEnemiesInWaveKilled() const { return _TotalKilledInWave; }
  // From the start of a wave's pause until it is cleared.
  bool WaveInProgress() const { return waveInProgress_; }
  // The enemies created and not yet dead, dropping those destroyed some other way.
  int ActiveEnemyCount();

  // Where the next enemy would stand: just outside the view around the character (the world
  // origin while the player camera is not ready).
  glm::vec3 GetOffScreenPosition();
  // Looks for stranded enemies now and brings them back (or removes them); Update does it every
  // settings.recovery.checkInterval seconds of game time.
  void RecoverStrandedEnemies();

 protected:
  void OnAwakeEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;
  void Update() override;

 private:
  // Game time without the pauses (GameManager::PlayTime): an enemy held by a pause is not stuck.
  double PlayClock() const;
  engine::Sequence StartFirstWave();
  engine::Sequence NextWave();
  engine::Sequence SpawnWave(const WaveData& wave);
  engine::Sequence SpawnEntry(std::size_t trackerIndex);
  engine::Sequence StartNextWaveLater();
  void SpawnTracked(EnemySpawnTracker& tracker);
  engine::GameObject* SpawnEnemy(const EnemySpawn& entry, const WaveData& wave);
  engine::GameObject* PlaceEnemy(const EnemySpawn& entry, eDifficulty difficulty);
  // The wave is over once nothing of it is alive or still to come.
  void CheckWaveCleared();
  void StopWaveSequences();
  const EnemiesData* Catalogue() const;
  bool PlayerCameraReady() const;
  glm::vec3 CharacterPosition() const;
  engine::Camera* MainCamera();
  // The nearest point of the walkable ground (not a wagon's deck) within `radius` of `point`.
  std::optional<glm::vec3> GroundPoint(const glm::vec3& point, float radius);
  void Recover(EnemyAIController& enemy);

  int _TotalEnemiesInWave = 0;
  int _TotalKilledInWave = 0;
  // A wave has started and not ended yet.
  bool waveInProgress_ = false;
  engine::SequenceHandle startSequence_;
  engine::SequenceHandle waveSequence_;
  engine::SequenceHandle nextWaveLater_;
  std::vector<engine::SequenceHandle> entrySequences_;
  engine::Subscription enemyDeath_;
  StrandedEnemyWatch stranded_;
  double nextRecoveryCheck_ = 0.0;
};

}  // namespace game
