/*
 * Keeps the wave number, the progress slider and the wave notices in step with whichever wave
 * source the scene has. OpenScreen finds the spawner and the room manager, subscribes to their
 * events and schedules the first wave display; CloseScreen drops the subscriptions and hides the
 * notices. Wave events start a notice animation, while Update refreshes the slider each frame.
 * When both sources exist the spawner wins throughout.
 */
#include "game/ui/GameScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyAIController.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/RoomManager.h"

namespace game {

namespace {

// Returns the object's component, adding it on first use, so panels and notices need not be set up
// with a CanvasGroup or LayoutElement.
template <class T>
T& Ensure(engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return object.AddComponent<T>();
}

void SetAlpha(engine::GameObject& object, float alpha) { Ensure<engine::CanvasGroup>(object).SetAlpha(alpha); }

}  // namespace

EnemySpawner* GameScreen::Spawner() const { return spawner_.Get(); }

RoomManager* GameScreen::Rooms() const { return rooms_.Get(); }

void GameScreen::OpenScreen(const ScreenParameters& parameters) {
  ScreenBaseGameState::OpenScreen(parameters);
  // Looked up once per opening, not every frame: both live as long as the scene.
  spawner_ = scene().FindObjectOfType<EnemySpawner>();
  rooms_ = scene().FindObjectOfType<RoomManager>();
  // With a spawner, RefreshProgress replaces this count by the spawner's own; without one the
  // count stands until UpdateWaveDisplay zeroes it.
  enemyDeath_ = EnemyAIController::OnEnemyDeathGlobal.Subscribe([this](EnemyAIController&) {
    ++enemiesDefeated;
    RefreshProgress();
  });
  waveStarted_ = EnemySpawner::OnWaveStarted.Subscribe([this] { ShowWaveStartedNotification(); });
  waveEnded_ = EnemySpawner::OnWaveEnded.Subscribe([this](const WaveData& wave) { WaveCompletedNotification(wave); });
  // The last wave ends the list instead of raising a wave end; it is cleared all the same.
  allWavesFinished_ = EnemySpawner::OnAllWaveFinished.Subscribe([this] {
    if (DisplayedWaveCount() > 0 && waveDefeatedNotif) SpawnNotifAnimation(*waveDefeatedNotif);
  });
  // The room manager's waves are announced only when there is no spawner, so the two sources
  // cannot both start a notice.
  roomWaveStarted_ = RoomManager::OnWaveStarted.Subscribe([this](int) {
    if (!Spawner()) ShowWaveStartedNotification();
  });
  roomWaveCompleted_ = RoomManager::OnWaveCompleted.Subscribe([this](int) {
    if (!Spawner() && waveDefeatedNotif) {
      SpawnNotifAnimation(*waveDefeatedNotif);
      UpdateWaveDisplay();
    }
  });

  // The resting places are taken once: a screen closed in the middle of a notice (a pause)
  // would otherwise come back with the notice's place wherever the animation had left it.
  if (!restKnown_) {
    restKnown_ = true;
    if (engine::GameObject* notif = newWaveNotif.Get()) originalPosition = notif->transform().LocalPosition();
    // Without a cleared-wave notice, the new-wave notice's place stands in.
    defeatedPosition_ = waveDefeatedNotif ? waveDefeatedNotif->transform().LocalPosition() : originalPosition;
    originalScale = glm::vec3(1.0f);
  }
  if (engine::GameObject* panel = combatRoomPanel.Get()) ShowVisibily(*panel, true);
  if (engine::Slider* slider = waveProgressSlider.Get()) {
    // The slider works on a 0 to 1 range because RefreshProgress writes the fraction of enemies
    // left.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValue(1.0f);
  }
  RefreshProgress();
  // Stops a delay still pending from an earlier opening, so only one display update is waiting.
  StopSequence(displayDelay_);
  displayDelay_ = Invoke([this] { UpdateWaveDisplay(); }, notices.displayDelay);
}

void GameScreen::CloseScreen() {
  enemyDeath_.Reset();
  waveStarted_.Reset();
  waveEnded_.Reset();
  allWavesFinished_.Reset();
  roomWaveStarted_.Reset();
  roomWaveCompleted_.Reset();
  // Hiding the notices here also ends their animations, so the next opening does not find one half
  // played.
  for (engine::GameObject* notif : {newWaveNotif.Get(), waveDefeatedNotif.Get()}) {
    if (notif) HideNotice(*notif);
  }
  ScreenBaseGameState::CloseScreen();
}

void GameScreen::Update() { RefreshProgress(); }

// The spawner's index is shown as it is but at least 1, so 0 and 1 both give wave 1. The room
// manager's counts from zero, so its 0 becomes 1. A spawner without waves gives 0, and the room
// manager is then not asked.
int GameScreen::DisplayedWave() const {
  if (EnemySpawner* spawner = Spawner()) {
    return spawner->GetTotalWave() > 0 ? std::max(1, spawner->CurrentWaveIndex()) : 0;
  }
  if (RoomManager* rooms = Rooms(); rooms && rooms->GetTotalWaves() > 0) return rooms->GetCurrentWave() + 1;
  return 0;
}

int GameScreen::DisplayedWaveCount() const {
  if (EnemySpawner* spawner = Spawner()) return spawner->GetTotalWave();
  if (RoomManager* rooms = Rooms()) return rooms->GetTotalWaves();
  return 0;
}

void GameScreen::ShowWaveStartedNotification() {
  if (engine::GameObject* notif = newWaveNotif.Get()) {
    if (engine::Text* label = newWaveText.Get()) label->SetText("Wave " + std::to_string(DisplayedWave()));
    SpawnNotifAnimation(*notif);
  }
  UpdateWaveDisplay();
}

void GameScreen::WaveCompletedNotification(const WaveData& /*wave*/) {
  if (engine::GameObject* notif = waveDefeatedNotif.Get()) SpawnNotifAnimation(*notif);
  UpdateWaveDisplay();
}

// Starts the display afresh for a wave. It also runs shortly after opening, when a spawner's wave
// may be under way; the final RefreshProgress then corrects the full slider to the real remainder.
void GameScreen::UpdateWaveDisplay() {
  const int count = DisplayedWaveCount();
  if (engine::Text* text = waveNumberText.Get()) {
    text->SetText("Wave \n" + std::to_string(std::max(1, DisplayedWave())) + "/" + std::to_string(count));
  }
  // Without waves (between the rooms of the node flow) there is no wave to show: not "1/0".
  const bool waves = count > 0;
  // Switches the panel only when its state differs from the wanted one.
  if (engine::GameObject* panel = combatRoomPanel.Get(); panel && panel->ActiveSelf() != waves) {
    ShowVisibily(*panel, waves);
  }
  if (engine::Slider* bar = waveProgressSlider.Get()) bar->gameObject().SetActive(waves);
  // Without a spawner, RefreshProgress returns early, so this zero and the full slider below are
  // what remains.
  enemiesDefeated = 0;
  if (EnemySpawner* spawner = Spawner()) totalEnemiesInWave = spawner->TotalEnemiesInWave();
  if (engine::Slider* slider = waveProgressSlider.Get()) slider->SetValue(1.0f);
  RefreshProgress();
}

void GameScreen::RefreshProgress() {
  // The spawner's own counters: the kills of its current wave only, whatever else dies (a
  // summoner's minions), and right again after the screen was closed for a while.
  EnemySpawner* spawner = Spawner();
  if (!spawner) return;
  totalEnemiesInWave = spawner->TotalEnemiesInWave();
  enemiesDefeated = spawner->TotalEnemiesInWaveKilled();
  if (engine::Slider* slider = waveProgressSlider.Get()) {
    // With 10 enemies and 3 killed the slider stands at 0.7. A wave with no enemies counts as
    // full, which also avoids dividing by zero.
    const float left = totalEnemiesInWave > 0
                           ? 1.0f - static_cast<float>(enemiesDefeated) / static_cast<float>(totalEnemiesInWave)
                           : 1.0f;
    slider->SetValue(std::clamp(left, 0.0f, 1.0f));
  }
}

void GameScreen::ShowVisibily(engine::GameObject& object, bool show) {
  object.SetActive(show);
  SetAlpha(object, show ? 1.0f : 0.0f);
  Ensure<engine::LayoutElement>(object).SetIgnoreLayout(!show);
}

// Ends a notice at once and puts its place and size back, as a killed animation leaves them
// wherever they were.
void GameScreen::HideNotice(engine::GameObject& notification) {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // The sequences, moves and scalings are made on the transform and the fades on the group, so
  // both targets are killed.
  tweens.Kill(notification.transform());
  tweens.Kill(Ensure<engine::CanvasGroup>(notification));
  // Each notice has its own resting place; anything but the cleared-wave notice uses the new-wave
  // one.
  const glm::vec3 rest = &notification == waveDefeatedNotif.Get() ? defeatedPosition_ : originalPosition;
  notification.transform().SetLocalPosition(rest);
  notification.transform().SetLocalScale(originalScale);
  ShowVisibily(notification, false);
}

// Drops a notice in: from height 0 and the enlarged start scale it moves to its resting place
// while fading in, holds, then hands over to DisappearNotifAnimation. By default the longest
// opening tween takes 0.6 s and the hold 2 s, so it starts to vanish after about 2.6 s.
void GameScreen::SpawnNotifAnimation(engine::GameObject& notification) {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::Transform& t = notification.transform();
  engine::CanvasGroup& group = Ensure<engine::CanvasGroup>(notification);
  // A notice still showing starts over.
  tweens.Kill(t);
  tweens.Kill(group);

  const glm::vec3 rest = &notification == waveDefeatedNotif.Get() ? defeatedPosition_ : originalPosition;
  notification.SetActive(true);
  group.SetAlpha(1.0f);
  // Out of the layout while it moves, so that a layout does not place it against the animation.
  Ensure<engine::LayoutElement>(notification).SetIgnoreLayout(true);
  t.SetLocalPosition({rest.x, 0.0f, rest.z});
  t.SetLocalScale(originalScale * notices.startScale);
  group.SetAlpha(0.0f);

  // The getters and setters run after this method has returned, so they hold a copy of this
  // pointer and not a reference to a local. The notice must therefore outlive its tweens.
  engine::CanvasGroup* g = &group;
  auto fade = [&](float to, float duration) {
    return tweens.Float(
        group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration);
  };
  engine::TweenSequence appear = tweens.Sequence(t);
  appear.Append(fade(1.0f, notices.fadeIn));
  appear.Join(tweens.MoveLocal(t, rest, notices.moveDuration).SetEase(engine::Ease::OutBack));
  appear.Join(tweens.Scale(t, originalScale, notices.scaleDuration).SetEase(engine::Ease::OutBounce));
  appear.AppendInterval(notices.hold);
  engine::GameObject* object = &notification;
  // Vanishing is a second sequence, started only when the hold is over; killing this one earlier
  // means it never begins.
  appear.AppendCallback([this, object] { DisappearNotifAnimation(*object); });
}

// Shrinks and fades the notice together, then switches it off. With the default timing the shrink
// ends at 0.15 s and the fade at 0.3 s, so the callback comes after the fade.
void GameScreen::DisappearNotifAnimation(engine::GameObject& notification) {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::Transform& t = notification.transform();
  engine::CanvasGroup& group = Ensure<engine::CanvasGroup>(notification);
  engine::CanvasGroup* g = &group;
  engine::TweenSequence vanish = tweens.Sequence(t);
  vanish.Append(
      tweens.Scale(t, originalScale * notices.shrinkScale, notices.shrinkDuration).SetEase(engine::Ease::InBack));
  vanish.Join(tweens.Float(
      group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, notices.fadeOut));
  engine::GameObject* object = &notification;
  vanish.AppendCallback([this, object] {
    ShowVisibily(*object, false);
    // ShowVisibily has just taken the notice out of the layout; this puts the flag back. It must
    // come after that call, which would otherwise overwrite it.
    Ensure<engine::LayoutElement>(*object).SetIgnoreLayout(false);
    object->transform().SetLocalScale(glm::vec3(1.0f));
  });
}

}  // namespace game
