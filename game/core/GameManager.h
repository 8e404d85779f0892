#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/GameStates.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's state machine and level-wide events. Creation sets the frame settings, enters the
// initial state, announces it and resets the run data; the first frame starts analytics.
class GameManager : public Singleton<GameManager> {
 public:
  // Set on the object template.
  GameStates initGameState = GameStates::Idle;
  // Switched on whenever the state becomes PathSelection or Playing; entries may be empty.
  std::vector<engine::Ref<engine::GameObject>> roomGameplayObjects;

  static inline engine::StaticEvent<GameStates> OnGameStateChange;
  static inline engine::StaticEvent<> OnLevelLoaded;
  static inline engine::StaticEvent<> OnLevelStarted;
  static inline engine::StaticEvent<> OnLevelComplete;
  static inline engine::StaticEvent<> OnLevelFailed;
  static inline engine::StaticEvent<> OnLevelPaused;
  static inline engine::StaticEvent<> OnLevelResume;
  static inline bool isGamePause = false;

  GameStates GameState() const { return m_GameState; }
  // Writes the state, then raises OnGameStateChange; nothing when it is the current state.
  void SetGameState(GameStates state);
  GameStates OnPauseGameState() const { return onPauseGameState; }

  void StartLevel();
  void LevelCompleted();
  void LevelFailed();
  void LoadLevel();
  void PauseTheGame();
  void ResumeTheGame();

  // Game time that passed while the game was not paused: the clock of what a pause must hold
  // (the countdown to a wave, the spawning of one, how long an enemy has been stuck).
  double PlayTime() const;
  // Waits `seconds` of play time: engine::Wait, lengthened by the time the game spends paused
  // meanwhile, and never over while it is paused. Without a game manager, engine::Wait.
  static engine::Sequence WaitPlayTime(double seconds);
  // Enters initGameState and rebuilds the scene: every object is created anew.
  void ReloadGame();
  // Resets the run data, then ReloadGame.
  void MoveToNextLevel();

 protected:
  void OnAwakeEvent() override;
  void OnStartEvent() override;
  void OnDestroyEvent() override;

 private:
  void HandleGameStateChange(GameStates state);
  void SetRoomGameplayObjects(bool isPathSelectionActive);
  // Counts the level's end in the run tally with its game seconds since StartLevel, once.
  void TallyLevelEnd(const char* outcome);

  GameStates onPauseGameState = GameStates::Idle;
  GameStates m_GameState = GameStates::Idle;
  engine::Subscription stateSubscription_;
  // The level under way for the run tally: the node flow starts it again at every room.
  bool levelUnderWay_ = false;
  double levelStartTime_ = 0.0;
  int levelNumber_ = 0;
  // Game time at which the current pause began, and the length of the pauses before it.
  double pausedSince_ = 0.0;
  double pausedBefore_ = 0.0;
};

}  // namespace game
