/*
 * Keeps a row of wave markers in step with the enemy spawner. Enabling finds the spawner,
 * subscribes to wave ends and scroll changes, and schedules the build that fills the marker list.
 * From then on the list position stands for the wave index, so both the build and the wave-end
 * handler look markers up by the spawner's index. Each update writes the kill fraction into the
 * current marker, and a wave end passes that role to the next marker and starts the glide.
 */
#include "game/level/LevelScroller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/level/LevelUIProgress.h"
#include "game/rooms/EnemySpawner.h"
#include "game/services/PoolManager.h"

namespace game {

EnemySpawner* LevelScroller::Spawner() const { return spawner_.Get(); }

void LevelScroller::OnEnable() {
  spawner_ = scene().FindObjectOfType<EnemySpawner>();
  waveEnded_ = EnemySpawner::OnWaveEnded.Subscribe([this](const WaveData&) { OnWaveEnded(); });
  if (engine::ScrollRect* scroll = scrollRect.Get()) {
    scrolled_ = scroll->OnValueChanged().Subscribe([this](glm::vec2) { UpdateVisibility(); });
    scroll->SetHorizontalNormalizedPosition(0.0f);
  }
  // A build still pending from an earlier enable is dropped first, so that switching on again
  // restarts the delay.
  StopSequence(build_);
  build_ = Invoke([this] { Build(); }, buildDelay);
}

void LevelScroller::OnDisable() {
  waveEnded_.Reset();
  scrolled_.Reset();
}

int LevelScroller::CurrentMarkerIndex() const {
  const EnemySpawner* spawner = Spawner();
  if (!spawner) return 0;
  // While a wave runs the spawner already counts it as started: its marker is the one before.
  const int index = spawner->CurrentWaveIndex();
  // During the first wave the spawner reports 1, giving marker 0; once that wave has ended, 1
  // stands and gives marker 1. The lower bound keeps the result usable as a list index.
  return std::max(0, spawner->WaveInProgress() ? index - 1 : index);
}

void LevelScroller::Build() {
  // Old markers go back before the checks below can return, so a build without a spawner leaves an
  // empty strip, not a stale one.
  for (const engine::Ref<LevelUIProgress>& marker : _uiProgressList) {
    if (LevelUIProgress* m = marker.Get()) m->BackToPool();
  }
  _uiProgressList.clear();
  _CurrentLevelProgress = {};
  EnemySpawner* spawner = Spawner();
  engine::RectTransform* parent = _SpawnerParent.Get();
  if (!spawner || !parent || PoolManager::IsInstanceNull()) return;

  engine::ScrollRect* scroll = scrollRect.Get();
  engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
  const int waves = spawner->GetTotalWave();
  const int current = CurrentMarkerIndex();
  // With 3 waves k runs from 0 to 3. The pass for k = 3 must leave through the continue, because
  // the wave list has no entry 3. When every wave is done, current is 3 too, so no marker becomes
  // current and Update has nothing to fill.
  for (int k = 0; k <= waves; ++k) {
    engine::GameObject* object = PoolManager::Instance()->SpawnObject(ePoolItem::LevelUIProgress);
    LevelUIProgress* marker = object ? object->GetComponent<LevelUIProgress>() : nullptr;
    if (!marker) continue;
    object->transform().SetParent(&parent->transform(), false);
    object->transform().SetLocalScale(glm::vec3(1.0f));
    marker->SetViewport(viewport);
    _uiProgressList.emplace_back(marker);
    marker->UpdateProgress(0.0f);
    if (k == waves) {
      // One more than there are waves, unseen: the last real marker can still be centred.
      marker->SetWaveType(false, k + 1);
      marker->DeActivate();
      marker->CompletelyHide();
      continue;
    }
    const WaveData& wave = spawner->Waves()[static_cast<std::size_t>(k)];
    marker->SetWaveType(wave.hasBossEnemy, k + 1);
    if (k == current) {
      marker->Activate();
      _CurrentLevelProgress = marker;
    } else {
      marker->DeActivate();
    }
    marker->Show();
  }
  // This has to come before CentreOn, which turns horizontal scrolling back on for its glide.
  if (scroll) {
    scroll->StopMovement();
    scroll->SetHorizontal(false);
    scroll->SetVertical(false);
    scroll->SetEnabled(false);
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
  if (current < static_cast<int>(_uiProgressList.size())) {
    if (LevelUIProgress* marker = _uiProgressList[static_cast<std::size_t>(current)].Get()) CentreOn(*marker);
  }
  UpdateVisibility();
}

void LevelScroller::Update() {
  LevelUIProgress* marker = _CurrentLevelProgress.Get();
  const EnemySpawner* spawner = Spawner();
  if (!marker || !spawner) return;
  const int total = spawner->TotalEnemiesInWave();
  // A wave without enemies is over as soon as it starts: shown full.
  const float fill =
      total > 0 ? static_cast<float>(spawner->TotalEnemiesInWaveKilled()) / static_cast<float>(total) : 1.0f;
  marker->UpdateProgress(std::clamp(fill, 0.0f, 1.0f));
}

// The index is used without the correction in CurrentMarkerIndex: the ended wave is already
// counted, so after the first wave 1 is the second marker. After the last of 3 waves, 3 picks the
// unseen extra one.
void LevelScroller::OnWaveEnded() {
  const EnemySpawner* spawner = Spawner();
  if (!spawner) return;
  const int index = spawner->CurrentWaveIndex();
  if (index < 0 || index >= static_cast<int>(_uiProgressList.size())) return;
  LevelUIProgress* next = _uiProgressList[static_cast<std::size_t>(index)].Get();
  if (!next) return;
  CentreOn(*next);
  // The finished marker is filled here because Update stops writing to it once the current marker
  // changes.
  if (LevelUIProgress* done = _CurrentLevelProgress.Get()) done->UpdateProgress(1.0f);
  next->Activate();
  _CurrentLevelProgress = next;
  for (const engine::Ref<LevelUIProgress>& other : _uiProgressList) {
    if (LevelUIProgress* m = other.Get(); m && m != next) m->DeActivate();
  }
}

void LevelScroller::CentreOn(LevelUIProgress& marker) {
  engine::ScrollRect* scroll = scrollRect.Get();
  engine::RectTransform* content = _SpawnerParent.Get();
  engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
  if (!scroll || !content || !viewport) return;
  // Marker positions and the content width are read below, so the layout must be up to date first.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  const float c = content->Size().x;
  const float v = viewport->Size().x;
  // Besides having nothing to scroll, equal widths would make the division below one by zero.
  if (c <= v) return;
  // The marker's centre measured from the content's left edge.
  const float x = marker.transform().LocalPosition().x - content->Rect().Min().x;
  // The scroll position runs from 0 to 1 over the width that overflows the viewport. With content
  // 1000 wide, a viewport of 400 and a marker at 500, the target is (500 - 200) / 600 = 0.5; a
  // marker at 100 would give a negative value and is held at 0.
  const float target = std::clamp((x - 0.5f * v) / (c - v), 0.0f, 1.0f);
  scroll->SetHorizontal(true);
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // An earlier glide still running would write the same scroll position as the new one.
  tweens.Kill(*scroll);
  // The tween's callbacks run after this method has returned, so they hold a reference they can
  // test instead of the raw pointer.
  engine::Ref<engine::ScrollRect> ref(scroll);
  tweens
      .Float(
          *scroll, [ref] { return ref ? ref->HorizontalNormalizedPosition() : 0.0f; },
          [ref](float value) {
            if (ref) ref->SetHorizontalNormalizedPosition(value);
          },
          target, centreDuration)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([ref] {
        if (ref) {
          ref->StopMovement();
          ref->SetHorizontal(false);
        }
      });
}

void LevelScroller::UpdateVisibility() {
  for (const engine::Ref<LevelUIProgress>& marker : _uiProgressList) {
    if (LevelUIProgress* m = marker.Get()) m->UpdateVisibility();
  }
}

}  // namespace game
