/*
 * Plays a list of waves as chained sequences: a start delay leads to NextWave, which waits out the
 * wave's pause, spawns its entries side by side and lowers isSpawning. Deaths come back through
 * OnEnemyDead, which tops up the matching tracker and then asks CheckWaveCleared whether the wave
 * is over. That check also runs from Update and at the end of spawning, and waveInProgress_ makes
 * sure the end is announced once. Enemies are placed beyond the camera's view and snapped to
 * walkable ground, and the stranded ones are moved the same way from Update.
 */
#include "game/rooms/EnemySpawner.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Plane.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/LevelSystem.h"
#include "game/services/RunTally.h"
#include "game/services/SoundManager.h"
#include "game/train/CargoUnit.h"

namespace game {

// ------------------------------------------------------------------ life cycle

void EnemySpawner::OnAwakeEvent() { MainCamera(); }

// The death event is global, so deaths of enemies this spawner did not create arrive here too;
// OnEnemyDead filters them by looking in activeEnemies.
void EnemySpawner::OnEnableEvent() {
  enemyDeath_ = EnemyAIController::OnEnemyDeathGlobal.Subscribe([this](EnemyAIController& e) { OnEnemyDead(e); });
}

void EnemySpawner::OnDisableEvent() { enemyDeath_.Reset(); }

engine::Camera* EnemySpawner::MainCamera() {
  // The camera is looked up again only while the reference is empty, so a camera that is missing
  // at awake, or destroyed later, is picked up by the next call.
  if (!mainCamera) {
    if (!CameraManager::IsInstanceNull()) mainCamera = CameraManager::Instance()->MainCamera();
    if (!mainCamera) {
      if (engine::GameObject* tagged = scene().FindWithTag("MainCamera"))
        mainCamera = tagged->GetComponent<engine::Camera>();
    }
  }
  return mainCamera.Get();
}

const EnemiesData* EnemySpawner::Catalogue() const { return enemiesData ? enemiesData : DataManager::GetEnemiesData(); }

// ------------------------------------------------------------------ waves

void EnemySpawner::InitializeWaves(const std::vector<WaveData>& list) {
  StopWaveSequences();
  // StopWaveSequences does not cover the start delay. Without this line a second call within that
  // delay would leave two first-wave starts pending.
  StopSequence(startSequence_);
  waves = list;
  currentWaveIndex = 0;
  startSequence_ = StartSequence(StartFirstWave());
}

engine::Sequence EnemySpawner::StartFirstWave() {
  co_await engine::WaitRealtime(settings.firstWaveDelay);
  waveSequence_ = StartSequence(NextWave());
}

void EnemySpawner::SpawnNextInLineWave() {
  StopWaveSequences();
  activeSpawnTrackers.clear();
  waveSequence_ = StartSequence(NextWave());
}

// Each entry runs as a sequence of its own, so every handle is stopped here, not just the wave's.
// With both flags lowered, CheckWaveCleared ignores deaths until NextWave raises them again.
void EnemySpawner::StopWaveSequences() {
  StopSequence(nextWaveLater_);
  StopSequence(waveSequence_);
  for (engine::SequenceHandle& entry : entrySequences_) StopSequence(entry);
  entrySequences_.clear();
  isSpawning = false;
  waveInProgress_ = false;
}

engine::Sequence EnemySpawner::NextWave() {
  if (currentWaveIndex >= GetTotalWave()) {
    OnAllWaveFinished.Raise();
    co_return;
  }
  // Raised before the pause, together with waveInProgress_ below: while it is set, neither a death
  // nor Update can take the still empty wave for a cleared one.
  isSpawning = true;
  // A copy: the list may be replaced while the wave runs.
  const WaveData wave = waves[static_cast<std::size_t>(currentWaveIndex)];
  _TotalEnemiesInWave = 0;
  ++currentWaveIndex;
  _TotalEnemiesInWave = wave.TotalCount();
  _TotalKilledInWave = 0;
  waveInProgress_ = true;

  // A pause holds the countdown: no wave starts behind the pause menu or a perk choice.
  co_await GameManager::WaitPlayTime(wave.timeBetweenWaves);
  OnWaveStarted.Raise();
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::WaveStart);
  co_await SpawnWave(wave);
  // Must drop before the check below, which returns at once while spawning is on.
  isSpawning = false;
  // The last enemy may have died before the spawning was over.
  CheckWaveCleared();
}

