#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class EnemySpawner;
class LevelUIProgress;

// The wave strip of the playing screen: one pooled marker per wave of the enemy spawner (and
// one invisible marker more), the current wave's marker enlarged and filling up as its enemies
// die, boss waves marked; after each wave the strip glides to the next wave's marker. The strip
// is built 0.1 s after it is switched on, so the spawner has its level's waves by then.
class LevelScroller : public engine::Component {
 public:
  std::vector<engine::Ref<LevelUIProgress>> _uiProgressList;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> _SpawnerParent;
  engine::Ref<LevelUIProgress> _CurrentLevelProgress;
  // Set on the object.
  float buildDelay = 0.1f;
  float centreDuration = 0.4f;

  // Returns every marker to its pool and lays out one per wave anew.
  void Build();
  // Glides the strip so that `marker` sits in the middle of the viewport (nothing when the
  // markers fit in the viewport).
  void CentreOn(LevelUIProgress& marker);
  // The index of the wave the strip shows as current: the wave in progress, or the next one
  // between waves.
  int CurrentMarkerIndex() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  EnemySpawner* Spawner() const;
  void OnWaveEnded();
  void UpdateVisibility();

  engine::Subscription waveEnded_;
  engine::Subscription scrolled_;
  engine::SequenceHandle build_;
  engine::Ref<EnemySpawner> spawner_;
};

}  // namespace game
