#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/GameStates.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"
#include "game/rooms/EnemySpawn.h"
#include "game/rooms/RoomType.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class EnemiesData;
class EnemyAIController;
class RoomData;
struct WaveData;

// Runs the room of the node flow at which the player object has just arrived.
//
//   arrival (LevelManager::OnPlayerReachRoom)  SetupRoom: the room is armed and its
//                                              environment shown; a Mystery room draws its type
//   state Playing, then the travel transition ends
//                                              StartRoom: a combat room plays its waves one
//                                              after another; a choice room waits for its button
//   last wave cleared / the one choice made    CompleteRoom: the completed flag is saved,
//                                              OnRoomCompleted raised, the transition screen
//                                              shown; at its hold the game goes to PathSelection,
//                                              and 1.5 s after completion the room is put away
//                                              and the level's progression told
//
// The choice rooms: a Repair room's button repairs the train by the room's repairAmount (and its
// shield by armorAmount); a Lucky room opens the perk selection (eScreen::PerkSelectionScreen)
// through the screen manager once it starts, and completes when that closes, or shows its own
// perk buttons in a scene without one; an Armory room's weapon button puts the weapon's pickup
// (WeaponSelectionObject) down where the character stands, and walking into it unlocks and
// selects the weapon and completes the room.
//
// Waves: each entry of a wave spawns `count` enemies from the one generic enemy template, with
// its pause after each spawn, then the wave's elite and boss extras; the wave is cleared when
// no tracked enemy is left (dead, or destroyed by other means), then the wave's pause follows
// (3 s when it is 0 or less; none after the last wave). Every wait is in game time.
class RoomManager : public Singleton<RoomManager> {
 public:
  struct RoomObjectByRoomType {
    game::RoomType RoomType = game::RoomType::Combat;
    engine::Ref<engine::GameObject> RoomObject;
  };

  // The types a Mystery room can turn into, drawn uniformly.
  static constexpr RoomType kMysteryOutcomes[] = {RoomType::Combat, RoomType::Repair, RoomType::Lucky,
                                                  RoomType::Armory};

  RoomData* currentRoomData = nullptr;
  RoomType currentRoomType = RoomType::Combat;
  bool roomActive = false;
  bool roomCompleted = false;
  bool roomInProgress = false;
  RoomData* previousCurrentRoom = nullptr;

  const engine::ObjectTemplate* enemyTemplate = nullptr;
  engine::Ref<engine::GameObject> enemySpawnParent;
  std::vector<engine::Ref<engine::GameObject>> enemySpawnPoints;
  const EnemiesData* enemiesData = nullptr;

  int currentWaveIndex = 0;
  int totalWaves = 0;
  int enemiesAlive = 0;
  int enemiesSpawned = 0;

  engine::Ref<engine::GameObject> repairStationUI;
  engine::Ref<engine::Button> repairButton;
  // Says what the repair gives (optional).
  engine::Ref<engine::Text> repairLine;
  float repairTimer = 0.0f;
  engine::Ref<engine::GameObject> perkSelectionUI;
  engine::Ref<engine::GameObject> perkButtonParent;
  const engine::ObjectTemplate* perkButtonTemplate = nullptr;
  engine::Ref<engine::GameObject> weaponSelectionUI;
  engine::Ref<engine::GameObject> weaponButtonParent;
  const engine::ObjectTemplate* weaponButtonTemplate = nullptr;
  // The crate a chosen weapon is handed over in (carries a WeaponSelectionObject).
  const engine::ObjectTemplate* weaponPickupTemplate = nullptr;

  std::vector<engine::Ref<engine::GameObject>> roomEnvironmentObjects;
  std::vector<RoomObjectByRoomType> roomEnvironmentObjectsByRoomTypes;
  engine::Ref<engine::GameObject> roomStartEffect;
  engine::Ref<engine::GameObject> roomCompleteEffect;
  engine::Ref<engine::AudioSource> roomAudioSource;
  std::string roomStartSound;  // clip names
  std::string roomCompleteSound;

  engine::SequenceHandle currentRoomSequence;
  engine::SequenceHandle startWait_;  // waiting for the arrival's transition to end
  bool hasSelectedChoice = false;
  bool isTransitionCompleted = false;

  // Tuning, set from content (defaults are the game's).
  float completionDelay = 1.5f;        // seconds from completion to putting the room away
  float defaultWavePause = 3.0f;       // pause after a wave whose timeBetweenWaves is 0 or less
  float spawnSpread = 2.0f;            // enemies land up to this far from their spawn point in x and z
  float eliteXpMultiplier = 2.0f;      // experience of an Elite enemy, times its template's
  float bossXpMultiplier = 4.0f;       // experience of a Boss enemy, times its template's
  float repairTimerDuration = 15.0f;   // GetRepairTimer
  float roomEnterDelay = 0.05f;        // OnRoomEnter after the transition's hold
  float waveClearPollInterval = 0.1f;  // how often a wave's enemies are checked while it runs
  // An enemy this long beyond the character's reach (its weapon's range), which would keep the
  // wave from ever ending, is brought back at the spawn point nearest the character; 0: never.
  float strandedAfter = 10.0f;

