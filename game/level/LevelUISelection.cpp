/*
 * Runs the level carousel: Start collects the active items and picks the opening index, and the
 * arrow buttons move that index by one. Both routes end in ScrollToIndex, which updates the items,
 * the saved level, the play button, the background and the dots, then starts Glide to move the
 * strip over several frames. The first ScrollToIndex also settles every item's lock state, which
 * later calls rely on. The fade and the glide run on unscaled time.
 */
#include "game/level/LevelUISelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameData.h"
#include "game/level/LevelUI.h"
#include "game/services/RunTally.h"

namespace game {

void LevelUISelection::OnEnable() {
  // The subscriptions live from enable to disable, so a disabled carousel no longer reacts to its
  // arrows.
  if (engine::Button* next = buttonNext.Get()) next_ = next->OnClick().Subscribe([this] { Next(); });
  if (engine::Button* prev = buttonPrev.Get()) previous_ = prev->OnClick().Subscribe([this] { Previous(); });
}

void LevelUISelection::OnDisable() {
  next_.Reset();
  previous_.Reset();
}

void LevelUISelection::Start() {
  const int dots = static_cast<int>(_LevelIndicator.size());
  const int saved = GameData::CurrentGameLevel();
  // The double modulo keeps the index non-negative: with 5 dots, a saved 7 gives 2 and a saved -1
  // gives 4. Without dots the saved value is taken as it is and left to the clamp below.
  currentIndex = dots > 0 ? ((saved % dots) + dots) % dots : saved;
  levelItems.clear();
  if (engine::RectTransform* list = content.Get()) {
    for (engine::Transform* child : list->transform().Children()) {
      // Inactive children get no index, so item numbers count the active ones in child order.
      if (!child->gameObject().ActiveSelf()) continue;
      if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) levelItems.emplace_back(rect);
    }
  }
  // More dots than items (or a saved index past the last item) must not select nothing.
  if (!levelItems.empty()) currentIndex = std::clamp(currentIndex, 0, ItemCount() - 1);
  UpdateNavigationButtons();
  ScrollToIndex(currentIndex);
}

LevelUI* LevelUISelection::ItemAt(int index) const {
  // An index out of range, a destroyed item and an item without a LevelUI all give null, which
  // callers treat as nothing to do.
  if (index < 0 || index >= ItemCount()) return nullptr;
  engine::RectTransform* rect = levelItems[static_cast<std::size_t>(index)].Get();
  return rect ? rect->gameObject().GetComponent<LevelUI>() : nullptr;
}

void LevelUISelection::UpdateNavigationButtons() {
  // An arrow that leads nowhere is not shown: dimmed, its white arrow still looked usable.
  auto show = [](engine::Button* button, bool usable) {
    if (!button) return;
    button->SetInteractable(usable);
    button->gameObject().SetActive(usable);
  };
  show(buttonPrev.Get(), currentIndex > 0);
  show(buttonNext.Get(), currentIndex < ItemCount() - 1);
}

void LevelUISelection::Next() {
  if (currentIndex >= ItemCount() - 1) return;
  ++currentIndex;
  ScrollToIndex(currentIndex);
  UpdateNavigationButtons();
}

void LevelUISelection::Previous() {
  if (currentIndex <= 0) return;
  --currentIndex;
  ScrollToIndex(currentIndex);
  UpdateNavigationButtons();
}