// The reference stays valid across the waits because it points at the copy held by NextWave, which
// is itself waiting for this sequence.
engine::Sequence EnemySpawner::SpawnWave(const WaveData& wave) {
  entrySequences_.clear();
  for (const EnemySpawn& entry : wave.enemies) {
    activeSpawnTrackers.push_back(EnemySpawnTracker{entry, wave, 0});
    // The entry gets its tracker's index, not a reference: later push_backs may move the trackers
    // in memory.
    entrySequences_.push_back(StartSequence(SpawnEntry(activeSpawnTrackers.size() - 1)));
  }
  // Copies: the list is emptied when the next wave starts.
  const std::vector<engine::SequenceHandle> entries = entrySequences_;
  // The entries run at the same time, so waiting for them one after another takes only as long as
  // the slowest.
  for (const engine::SequenceHandle& entry : entries) co_await engine::WaitFor(entry);
  entrySequences_.clear();
  // The elite and the boss go straight to SpawnEnemy without a tracker of their own. They still
  // join activeEnemies, so the wave cannot end before they are gone.
  if (wave.hasEliteEnemy) SpawnEnemy(wave.EliteSpawn(), wave);
  if (wave.hasBossEnemy) SpawnEnemy(wave.BossSpawn(), wave);
}

engine::Sequence EnemySpawner::SpawnEntry(std::size_t trackerIndex) {
  if (trackerIndex >= activeSpawnTrackers.size()) co_return;
  const EnemySpawn entry = activeSpawnTrackers[trackerIndex].spawnData;
  // Only the opening group is created here, the rest come as replacements from OnEnemyDead. With 4
  // on screen and a count of 10 this loop makes 4; with a count of 3 it makes 3.
  const int initial = std::min(entry.EnemyOnScreenAtATime, entry.count);
  for (int i = 0; i < initial; ++i) {
    // Replacements of early deaths count toward the entry's total: never more than `count`.
    if (trackerIndex >= activeSpawnTrackers.size()) co_return;
    EnemySpawnTracker& tracker = activeSpawnTrackers[trackerIndex];
    // Example with count 3 and 3 on screen: the first enemy dies during the delay and its
    // replacement makes the total 2, the second pass makes it 3, and the third pass stops here.
    if (tracker.spawnedCount >= tracker.spawnData.count) co_return;
    SpawnTracked(tracker);
    co_await GameManager::WaitPlayTime(entry.spawnDelay);
  }
}

void EnemySpawner::SpawnTracked(EnemySpawnTracker& tracker) {
  // Counted before placing, so an enemy that cannot be placed still uses up one of the entry's
  // count and cannot keep the entry open.
  ++tracker.spawnedCount;
  // Copies: spawning may add trackers elsewhere and move this one.
  const EnemySpawn entry = tracker.spawnData;
  const WaveData wave = tracker.waveData;
  SpawnEnemy(entry, wave);
}

engine::GameObject* EnemySpawner::SpawnEnemy(const EnemySpawn& entry, const WaveData& wave) {
  engine::GameObject* enemy = PlaceEnemy(entry, wave.difficulty);
  if (enemy) activeEnemies.emplace_back(enemy);
  return enemy;
}

