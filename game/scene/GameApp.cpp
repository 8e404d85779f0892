#include "game/scene/GameApp.h"

#include <system_error>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/Application.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Log.h"
#include "game/core/SceneLoader.h"
#include "game/core/StorageManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/rooms/EnemySpawner.h"
#include "game/scene/Autopilot.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/services/JsonlAnalyticsService.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"
#include "game/train/TrainController.h"
#include "game/traps/TrapManager.h"

namespace game {

namespace {
constexpr const char* kBootScene = "Boot";
constexpr const char* kGameScene = "Game";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init(const GameOptions& options, engine::content::ContentDiagnostics& diagnostics) {
  Shutdown();
  options_ = options;
  content_ = std::make_unique<GameContent>();
  if (!content_->Load(options_.contentDir, diagnostics)) {
    content_.reset();
    return false;
  }

  const engine::DataFolder folder = engine::DataFolder::Resolve(options_.dataDir.string());
  dataDir_ = folder.Path();
  Application::SetPersistentDataPath(dataDir_);
  if (folder.Ok()) {
    store_ = std::make_unique<engine::SqliteKeyValueStore>(folder.File(engine::SqliteKeyValueStore::kDefaultFileName),
                                                           [](const std::string& message) { LogError(message); });
  } else {
    // The game runs without saved values rather than not at all.
    LogError(folder.Error());
    store_ = std::make_unique<engine::MemoryKeyValueStore>();
  }
  previousStore_ = &engine::Prefs::Store();
  engine::Prefs::Use(store_.get());

  analytics_ = std::make_unique<JsonlAnalyticsService>(dataDir_ / kAnalyticsFile, options_.analyticsInitDelaySteps);
  PublisherSdk::Use(analytics_.get());

  tally_ = std::make_unique<RunTally>();
  RunTally::Use(tally_.get());

  scene_ = std::make_unique<engine::Scene>();
  scene_->MakeCurrent();
  scene_->random().Seed(options_.seed);
  auto& loader = scene_->AddSystem<SceneLoader>();
  loader.AddScene(kBootScene, [](engine::Scene& s) { BuildBootScene(s); });
  GameContent* content = content_.get();
  const LevelFlow flow = options_.flow;
  loader.AddScene(kGameScene, [content, flow](engine::Scene& s) { BuildGameScene(s, *content, flow); });
  loader.LoadScene(0);
  loader.ApplyPending();
  loader.ApplyPending();  // the boot loader may have asked for the game scene at once
  if (options_.autopilot) autopilot_ = std::make_unique<game::Autopilot>(options_.seed);
  running_ = true;
  return true;
}

void GameApp::Step() {
  if (!running_) return;
  analytics_->Tick();
  if (autopilot_) autopilot_->BeforeStep(*scene_);
  scene_->Step();
  scene_->GetSystem<SceneLoader>()->ApplyPending();
}

bool GameApp::InGameScene() const {
  return running_ && scene_->GetSystem<SceneLoader>()->ActiveSceneName() == kGameScene;
}

engine::Scene& GameApp::scene() { return *scene_; }

nlohmann::json GameApp::Report() const {
  nlohmann::json r;
  if (!running_) return {{"running", false}};
  const engine::Time& t = scene_->time();
  r["scene"] = scene_->GetSystem<SceneLoader>()->ActiveSceneName();
  r["flow"] = options_.flow == LevelFlow::Track ? "track" : "node";
  r["frame"] = t.frameCount;
  r["time"] = t.time;
  r["targetFrameRate"] = t.targetFrameRate;
  r["runInBackground"] = t.runInBackground;
  if (GameManager* gm = scene_->FindObjectOfType<GameManager>(true)) {
    r["gameState"] = EnumName(gm->GameState());
    r["isGamePause"] = GameManager::isGamePause;
  }
  if (const TrainController* train = scene_->FindObjectOfType<TrainController>(true)) {
    const TrainMovement& m = train->Movement();
    r["train"] = {{"state", EnumName(m.State())},
                  {"distanceTravelled", m.DistanceTravelled()},
                  {"speed", m.CurrentSpeed()},
                  {"trackLength", m.TrackLength()},
                  {"wagons", train->TrainUnitHandler().CargoCount()}};
  }
  r["level"] = {{"CurrentGameLevel", GameData::CurrentGameLevel()},
                {"HighestGameLevel", GameData::HighestGameLevel()},
                {"CurrentLevel", GameData::CurrentLevel()},
                {"HighScoreLevel", GameData::HighScoreLevel()},
                {"CurrentWeapon", EnumName(GameData::CurrentWeapon())}};
  nlohmann::json resources = nlohmann::json::object();
  for (std::size_t i = 0; i < EnumCount<ResourceType>(); ++i) {
    const auto type = static_cast<ResourceType>(i);
    resources[EnumName(type)] = content_->resources.AvailableAmount(type);
  }
  r["resources"] = resources;
  r["settings"] = {{"SoundOn", StorageManager::SoundOn()}, {"HapticsOn", StorageManager::HapticsOn()}};
  if (PoolManager* pools = scene_->FindObjectOfType<PoolManager>(true)) {
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [kind, pool] : pools->AllPools) {
      p[EnumName(kind)] = {{"objects", pool.ObjectsInPool.Count()}, {"free", pool.FreeCount()}};
    }
    r["pools"] = p;
  }
  if (EnemySpawner* spawner = scene_->FindObjectOfType<EnemySpawner>(true)) {
    r["waves"] = {{"total", spawner->GetTotalWave()},
                  {"started", spawner->CurrentWaveIndex()},
                  {"spawning", spawner->isSpawning},
                  {"activeEnemies", spawner->ActiveEnemyCount()},
                  {"killedInWave", spawner->TotalEnemiesInWaveKilled()}};
  }
  r["analytics"] = {{"initialized", analytics_->IsInitialized()}, {"linesWritten", analytics_->LinesWritten()}};
  if (autopilot_) r["autopilot"] = autopilot_->Report();
  r["tally"] = tally_->Report();
  r["dataFolder"] = dataDir_.string();
  r["savedKeys"] = SavedKeys();
  return r;
}

nlohmann::json GameApp::SavedKeys() const {
  // The key families of the game that exist so far, read with their types; only the keys the
  // store holds are listed.
  const engine::KeyValueStore& store = *store_;
  nlohmann::json saved = nlohmann::json::object();
  auto intKey = [&](const std::string& key) {
    if (store.HasKey(key)) saved[key] = store.GetInt(key);
  };
  auto floatKey = [&](const std::string& key) {
    if (store.HasKey(key)) saved[key] = store.GetFloat(key);
  };
  for (const char* key : {StorageManager::kSoundKey, StorageManager::kHapticsKey, GameData::kCurrentGameLevelKey,
                          GameData::kHighestGameLevelKey, GameData::kCurrentLevelKey, GameData::kHighScoreLevelKey,
                          GameData::kCurrentWeaponKey}) {
    intKey(key);
  }
  for (const ResourcesTypes& r : content_->resources.Ressources) floatKey(r.AmountKey());
  for (std::string_view type : EnumTraits<ResourceType>::names) {
    intKey(std::string(ResourcesManager::kUnlockedKeyPrefix) + std::string(type));
  }
  for (const TalentData& t : content_->talents.allPerks) intKey(std::string(TalentData::UnlockKey) + t.name);
  for (const PerkData& p : content_->perks.allPerks) {
    intKey(p.UsageKeyName());
    intKey(p.UnlockKeyName());
  }
  for (std::size_t i = 0; i < EnumCount<TrapType>(); ++i) {
    intKey(TrapManager::CountKey(static_cast<TrapType>(i)));
    intKey(TrapManager::LevelKey(static_cast<TrapType>(i)));
  }
  auto propertyKeys = [&](const UpgradeProperty& p) {
    intKey(p.KeyPrefix() + "_CurrentLevel");
    intKey(p.KeyPrefix() + "_MaxLevel");
    intKey(p.KeyPrefix() + "_Unlocked");
    floatKey(p.KeyPrefix() + "_LastUpgradeTime");
  };
  for (const auto& e : content_->playerData.properties) propertyKeys(e.property);
  for (const auto& e : content_->trainData.properties) propertyKeys(e.property);
  for (const auto& w : content_->weapons) {
    intKey(w->weaponData.UnlockKey());
    for (const auto& e : w->weaponData.weaponUpgradeData.properties) propertyKeys(e.property);
  }
  return saved;
}

void GameApp::Shutdown() {
  if (!running_) return;
  running_ = false;
  store_->Save();
  scene_.reset();
  autopilot_.reset();
  DataManager::Clear();
  PublisherSdk::Use(nullptr);
  engine::Prefs::Use(previousStore_ == store_.get() ? nullptr : previousStore_);
  analytics_.reset();
  if (RunTally::Current() == tally_.get()) RunTally::Use(nullptr);
  store_.reset();
  content_.reset();
}

bool ValidateContent(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  GameContent content;
  return content.Load(contentDir, diagnostics);
}

}  // namespace game
