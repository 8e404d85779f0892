#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One marker of the wave strip (pooled): the wave's number on a round background that fills up
// as the wave's enemies die, larger while it is the current wave, with a boss face on a boss
// wave. Only the background is drawn while the marker overlaps the strip's viewport.
class LevelUIProgress : public engine::Component {
 public:
  engine::Ref<engine::Image> _Progress;
  engine::Ref<engine::Image> _BGImage;
  engine::Ref<engine::Text> _WaveText;
  engine::Ref<engine::CanvasGroup> _CanvasGroup;
  std::string _DisabledBG;
  std::string _ActiveBG;
  std::string _BossBG;
  engine::Ref<engine::Image> _BossFaceImage;
  engine::Ref<engine::RectTransform> _viewport;
  // Background scales of the current marker and of the others (set on the template).
  float activeScale = 0.3f;
  float inactiveScale = 0.23f;

  // The background's rectangle.
  engine::RectTransform* Target() const;

  void SetWaveType(bool hasBoss, int currentWave);
  void UpdateProgress(float progress);
  void Activate();
  void DeActivate();
  void Show();
  void CompletelyHide();
  void BackToPool();
  void SetViewport(engine::RectTransform* viewport) { _viewport = viewport; }
  void UpdateVisibility();

  bool HasBoss() const { return hasBoss_; }

 private:
  void SetAlpha(float alpha);
  bool hasBoss_ = false;
};

}  // namespace game
