/*
 * Switches one carousel entry between selected and unselected by tweening its canvas group's alpha
 * and its island's scale, and between locked and unlocked by swapping picture colour, title and
 * lock object. The lock flag is shared: Unlock and Locked write it, Selected reads it, so the lock
 * state has to be settled before the entry is selected. Each widget reference is tested first, so
 * an entry without one skips that part.
 */
#include "game/level/LevelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

engine::RectTransform* LevelUI::Rect() const { return gameObject().GetComponent<engine::RectTransform>(); }

void LevelUI::Animate(float alpha, float scale) {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // Menu motion runs on real time: it must not stop with the game's clock.
  if (engine::CanvasGroup* group = _CanvasGroup.Get()) {
    // The running fade is ended first; otherwise two tweens would write the same alpha when the
    // selection changes within fadeDuration.
    tweens.Kill(*group);
    // The tween can outlive the group, so both callbacks test this reference instead of holding a
    // raw pointer.
    engine::Ref<engine::CanvasGroup> ref(group);
    tweens
        .Float(
            *group, [ref] { return ref ? ref->Alpha() : 0.0f; },
            [ref](float a) {
              if (ref) ref->SetAlpha(a);
            },
            alpha, fadeDuration)
        .SetUpdate(true);
  }
  if (engine::RectTransform* island = _PivotIsland.Get()) {
    tweens.Kill(island->transform());
    tweens.Scale(island->transform(), scale, scaleDuration).SetUpdate(true);
  }
}

void LevelUI::Selected() {
  Animate(1.0f, 1.0f);
  if (engine::GameObject* lock = _LockedImage.Get()) lock->SetActive(_IsLocked);
}

void LevelUI::Unselected() { Animate(0.0f, unselectedScale); }

void LevelUI::Unlock() {
  _IsLocked = false;
  if (engine::GameObject* lock = _LockedImage.Get()) lock->SetActive(false);
  if (engine::Image* image = _LevelImage.Get()) image->SetColor(glm::vec4(1.0f));
  if (engine::Text* title = _IslandTitle.Get()) title->SetText(_TargetLevelName);
}

void LevelUI::Locked() {
  _IsLocked = true;
  if (engine::GameObject* lock = _LockedImage.Get()) lock->SetActive(true);
  if (engine::Image* image = _LevelImage.Get()) image->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  if (engine::Text* title = _IslandTitle.Get()) title->SetText("Unknown");
}

}  // namespace game