// Calls PlaceEnemy directly, which keeps the enemy out of activeEnemies. The difficulty is that of
// the wave started last, at currentWaveIndex - 1, or Easy before the first wave.
engine::GameObject* EnemySpawner::SpawnOutsideWaves(const EnemySpawn& entry) {
  const eDifficulty difficulty = currentWaveIndex > 0 && currentWaveIndex <= GetTotalWave()
                                     ? waves[static_cast<std::size_t>(currentWaveIndex - 1)].difficulty
                                     : eDifficulty::Easy;
  return PlaceEnemy(entry, difficulty);
}

engine::GameObject* EnemySpawner::PlaceEnemy(const EnemySpawn& entry, eDifficulty difficulty) {
  const EnemiesData* catalogue = Catalogue();
  // Both checks come before anything is created, so a refused spawn leaves nothing in the scene
  // and the caller gets null.
  if (!catalogue || !catalogue->GetModelTemplate(entry.enemyVariant)) return nullptr;
  if (!enemyTemplate || !*enemyTemplate) return nullptr;

  // A spot off the walkable ground (over the track, beyond the fields) would leave the enemy
  // standing there for good: it goes to the nearest point of the ground instead.
  const glm::vec3 drawn = GetOffScreenPosition();
  const glm::vec3 position = GroundPoint(drawn, settings.recovery.placementRadius).value_or(drawn);
  engine::GameObject* parent = enemySpawnParent.Get();
  engine::GameObject& enemy =
      scene().Instantiate(*enemyTemplate, position, engine::math::kIdentity, parent ? &parent->transform() : nullptr);
  enemy.SetActive(true);
  if (auto* controller = enemy.GetComponent<EnemyAIController>()) {
    controller->enemyType = entry.enemyType;
    controller->enemyVariant = entry.enemyVariant;
    controller->enemyColorType = entry.enemyColorType;
    controller->enemyDifficulty = difficulty;
  }
  if (auto* loot = enemy.GetComponent<EnemyResourcesManager>()) {
    if (entry.enemyType == EnemyType::Boss) loot->XPToGive *= settings.bossXpMultiplier;
    if (entry.enemyType == EnemyType::Elite) loot->XPToGive *= settings.eliteXpMultiplier;
  }
  return &enemy;
}

// ------------------------------------------------------------------ deaths and wave ends

void EnemySpawner::OnEnemyDead(EnemyAIController& enemy) {
  OnEnemyDead(enemy.gameObject(), enemy.enemyType, enemy.enemyVariant);
}

void EnemySpawner::OnEnemyDead(engine::GameObject& enemy, EnemyType type, EnemyVariant variant) {
  auto it = std::find_if(activeEnemies.begin(), activeEnemies.end(),
                         [&](const engine::Ref<engine::GameObject>& e) { return e.Get() == &enemy; });
  // Enemies from outside the waves end here, and so does a second report of the same enemy, since
  // the first one erased it. Neither changes the kill count.
  if (it == activeEnemies.end()) return;
  activeEnemies.erase(it);
  ++_TotalKilledInWave;

  for (std::size_t i = 0; i < activeSpawnTrackers.size(); ++i) {
    EnemySpawnTracker& tracker = activeSpawnTrackers[i];
    if (tracker.spawnData.enemyType != type || tracker.spawnData.enemyVariant != variant) continue;
    // A replacement is spawned before CheckWaveCleared runs below, so the wave does not look empty
    // between a death and its replacement. The break limits one death to one replacement.
    if (tracker.spawnedCount < tracker.spawnData.count) SpawnTracked(tracker);
    break;
  }
  CheckWaveCleared();
}

// Counting also cleans: references whose object is gone are erased first, so a call can change
// activeEnemies and must not be made while looping over it.
int EnemySpawner::ActiveEnemyCount() {
  activeEnemies.erase(std::remove_if(activeEnemies.begin(), activeEnemies.end(),
                                     [](const engine::Ref<engine::GameObject>& e) { return !e; }),
                      activeEnemies.end());
  return static_cast<int>(activeEnemies.size());
}

double EnemySpawner::PlayClock() const {
  return GameManager::IsInstanceNull() ? time().time : GameManager::Instance()->PlayTime();
}

