#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/ScreenBaseGameState.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class EnemySpawner;
class RoomManager;
struct WaveData;

// The screen of the Playing state: the wave number ("Wave \n2/5"), a slider that empties as the
// wave's enemies die, and the notices that drop in when a wave starts and when it is cleared.
// The waves are the track flow's enemy spawner's; in the node flow, the room manager's.
class GameScreen : public ScreenBaseGameState {
 public:
  // Timing of the notices (content/ui/game.json, "notices").
  struct NoticeTiming {
    float startScale = 5.0f;     // the notice drops in from this size...
    float fadeIn = 0.2f;         // ...appearing over this time,
    float moveDuration = 0.5f;   // from the middle of the screen to its place,
    float scaleDuration = 0.6f;  // shrinking to its size meanwhile;
    float hold = 2.0f;           // stays this long,
    float shrinkScale = 0.8f;    // then shrinks to this fraction
    float shrinkDuration = 0.15f;
    float fadeOut = 0.3f;       // while it fades out.
    float displayDelay = 0.1f;  // after opening, until the wave display is written
  };

  engine::Ref<engine::GameObject> combatRoomPanel;
  engine::Ref<engine::GameObject> newWaveNotif;
  engine::Ref<engine::GameObject> waveDefeatedNotif;
  engine::Ref<engine::Slider> waveProgressSlider;
  engine::Ref<engine::Text> waveNumberText;
  // On the new-wave notice, when set: "Wave <n>".
  engine::Ref<engine::Text> newWaveText;
  int totalEnemiesInWave = 0;
  int enemiesDefeated = 0;
  glm::vec3 originalPosition{0.0f};
  glm::vec3 originalScale{1.0f};
  NoticeTiming notices;

  using ScreenBaseGameState::OpenScreen;
  void OpenScreen(const ScreenParameters& parameters) override;
  void CloseScreen() override;

  void ShowWaveStartedNotification();
  void WaveCompletedNotification(const WaveData& wave);
  // "Wave \n<current>/<count>" (the current wave at least 1) and a full slider.
  void UpdateWaveDisplay();
  void SpawnNotifAnimation(engine::GameObject& notification);
  void DisappearNotifAnimation(engine::GameObject& notification);
  // Switched on and opaque and in the layout, or off, transparent and out of it.
  static void ShowVisibily(engine::GameObject& object, bool show);

  // The wave shown: started waves (at least 1) and the level's count; 0 and 0 with no waves.
  int DisplayedWave() const;
  int DisplayedWaveCount() const;

 protected:
  void Update() override;

 private:
  EnemySpawner* Spawner() const;
  RoomManager* Rooms() const;
  // The slider from the enemies of the current wave still to be killed.
  void RefreshProgress();
  void HideNotice(engine::GameObject& notification);

  engine::Subscription enemyDeath_;
  engine::Subscription waveStarted_;
  engine::Subscription waveEnded_;
  engine::Subscription allWavesFinished_;
  engine::Subscription roomWaveStarted_;
  engine::Subscription roomWaveCompleted_;
  engine::SequenceHandle displayDelay_;
  engine::Ref<EnemySpawner> spawner_;
  engine::Ref<RoomManager> rooms_;
  bool restKnown_ = false;
  glm::vec3 defeatedPosition_{0.0f};
};

}  // namespace game
