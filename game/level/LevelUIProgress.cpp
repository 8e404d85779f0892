/*
 * Drives one wave marker: SetWaveType stores the boss flag and picks the resting look, Activate
 * and DeActivate switch scale and background, and UpdateVisibility turns the background object on
 * or off by its overlap with the viewport. SetWaveType has to come first for a reused marker,
 * because the later calls read the flag and the boss face it leaves behind.
 */
#include "game/level/LevelUIProgress.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/PoolManager.h"

namespace game {

engine::RectTransform* LevelUIProgress::Target() const {
  engine::Image* bg = _BGImage.Get();
  return bg ? bg->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void LevelUIProgress::SetWaveType(bool hasBoss, int currentWave) {
  // Kept because DeActivate needs it to restore the boss or the plain background after Activate
  // has changed the sprite.
  hasBoss_ = hasBoss;
  if (engine::Text* text = _WaveText.Get()) text->SetText(std::to_string(currentWave));
  if (engine::Image* bg = _BGImage.Get()) bg->SetSprite(hasBoss ? _BossBG : _DisabledBG);
  if (engine::Image* face = _BossFaceImage.Get()) face->gameObject().SetActive(hasBoss);
}

void LevelUIProgress::UpdateProgress(float progress) {
  if (engine::Image* fill = _Progress.Get()) fill->SetFillAmount(progress);
}

void LevelUIProgress::Activate() {
  engine::Image* bg = _BGImage.Get();
  if (!bg) return;
  bg->transform().SetLocalScale(glm::vec3(activeScale));
  // A boss wave keeps its boss background while current.
  const engine::Image* face = _BossFaceImage.Get();
  // The face's own active flag, set by SetWaveType, tells whether this is a boss wave.
  if (!(face && face->gameObject().ActiveSelf())) bg->SetSprite(_ActiveBG);
}

void LevelUIProgress::DeActivate() {
  engine::Image* bg = _BGImage.Get();
  if (!bg) return;
  bg->transform().SetLocalScale(glm::vec3(inactiveScale));
  bg->SetSprite(hasBoss_ ? _BossBG : _DisabledBG);
}

void LevelUIProgress::SetAlpha(float alpha) {
  // The group is looked up at the first alpha change, added if the object has none, and then
  // cached.
  if (!_CanvasGroup) {
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    _CanvasGroup = group ? group : &gameObject().AddComponent<engine::CanvasGroup>();
  }
  _CanvasGroup->SetAlpha(alpha);
}

void LevelUIProgress::Show() { SetAlpha(1.0f); }

void LevelUIProgress::CompletelyHide() { SetAlpha(0.0f); }

void LevelUIProgress::BackToPool() {
  if (!PoolManager::IsInstanceNull()) PoolManager::Instance()->BackToPool(gameObject(), ePoolItem::LevelUIProgress);
}

void LevelUIProgress::UpdateVisibility() {
  engine::RectTransform* viewport = _viewport.Get();
  engine::RectTransform* target = Target();
  const auto* own = gameObject().GetComponent<engine::RectTransform>();
  if (!viewport || !target || !own) return;
  // The marker's own rectangle, which stays laid out while its background is switched off.
  const engine::UIRect view = viewport->ScreenRect();
  const engine::UIRect marker = own->ScreenRect();
  // Only the horizontal extent counts, and touching edges overlap: with a view from 0 to 400, a
  // marker from 390 to 430 is shown and one from 401 to 441 is not.
  const bool overlaps = view.Min().x <= marker.Max().x && view.Max().x >= marker.Min().x;
  target->gameObject().SetActive(overlaps);
}

}  // namespace game