void EnemySpawner::Update() {
  const double now = PlayClock();
  if (now >= nextRecoveryCheck_) {
    // The next check is set from the current time, not from the missed due time, so a long frame
    // leads to one check and not to several in a row.
    nextRecoveryCheck_ = now + settings.recovery.checkInterval;
    RecoverStrandedEnemies();
  }
  // Enemies removed without dying (destroyed by something else) must not hold the wave forever.
  if (waveInProgress_ && !isSpawning) CheckWaveCleared();
}

void EnemySpawner::RecoverStrandedEnemies() {
  stranded_.Prune();
  if (GameManager::isGamePause || ActiveEnemyCount() == 0) return;
  const glm::vec3 character = CharacterPosition();
  const double now = PlayClock();
  // A copy: recovering may remove enemies and spawn their replacements.
  const std::vector<engine::Ref<engine::GameObject>> enemies = activeEnemies;
  for (const engine::Ref<engine::GameObject>& ref : enemies) {
    engine::GameObject* object = ref.Get();
    // An earlier pass of this loop may have removed this enemy, since the loop walks a copy of the
    // list.
    if (!object || object->IsDestroyRequested()) continue;
    auto* enemy = object->GetComponent<EnemyAIController>();
    if (!enemy) continue;
    if (stranded_.Check(*enemy, character, now, settings.recovery) != StrandedEnemyWatch::Reason::None) Recover(*enemy);
  }
}

void EnemySpawner::Recover(EnemyAIController& enemy) {
  RunTally::Count("enemiesRecovered");
  // An enemy is moved only while it has recoveries left, ground is found near the drawn spot and
  // Relocate accepts it. If one of these fails, control falls through to the removal below.
  if (stranded_.Recoveries(enemy) < settings.recovery.maxRecoveries) {
    if (const std::optional<glm::vec3> spot = GroundPoint(GetOffScreenPosition(), settings.recovery.placementRadius)) {
      if (enemy.Relocate(*spot)) {
        stranded_.Recovered(enemy, time().time);
        return;
      }
    }
  }
  // Nowhere to go, or stranded once too often: it leaves the fight without loot, and its wave
  // counts it as ended (and replaces it, as for a death).
  engine::GameObject& object = enemy.gameObject();
  // The identity is read before the object is handed to Destroy, because OnEnemyDead needs it to
  // find the tracker to top up.
  const EnemyType type = enemy.enemyType;
  const EnemyVariant variant = enemy.enemyVariant;
  scene().Destroy(object);
  OnEnemyDead(object, type, variant);
}

std::optional<glm::vec3> EnemySpawner::GroundPoint(const glm::vec3& point, float radius) {
  engine::NavigationSystem* navigation = scene().GetSystem<engine::NavigationSystem>();
  if (!navigation) return std::nullopt;
  std::optional<glm::vec3> best;
  float bestDistance = 0.0f;
  for (engine::NavMeshSurface* surface : navigation->Surfaces()) {
    // Wagon decks have surfaces of their own and are skipped, otherwise an enemy could be put on
    // the train.
    if (!surface->IsActiveAndEnabled() || surface->gameObject().GetComponentInParent<CargoUnit>()) continue;
    const engine::NavMeshHit hit = surface->SamplePosition(point, radius);
    // Surfaces may overlap or lie close together, so the smallest distance wins: hits at 3 and 1.5
    // give the second point. With no hit within the radius the result stays empty.
    if (hit && (!best || hit.distance < bestDistance)) {
      best = hit.position;
      bestDistance = hit.distance;
    }
  }
  return best;
}