  static inline engine::StaticEvent<RoomData*> OnRoomEnter;
  static inline engine::StaticEvent<RoomData*> OnRoomStarted;
  static inline engine::StaticEvent<RoomData*> OnRoomCompleted;
  static inline engine::StaticEvent<RoomData*> OnRoomFailed;
  static inline engine::StaticEvent<int> OnWaveStarted;
  static inline engine::StaticEvent<int> OnWaveCompleted;
  static inline engine::StaticEvent<EnemyType> OnEnemyKilled;

  // Arms `room` (ignored when none): reset, set up by type, environment shown.
  void SetupRoom(RoomData* room);
  // Starts the armed room; refused unless it is active, has data, is not in progress and has
  // not been completed.
  void StartRoom();
  // Completes the current room once (nothing without a room).
  void CompleteRoom();
  // Fails the current room once (nothing when it is completed or there is none).
  void FailRoom();

  // Repairs the train, then completes the room (once, while it is in progress).
  void OnRepairButtonClicked();
  void OnPerkSelected(int /*perkIndex*/) { SelectChoice(); }
  // Hands the weapon over as its pickup where the character stands (the pickup completes the
  // room); without a pickup or a character, completes the room at once.
  void OnWeaponSelected(int weaponIndex);
  // Clears the saved current-room flag of the current room.
  void OnPlayerLeaveRoom();
  RoomData* SetPreviousCurrentRoom(RoomData* room) {
    previousCurrentRoom = room;
    return room;
  }
  // Clears the saved current-room flag of previousCurrentRoom, when there is one.
  void SetPreviousRoomNotCurrent();
  // Restarts the repair timer and returns its length.
  float GetRepairTimer() {
    repairTimer = repairTimerDuration;
    return repairTimer;
  }

  RoomData* GetCurrentRoomData() const { return currentRoomData; }
  RoomType GetCurrentRoomType() const { return currentRoomType; }
  bool IsRoomActive() const { return roomActive; }
  bool IsRoomCompleted() const { return roomCompleted; }
  bool IsRoomInProgress() const { return roomInProgress; }
  bool IsInCombat() const { return IsCombatRoomType(currentRoomType) && roomInProgress && !roomCompleted; }
  int GetCurrentWave() const { return currentWaveIndex; }
  // One enemy of `entry` into the room's fight, counted with the wave under way.
  void SpawnEnemy(const EnemySpawn& entry);
  int GetTotalWaves() const { return totalWaves; }
  int GetEnemiesAlive() const { return enemiesAlive; }
  int GetEnemiesSpawned() const { return enemiesSpawned; }
  // The enemies of the current room that are still tracked, in spawn order.
  std::vector<EnemyAIController*> GetSpawnedEnemies() const;

  void DebugCompleteRoom() { CompleteRoom(); }
  void DebugFailRoom() { FailRoom(); }
  // Hands every tracked enemy to the death handler (it stops being tracked; it is not destroyed).
  void DebugKillAllEnemies();

 protected:
  void OnAwakeEvent() override;
  void OnStartEvent() override;
  void OnDestroyEvent() override;

 private:
  struct Tracked {
    engine::Ref<EnemyAIController> enemy;
    engine::Subscription death;
    float outOfReach = 0.0f;  // seconds beyond the character's reach
  };

  void HandleGameStateChange(GameStates state);
  void HandlePlayerReachRoom();
  void HandleHoldDurationComplete();
  void SetupByType(RoomType type);
  void ActivateRoom();
  void DeactivateRoom();
  void ResetRoom();
  void HidePanels();
  void CreateButtons(const engine::Ref<engine::GameObject>& parent, const engine::ObjectTemplate* tmpl, int count,
                     bool weapons);
  void DescribeWeaponButton(engine::GameObject& button, int index) const;
  bool DropWeaponPickup(int weaponIndex);
  void ShowOwnPerkButtons();
  static bool PerkSelectionOpen();
  void SelectChoice();
  void HandleEnemyDeath(EnemyAIController* enemy);
  void DropVanishedEnemies();
  // Brings back the enemies that have stayed out of the character's reach for strandedAfter.
  void RecoverStrandedEnemies(float elapsed);
  void SyncAlive() { enemiesAlive = static_cast<int>(spawnedEnemies.size()); }

  engine::Sequence CombatSequence(RoomData* room);
  engine::Sequence SpawnWave(const WaveData* wave);
  engine::Sequence WaitForWaveCleared();
  engine::Sequence CompletionSequence();
  engine::Sequence StartWhenTransitionEnds();
  engine::Sequence OfferPerks();

  std::vector<Tracked> spawnedEnemies;  // with each one's death subscription
  engine::Subscription stateChange_;
  engine::Subscription transitionComplete_;
  engine::Subscription holdComplete_;
  engine::Subscription reachRoom_;
  engine::Subscription repairClick_;
  engine::Subscription holdOnce_;  // the completion's one-shot return to path selection
};

}  // namespace game
