/*
 * Owns a whole session of the game: content, saved values, analytics, tally, scene and the
 * optional autopilot, recorder and replay. Init builds these in order of dependence and installs
 * several of them as process-wide services; Shutdown takes them down again, and running_ tells the
 * other methods which side they are on. Between the two, each Step feeds commands and recorded
 * input to the scene, advances it once and then applies scene changes. Report and SavedKeys read
 * the state without advancing it. Seed, flow and starting saves are fixed in Init, since a replay
 * has to begin from the same ones.
 */
#include "game/scene/GameApp.h"

#include <cmath>
#include <system_error>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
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
#include "game/level/LevelManager.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomManager.h"
#include "game/scene/Autopilot.h"
#include "game/scene/BalanceProfiles.h"
#include "game/scene/DevCommands.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/scene/LevelCarouselEye.h"
#include "game/scene/SessionRecording.h"
#include "game/scene/StateHash.h"
#include "game/services/JsonlAnalyticsService.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"
#include "game/train/TrainController.h"
#include "game/traps/TrapManager.h"

namespace game {

namespace {
constexpr const char* kBootScene = "Boot";
// Serves both as the name the scene is registered under and as the one InGameScene compares with,
// so the two cannot drift apart.
constexpr const char* kGameScene = "Game";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() { Shutdown(); }

// Starting again is allowed: the session under way is shut down first. On false, content_ is empty
// and running_ stays false, so Step does nothing and Report says only that the game is not
// running.
bool GameApp::Init(const GameOptions& options, engine::content::ContentDiagnostics& diagnostics) {
  Shutdown();
  options_ = options;
  content_ = std::make_unique<GameContent>();
  if (!content_->Load(options_.contentDir, diagnostics)) {
    content_.reset();
    return false;
  }

  std::optional<SessionInfo> session;
  if (options_.replay) {
    std::string error;
    session = SessionInfo::FromRecording(*options_.replay, error);
    if (!session) {
      diagnostics.Error("replay", "", error);
      content_.reset();
      return false;
    }
    // The recorded seed and flow replace those of the caller. This must come before the scene is
    // seeded and the game scene registered below, as both read options_.
    options_.seed = session->seed;
    options_.flow = session->flow;
    options_.autopilot = false;  // the recording holds whatever input the session had
  }

  const engine::DataFolder folder = engine::DataFolder::Resolve(options_.dataDir.string());
  dataDir_ = folder.Path();
  Application::SetPersistentDataPath(dataDir_);
  if (session) {
    // A replay starts from the recorded saves and keeps its own: the player's stay untouched.
    store_ = std::make_unique<engine::MemoryKeyValueStore>();
    RestoreSavedValues(*store_, session->savedValues);
  } else if (folder.Ok()) {
    store_ = std::make_unique<engine::SqliteKeyValueStore>(folder.File(engine::SqliteKeyValueStore::kDefaultFileName),
                                                           [](const std::string& message) { LogError(message); });
  } else {
    // The game runs without saved values rather than not at all.
    LogError(folder.Error());
    store_ = std::make_unique<engine::MemoryKeyValueStore>();
  }
  // Kept so that Shutdown can put back the store that was in use before this session.
  previousStore_ = &engine::Prefs::Store();
  engine::Prefs::Use(store_.get());
  // Before any scene touches them: what a recording of this session starts from.
  startValues_ = SnapshotSavedValues(*store_);

  // A replay logs here as well: its saved values stay in memory, but its analytics still go to the
  // data folder.
  analytics_ = std::make_unique<JsonlAnalyticsService>(dataDir_ / kAnalyticsFile, options_.analyticsInitDelaySteps);
  PublisherSdk::Use(analytics_.get());

  devCommands_ = std::make_unique<DevCommands>();
  tally_ = std::make_unique<RunTally>();
  RunTally::Use(tally_.get());

  scene_ = std::make_unique<engine::Scene>();
  scene_->MakeCurrent();
  // Seeded before any scene is built, so random draws made while building follow from the seed
  // too.
  scene_->random().Seed(options_.seed);
  auto& loader = scene_->AddSystem<SceneLoader>();
  loader.AddScene(kBootScene, [](engine::Scene& s) { BuildBootScene(s); });
  // The scene builder captures a plain pointer to the content and a copy of the flow. The pointer
  // holds because Shutdown destroys the scene before content_.
  GameContent* content = content_.get();
  const LevelFlow flow = options_.flow;
  loader.AddScene(kGameScene, [content, flow](engine::Scene& s) { BuildGameScene(s, *content, flow); });
  // Scene 0 is the boot scene, the first one added. LoadScene only asks for it; ApplyPending
  // carries the request out.
  loader.LoadScene(0);
  loader.ApplyPending();
  loader.ApplyPending();  // the boot loader may have asked for the game scene at once
  if (options_.autopilot) {
    // It shares the seed of the scene, so one number fixes both. A replay never gets here, as its
    // autopilot option was cleared above.
    autopilot_ = std::make_unique<game::Autopilot>(options_.seed);
    autopilot_->AddScreen(LevelCarouselEye());
  }
  if (options_.replay) {
    // The scene owns the player; player_ only points to it and must be cleared before the scene
    // goes.
    player_ = &scene_->AddSystem<engine::InputPlayer>();
    player_->Play(*options_.replay);
  }
  // Set last, once everything that Step and Report dereference exists.
  running_ = true;
  return true;
}

bool GameApp::StartRecording(const std::filesystem::path& path, std::string& error) {
  if (!running_) {
    error = "the game is not running";
    return false;
  }
  // The seed and saved values describe the game as Init found it, not as it is at this call;
  // startValues_ was taken before any scene could change the store.
  SessionInfo info;
  info.version = GameVersion();
  info.content = ContentFingerprint(options_.contentDir);
  info.seed = options_.seed;
  info.flow = options_.flow;
  info.savedValues = startValues_;
  // The recorder is a system of the scene and is added once; a later recording in the same session
  // starts the same one again.
  if (!recorder_) recorder_ = &scene_->AddSystem<engine::InputRecorder>();
  return recorder_->Start(path.string(), info.ToMeta(), &error);
}

void GameApp::QueueCommand(std::string command) { commands_.push_back(std::move(command)); }

// Turns false once playback is over, while player_ stays set so that Report can still tell how the
// replay went.
bool GameApp::Replaying() const { return player_ && player_->Playing(); }

std::uint64_t GameApp::StateHash() const { return running_ ? HashGameState(*scene_) : 0; }

// The order matters: the autopilot acts first, then recorded commands, then queued ones, then the
// lasting commands, and only after these does the scene advance. A command thus takes effect in
// the very step it was given for.
void GameApp::Step() {
  if (!running_) return;
  analytics_->Tick();
  if (autopilot_) autopilot_->BeforeStep(*scene_);
  if (Replaying()) {
    // Read once, before the scene steps, so the screen size and the commands come from the same
    // recorded step.
    const std::int64_t at = player_->Position();
    // The views had the size of the window the session was played in.
    const glm::vec2 screen = player_->Recording().FrameAt(at).screenSize;
    for (engine::Camera* camera : engine::RenderSystem::For(*scene_).Cameras()) {
      camera->SetPixelSize(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    }
    // No reason is asked for on failure; the recording holds only commands that were accepted when
    // the session was played.
    for (std::string_view command : player_->Recording().CommandsAt(at)) devCommands_->Apply(*scene_, command);
  }
  for (const std::string& command : commands_) {
    std::string error;
    if (!devCommands_->Apply(*scene_, command, &error)) {
      LogError("command \"" + command + "\": " + error);
      continue;
    }
    // Recorded after Apply succeeded, so a refused command is logged but never enters the
    // recording.
    if (recorder_) recorder_->RecordCommand(command);
  }
  // Refused commands are dropped along with the rest; none is tried again at the next step.
  commands_.clear();
  devCommands_->BeforeStep(*scene_);
  scene_->Step();
  // A scene asked for during the step is switched here, between steps, when no object of the old
  // scene is still being updated.
  scene_->GetSystem<SceneLoader>()->ApplyPending();
}

bool GameApp::InGameScene() const {
  return running_ && scene_->GetSystem<SceneLoader>()->ActiveSceneName() == kGameScene;
}

// Valid only between a successful Init and Shutdown; there is no scene to refer to otherwise.
engine::Scene& GameApp::scene() { return *scene_; }

// Sections whose object is not in the scene are left out instead of filled with zeros, so a reader
// must test for "train", "waves", "nodes" and the like before using them.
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
    // The locomotive's compass heading: 0 runs north (+z), 90 east (+x).
    const glm::vec3 f = train->transform().Forward();
    // atan2 gives -180 to 180; adding 360 and taking the remainder makes it a compass value,
    // rounded to tenths. Due west is x = -1, z = 0: -90 becomes 270.
    const double heading = std::round(std::fmod(glm::degrees(std::atan2(f.x, f.z)) + 360.0, 360.0) * 10.0) / 10.0;
    r["train"] = {{"state", EnumName(m.State())}, {"distanceTravelled", m.DistanceTravelled()},
                  {"speed", m.CurrentSpeed()},    {"trackLength", m.TrackLength()},
                  {"heading", heading},           {"wagons", train->TrainUnitHandler().CargoCount()}};
  }
  r["level"] = {{"CurrentGameLevel", GameData::CurrentGameLevel()},
                {"HighestGameLevel", GameData::HighestGameLevel()},
                {"CurrentLevel", GameData::CurrentLevel()},
                {"HighScoreLevel", GameData::HighScoreLevel()},
                {"CurrentWeapon", EnumName(GameData::CurrentWeapon())}};
  nlohmann::json resources = nlohmann::json::object();
  // Casting the index to the type relies on the enumerators running from 0 without gaps.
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
  if (const LevelManager* level = scene_->FindObjectOfType<LevelManager>(true)) {
    nlohmann::json node = {{"node", level->GetCurrentNodeIndex()},
                           {"path", level->GetSelectedPathIndex()},
                           {"room", level->GetCurrentRoomIndex()},
                           {"moving", level->IsMoving()}};
    // Until a room has data, the section holds just the node, path, room and moving entries.
    if (const RoomManager* rooms = scene_->FindObjectOfType<RoomManager>(true); rooms && rooms->GetCurrentRoomData()) {
      node["roomId"] = rooms->GetCurrentRoomData()->roomId;
      node["roomType"] = EnumName(rooms->GetCurrentRoomType());
      node["roomInProgress"] = rooms->IsRoomInProgress();
      node["wave"] = rooms->GetCurrentWave();
      node["totalWaves"] = rooms->GetTotalWaves();
      node["enemiesAlive"] = rooms->GetEnemiesAlive();
    }
    r["nodes"] = node;
  }
  r["analytics"] = {{"initialized", analytics_->IsInitialized()}, {"linesWritten", analytics_->LinesWritten()}};
  if (autopilot_) r["autopilot"] = autopilot_->Report();
  r["tally"] = tally_->Report();
  // The same hash as StateHash(), as text, so reports of a session and of its replay can be
  // compared.
  r["stateHash"] = FormatStateHash(HashGameState(*scene_));
  // Tests the pointer and not Replaying(), so a replay that has ended is still reported, with
  // "finished" saying so.
  if (player_) {
    r["replay"] = {{"stepsPlayed", player_->Position()},
                   {"steps", player_->Recording().Length()},
                   {"finished", player_->Finished()}};
  }
  r["dataFolder"] = dataDir_.string();
  r["savedKeys"] = SavedKeys();
  return r;
}

nlohmann::json GameApp::SavedKeys() const {
  // The key families of the game that exist so far, read with their types; only the keys the
  // store holds are listed.
  const engine::KeyValueStore& store = *store_;
  nlohmann::json saved = nlohmann::json::object();
  // HasKey comes first so that a key never saved is left out and not shown with a default value.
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
  // An upgradable property saves four values under one prefix. The time of the last upgrade is the
  // one float among them and has to be read as such.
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
  // Makes a second call harmless, which Init and the destructor both count on.
  if (!running_) return;
  running_ = false;
  // Recorder and player belong to the scene, so the recording is stopped and both pointers are
  // cleared before scene_.reset().
  if (recorder_) recorder_->Stop();
  recorder_ = nullptr;
  player_ = nullptr;
  store_->Save();
  // The scene goes before the services and the content, because its objects and scene builders
  // refer to them.
  scene_.reset();
  autopilot_.reset();
  DataManager::Clear();
  PublisherSdk::Use(nullptr);
  // store_ is destroyed a few lines below, so Prefs must not be left pointing to it, even if it
  // was the store noted as the previous one.
  engine::Prefs::Use(previousStore_ == store_.get() ? nullptr : previousStore_);
  analytics_.reset();
  // Uninstalled only if it is still the current one; a tally installed by someone else since then
  // stays in place.
  if (RunTally::Current() == tally_.get()) RunTally::Use(nullptr);
  store_.reset();
  content_.reset();
}

bool ValidateContent(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  GameContent content;
  const bool loaded = content.Load(contentDir, diagnostics);
  // The balance runs' returning players name talents and weapons of the same content.
  BalanceProfiles profiles;
  // The profiles are loaded even when the content failed, so one call reports the problems of
  // both. Checking them against each other needs loaded content and is skipped without it; the
  // result is false then anyway.
  const bool balance = profiles.Load(contentDir, diagnostics) && (!loaded || profiles.Check(content, diagnostics));
  return loaded && balance;
}

}  // namespace game