void EnemySpawner::CheckWaveCleared() {
  if (!waveInProgress_ || isSpawning || ActiveEnemyCount() > 0) return;
  // Lowered before the events are raised, so a listener that leads back here cannot end the same
  // wave twice.
  waveInProgress_ = false;
  // currentWaveIndex already counts the wave that has just ended. With 3 waves, clearing the first
  // gives 1 < 3 and waves[0] is the finished one; clearing the third gives 3 and takes the other
  // branch.
  if (currentWaveIndex < GetTotalWave()) {
    // A copy: a listener may replace the list.
    const WaveData finished = waves[static_cast<std::size_t>(currentWaveIndex - 1)];
    _TotalKilledInWave = 0;
    OnWaveEnded.Raise(finished);
    if (!finished.hasCheckPoint) nextWaveLater_ = StartSequence(StartNextWaveLater());
  } else {
    OnAllWaveFinished.Raise();
  }
}

engine::Sequence EnemySpawner::StartNextWaveLater() {
  // This delay runs in real time, also during a pause. The wave's own timeBetweenWaves follows it
  // in NextWave, so the gap between two waves is the sum of both.
  co_await engine::WaitRealtime(settings.nextWaveDelay);
  SpawnNextInLineWave();
}

// ------------------------------------------------------------------ where enemies appear

bool EnemySpawner::PlayerCameraReady() const {
  if (CameraManager::IsInstanceNull()) return false;
  const CameraConfig* config = CameraManager::Instance()->GetCameraConfig(CameraStates::Player);
  return config && config->m_VirtualCamera;
}

glm::vec3 EnemySpawner::CharacterPosition() const {
  LevelSystem* levels =
      LevelSystem::IsInstanceNull() ? scene().FindObjectOfType<LevelSystem>() : LevelSystem::Instance();
  if (levels) {
    if (engine::GameObject* character = levels->Player()) return character->transform().Position();
    // Without a character the train is what the enemies come for.
    if (engine::Transform* train = levels->Train()) return train->Position();
  }
  return glm::vec3(0.0f);
}

// Projects the four corners of the view onto the ground, takes the box around them along the world
// axes, and draws a point beyond one of its sides.
glm::vec3 EnemySpawner::GetOffScreenPosition() {
  engine::Camera* camera = MainCamera();
  if (!PlayerCameraReady() || !camera) return glm::vec3(0.0f);

  const glm::vec3 p = CharacterPosition();
  // The plane lies at the character's height, so the box fits the ground the character stands on
  // even where that is not at zero.
  const engine::Plane ground(engine::math::kUp, p);
  constexpr std::array<glm::vec2, 4> kCorners{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
  glm::vec2 lo(0.0f), hi(0.0f);
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    const engine::Ray ray = camera->ViewportPointToRay(glm::vec3(kCorners[i], 0.0f));
    float distance = 0.0f;
    glm::vec3 hit(0.0f);
    if (ground.Raycast(ray, distance) && distance > 0.0f) hit = ray.GetPoint(distance);
    const glm::vec2 xz(hit.x, hit.z);
    // The first corner sets both limits. Starting from zero instead would always stretch the box
    // to the world origin. In lo and hi, y holds the world's z.
    lo = i == 0 ? xz : glm::min(lo, xz);
    hi = i == 0 ? xz : glm::max(hi, xz);
  }

  engine::Random& random = scene().random();
  const float margin = random.Range(settings.offScreenMargin.x, settings.offScreenMargin.y);
  const int side = random.Range(0, 4);
  float x = 0.0f, z = 0.0f;
  // With lo (-10, -6), hi (10, 8) and a margin of 2, side 0 gives x = -12 with z between -6 and 8,
  // and the last side gives z = 10 with x between -10 and 10.
  switch (side) {
    case 0:
      x = lo.x - margin;
      z = random.Range(lo.y, hi.y);
      break;
    case 1:
      x = hi.x + margin;
      z = random.Range(lo.y, hi.y);
      break;
    case 2:
      x = random.Range(lo.x, hi.x);
      z = lo.y - margin;
      break;
    default:
      x = random.Range(lo.x, hi.x);
      z = hi.y + margin;
      break;
  }
  return glm::vec3(x, p.y, z);
}

}  // namespace game
