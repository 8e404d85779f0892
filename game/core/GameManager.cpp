#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/ITrackLevels.h"
#include "game/services/AnalyticsService.h"
#include "game/services/RunTally.h"

namespace game {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr const char* kFailureReason = "Death";
// A wait of play time is over within a microsecond of its end: the rounding of the sums of
// steps, never a step.
constexpr double kPlayTimeTolerance = 1e-6;

// The level after `level`; a saved counter already at the largest int stays there rather than
// wrap to a negative level.
int NextLevel(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }
}  // namespace

void GameManager::OnAwakeEvent() {
  engine::Time& t = scene().time();
  t.targetFrameRate = kTargetFrameRate;
  t.runInBackground = true;
  SetGameState(initGameState);
  // The default initial state equals the starting value of m_GameState, so SetGameState would
  // return early and announce nothing without this.
  OnGameStateChange.Raise(m_GameState);
  // Being static, the flag would otherwise carry a pause over into a reloaded scene.
  isGamePause = false;
  DataManager::ResetData();
}

void GameManager::OnStartEvent() {
  PublisherSdk::Analytics().StartAnalytics();
  stateSubscription_ = OnGameStateChange.Subscribe([this](GameStates s) { HandleGameStateChange(s); });
}

// The event is static and the handler captures this, so the subscription must end with the object.
void GameManager::OnDestroyEvent() { stateSubscription_.Reset(); }

void GameManager::SetGameState(GameStates state) {
  if (state == m_GameState) return;
  m_GameState = state;
  OnGameStateChange.Raise(state);
}

void GameManager::HandleGameStateChange(GameStates state) {
  // The argument is inverted on use: false switches the objects on.
  if (state == GameStates::PathSelection || state == GameStates::Playing) SetRoomGameplayObjects(false);
}

void GameManager::SetRoomGameplayObjects(bool isPathSelectionActive) {
  // Copy: a switched-on object may change the list.
  const std::vector<engine::Ref<engine::GameObject>> objects = roomGameplayObjects;
  for (const auto& o : objects) {
    if (o) o->SetActive(!isPathSelectionActive);
  }
}

void GameManager::StartLevel() {
  SetGameState(GameStates::Playing);
  if (!levelUnderWay_) {
    levelUnderWay_ = true;
    levelStartTime_ = scene().time().time;
    levelNumber_ = NextLevel(GameData::CurrentGameLevel());
    RunTally::Count("levelsStarted");
  }
  PublisherSdk::Analytics().ReportLevelStarted(NextLevel(GameData::CurrentGameLevel()));
  OnLevelStarted.Raise();
}

void GameManager::TallyLevelEnd(const char* outcome) {
  if (!levelUnderWay_) return;
  levelUnderWay_ = false;
  const bool completed = std::string_view(outcome) == "completed";
  RunTally::Count(completed ? "levelsCompleted" : "levelsFailed");
  // Game seconds: pauses and screens that stop the game's clock do not count.
  const double seconds = std::round((scene().time().time - levelStartTime_) * 100.0) / 100.0;
  RunTally::Append("levelSeconds", {{"level", levelNumber_}, {"outcome", outcome}, {"seconds", seconds}});
}

void GameManager::LevelCompleted() {
  TallyLevelEnd("completed");
  SetGameState(GameStates::GameComplete);
  PublisherSdk::Analytics().ReportLevelCompleted();
  // Without a level system in the scene the number of levels is unknown and the highest level
  // is left as it is.
  if (const ITrackLevels* levels = scene().FindObjectOfType<ITrackLevels>(true)) {
    GameData::SetHighestGameLevel(std::min(GameData::HighestGameLevel(), levels->TotalLevels()));
  }
  GameData::SetCurrentGameLevel(NextLevel(GameData::CurrentGameLevel()));
  OnLevelComplete.Raise();
}

void GameManager::LevelFailed() {
  TallyLevelEnd("failed");
  PublisherSdk::Analytics().ReportLevelFailed(kFailureReason);
  SetGameState(GameStates::GameOver);
  OnLevelFailed.Raise();
}

void GameManager::LoadLevel() { OnLevelLoaded.Raise(); }

void GameManager::PauseTheGame() {
  if (!isGamePause) pausedSince_ = scene().time().time;
  isGamePause = true;
  onPauseGameState = m_GameState;
  SetGameState(GameStates::Paused);
  OnLevelPaused.Raise();
}

void GameManager::ResumeTheGame() {
  if (isGamePause) pausedBefore_ += scene().time().time - pausedSince_;
  isGamePause = false;
  // Only a game still paused goes back to where it was: when something moved it on meanwhile
  // (a room completed under a level-up's perk choice and opened the path selection), going back
  // would leave it playing a room that is over.
  if (m_GameState == GameStates::Paused) SetGameState(onPauseGameState);
  OnLevelResume.Raise();
}

double GameManager::PlayTime() const {
  const double now = scene().time().time;
  return now - pausedBefore_ - (isGamePause ? now - pausedSince_ : 0.0);
}

engine::Sequence GameManager::WaitPlayTime(double seconds) {
  const bool counted = !IsInstanceNull();
  const double end = counted ? Instance()->PlayTime() + seconds : 0.0;
  co_await engine::Wait(seconds);
  // Played through without a pause, the wait is over here, in the same step as engine::Wait.
  while (counted && !IsInstanceNull()) {
    if (isGamePause) {
      co_await engine::WaitWhile([] { return isGamePause; });
      continue;
    }
    const double left = end - Instance()->PlayTime();
    if (left <= kPlayTimeTolerance) co_return;
    co_await engine::Wait(left);
  }
}

void GameManager::ReloadGame() {
  SetGameState(initGameState);
  scene().Reload();
}

void GameManager::MoveToNextLevel() {
  DataManager::ResetData();
  ReloadGame();
}

}  // namespace game