void LevelUISelection::ScrollToIndex(int index) {
  LevelUI* item = ItemAt(index);
  if (!item) return;
  // Stopped only once the item is known to exist; two glides at once would both write the scroll
  // position.
  StopSequence(scrollSequence);

  // No selection yet means this is the first call, the one place where locks are set. Highest is
  // an inclusive index: with 2, items 0 to 2 are unlocked and item 3 onwards is locked. This has
  // to precede Selected and the IsLocked tests below, which read the result.
  if (!currentSelectedLevelUI) {
    const int highest = GameData::HighestGameLevel();
    for (int k = 0; k < ItemCount(); ++k) {
      LevelUI* other = ItemAt(k);
      if (!other) continue;
      if (k != index) other->Unselected();
      if (k > highest) {
        other->Locked();
      } else {
        other->Unlock();
      }
    }
  } else if (LevelUI* previous = currentSelectedLevelUI.Get(); previous && previous != item) {
    previous->Unselected();
  }

  item->Selected();
  currentSelectedLevelUI = item;
  // Browsing past a locked level leaves the saved level alone, and an unchanged index is neither
  // saved nor counted again.
  if (!item->IsLocked() && GameData::CurrentGameLevel() != index) {
    GameData::SetCurrentGameLevel(index);
    RunTally::Count("levelsChosen");
  }
  if (engine::Button* play = playButton.Get()) play->SetInteractable(!item->IsLocked());

  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  if (engine::Image* current = _CurrentBG.Get()) {
    current->SetSprite(item->IslandBG());
    tweens.Kill(*current);
    // A negative value means not taken yet. Later calls may arrive in mid-fade, when the current
    // alpha is only part of the way up, so the target is read once and reused.
    if (backgroundAlpha_ < 0.0f) backgroundAlpha_ = current->Alpha();
    const float alpha = backgroundAlpha_;
    engine::Ref<engine::Image> ref(current);
    engine::Ref<engine::Image> previous(_PreviousBG.Get());
    const std::string picture = item->IslandBG();
    tweens
        .Float(
            *current, [ref] { return ref ? ref->Alpha() : 0.0f; },
            [ref](float a) {
              if (ref) ref->SetAlpha(a);
            },
            alpha, backgroundFade)
        .From(0.0f)
        .SetUpdate(true)
        .OnComplete([previous, picture] {
          if (previous) previous->SetSprite(picture);
        });
  }

  for (int k = 0; k < static_cast<int>(_LevelIndicator.size()); ++k) {
    if (engine::Image* dot = _LevelIndicator[static_cast<std::size_t>(k)].Get()) {
      dot->SetSprite(k == index ? _IndicatorOn : _IndicatorOff);
    }
  }
  scrollSequence = StartSequence(Glide(index));
}

engine::Sequence LevelUISelection::Glide(int index) {
  // Sizes and positions are read a frame after the request, not at the moment of the call.
  co_await engine::NextFrame();
  engine::ScrollRect* scroll = scrollRect.Get();
  engine::RectTransform* list = content.Get();
  engine::RectTransform* view = viewport ? viewport.Get() : (scroll ? scroll->Viewport() : nullptr);
  engine::RectTransform* item = index < ItemCount() ? levelItems[static_cast<std::size_t>(index)].Get() : nullptr;
  if (!scroll || !list || !view || !item) co_return;
  const float w = list->Size().x - view->Size().x;
  // Content no wider than the view has nothing to scroll, and the division below would fail at
  // zero.
  if (w <= 0.0f) {
    scroll->SetHorizontalNormalizedPosition(0.0f);
    co_return;
  }
  // The item's centre measured from the content's left edge.
  const float x = item->transform().LocalPosition().x - list->Rect().Min().x;
  // Puts the item's centre in the middle of the view, as a fraction of the scrollable width. With
  // content 3000 wide, a view of 1000 and a centre at 1500, that is (1500 - 500) / 2000 = 0.5.
  const float target = (x - 0.5f * view->Size().x) / w;
  const float start = scroll->HorizontalNormalizedPosition();
  const double began = time().unscaledTime;
  for (;;) {
    const float u = scrollDuration > 0.0f
                        ? std::clamp(static_cast<float>((time().unscaledTime - began) / scrollDuration), 0.0f, 1.0f)
                        : 1.0f;
    if (u >= 1.0f) break;
    // Smoothstep easing, slow at both ends: a quarter of the time covers about 0.16 of the way,
    // half the time covers 0.5.
    const float s = 3.0f * u * u - 2.0f * u * u * u;
    scroll->SetHorizontalNormalizedPosition(s * target + (1.0f - s) * start);
    co_await engine::NextFrame();
  }
  // Sets the exact target, since the loop leaves before writing a position for u = 1; a duration
  // of zero jumps straight here.
  scroll->SetHorizontalNormalizedPosition(target);
}

}  // namespace game
