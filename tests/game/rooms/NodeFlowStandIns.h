#pragma once

// Stand-ins for the parts of the node flow's road that other subsystems will provide, each doing
// what its subsystem is specified to do and no more:
//   TransitionOverlay     the transition overlay: fade in, hold, fade out, raising its three events
//   TravelScreen          the travel screen: on arrival in a room, StartLevel at the overlay's hold
//   PathSelectionScreen   the path selection: lanes picked by the test; in a completed room it
//                         continues by itself 2 s after opening
//   EnemyTemplate         a generic enemy with its controller and loot component
//   Fighter               the character and traps: kills one tracked enemy every `interval` seconds

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/GameManager.h"
#include "game/core/IScreenManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/LevelManager.h"
#include "game/rooms/RoomManager.h"
#include "game/ui/TransitionScreen.h"

namespace standin {

class TransitionOverlay : public engine::Component, public game::IScreenManager {
 public:
  double phase = 1.0;  // each of fade in, hold and fade out
  std::vector<std::string> shown;
  int transitions = 0;

  void ShowScreen(game::eScreen screen, bool /*closeOtherScreens*/) override {
    shown.push_back(game::EnumName(screen));
    if (screen != game::eScreen::Transition) return;
    ++transitions;
    run_.Stop();
    run_ = StartSequence(Run(phase));
  }
  void HideScreen(game::eScreen /*screen*/, bool /*closeOtherScreens*/) override {}
  bool Playing() const { return run_.Running(); }

 private:
  static engine::Sequence Run(double phase) {
    co_await engine::Wait(phase);
    game::TransitionScreen::OnFadeInComplete.Raise();
    co_await engine::Wait(phase);
    game::TransitionScreen::OnHoldDurationComplete.Raise();
    co_await engine::Wait(phase);
    game::TransitionScreen::OnTransitionComplete.Raise();
  }
  engine::SequenceHandle run_;
};

class TravelScreen : public engine::Component {
 public:
  int levelStarts = 0;

 protected:
  void OnEnable() override {
    reach_ = game::LevelManager::OnPlayerReachRoom.Subscribe([this] { OnReach(); });
  }
  void OnDisable() override {
    reach_.Reset();
    hold_.Reset();
  }

 private:
  void OnReach() {
    if (game::GameManager::Instance()->GameState() != game::GameStates::Transitioning) return;
    if (!game::LevelManager::Instance()->GetCurrentRoom()) return;
    hold_ = game::TransitionScreen::OnHoldDurationComplete.Subscribe([this] {
      hold_.Reset();
      ++levelStarts;
      game::GameManager::Instance()->StartLevel();
    });
    game::ScreenRequests::ShowScreen(scene(), game::eScreen::Transition, false);
  }
  engine::Subscription reach_;
  engine::Subscription hold_;
};

class PathSelectionScreen : public engine::Component {
 public:
  int opened = 0;
  int autoContinues = 0;

  bool Open() const { return game::GameManager::Instance()->GameState() == game::GameStates::PathSelection; }
  // The path buttons and the play button.
  bool Pick(int option) { return game::LevelManager::Instance()->SelectPath(option); }
  void Play() {
    game::LevelManager::Instance()->ProgressToNext();
    game::GameManager::Instance()->SetGameState(game::GameStates::Transitioning);
  }

 protected:
  void OnEnable() override {
    state_ = game::GameManager::OnGameStateChange.Subscribe([this](game::GameStates s) {
      if (s != game::GameStates::PathSelection) return;
      ++opened;
      if (game::LevelManager::Instance()->GetCurrentRoom()) {
        StopSequence(continue_);
        continue_ = Invoke([this] {
          ++autoContinues;
          Play();
        }, 2.0);
      }
    });
  }
  void OnDisable() override { state_.Reset(); }

 private:
  engine::Subscription state_;
  engine::SequenceHandle continue_;
};

inline engine::ObjectTemplate EnemyTemplate(float xp = 10.0f) {
  return engine::ObjectTemplate("Enemy", [xp](engine::GameObject& root) {
    root.SetTag("Enemy");
    root.AddComponent<game::EnemyAIController>();
    root.AddComponent<game::EnemyResourcesManager>().XPToGive = xp;
  });
}

// Kills an enemy the way the enemy AI does: its death is raised, then it is destroyed.
inline void Kill(game::EnemyAIController& enemy) {
  enemy.OnEnemyDeath.Raise(enemy);
  enemy.scene().Destroy(enemy.gameObject());
}

class Fighter : public engine::Component {
 public:
  double interval = 0.5;
  int kills = 0;

 protected:
  void Start() override { StartSequence(Fight()); }

 private:
  engine::Sequence Fight() {
    for (;;) {
      co_await engine::Wait(interval);
      game::RoomManager* rooms = game::RoomManager::Instance();
      const auto enemies = rooms->GetSpawnedEnemies();
      if (!enemies.empty()) {
        Kill(*enemies.front());
        ++kills;
      }
    }
  }
};

}  // namespace standin
