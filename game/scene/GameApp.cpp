#include "game/scene/GameApp.h"

#include <system_error>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Application.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/core/StorageManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/services/FileKeyValueStore.h"
#include "game/services/JsonlAnalyticsService.h"
#include "game/services/PoolManager.h"

namespace game {

namespace {
constexpr const char* kBootScene = "Boot";
constexpr const char* kGameScene = "Game";
constexpr const char* kStoreFile = "prefs.json";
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

  std::error_code ec;
  if (!options_.dataDir.empty()) std::filesystem::create_directories(options_.dataDir, ec);
  Application::SetPersistentDataPath(options_.dataDir);

  store_ = std::make_unique<FileKeyValueStore>(options_.dataDir / kStoreFile);
  store_->Open();
  previousStore_ = &engine::Prefs::Store();
  engine::Prefs::Use(store_.get());

  analytics_ = std::make_unique<JsonlAnalyticsService>(options_.dataDir / kAnalyticsFile, options_.analyticsInitDelaySteps);
  PublisherSdk::Use(analytics_.get());

  scene_ = std::make_unique<engine::Scene>();
  scene_->MakeCurrent();
  scene_->random().Seed(options_.seed);
  auto& loader = scene_->AddSystem<SceneLoader>();
  loader.AddScene(kBootScene, [](engine::Scene& s) { BuildBootScene(s); });
  GameContent* content = content_.get();
  loader.AddScene(kGameScene, [content](engine::Scene& s) { BuildGameScene(s, *content); });
  loader.LoadScene(0);
  loader.ApplyPending();
  loader.ApplyPending();  // the boot loader may have asked for the game scene at once
  running_ = true;
  return true;
}

void GameApp::Step() {
  if (!running_) return;
  analytics_->Tick();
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
  r["frame"] = t.frameCount;
  r["time"] = t.time;
  r["targetFrameRate"] = t.targetFrameRate;
  r["runInBackground"] = t.runInBackground;
  if (GameManager* gm = scene_->FindObjectOfType<GameManager>(true)) {
    r["gameState"] = EnumName(gm->GameState());
    r["isGamePause"] = GameManager::isGamePause;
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
  r["analytics"] = {{"initialized", analytics_->IsInitialized()}, {"linesWritten", analytics_->LinesWritten()}};
  nlohmann::json saved = nlohmann::json::object();
  for (const auto& [key, value] : store_->Values()) {
    std::visit([&](const auto& v) { saved[key] = v; }, value);
  }
  r["savedKeys"] = saved;
  return r;
}

void GameApp::Shutdown() {
  if (!running_) return;
  running_ = false;
  store_->Save();
  scene_.reset();
  DataManager::Clear();
  PublisherSdk::Use(nullptr);
  engine::Prefs::Use(previousStore_ == store_.get() ? nullptr : previousStore_);
  analytics_.reset();
  store_.reset();
  content_.reset();
}

bool ValidateContent(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  GameContent content;
  return content.Load(contentDir, diagnostics);
}

}  // namespace game
