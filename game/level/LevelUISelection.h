#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class LevelUI;

// The level carousel of the home screen. It opens on the level to play (CurrentGameLevel, kept
// within the dots); the next and previous buttons browse; levels above HighestGameLevel are
// locked. Choosing an unlocked level makes it the level to play at once; on a locked one the
// play button cannot be pressed. The background shows the chosen level's picture, one dot per
// level marks where the player is, and the strip glides to the chosen level.
class LevelUISelection : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::Image> _PreviousBG;
  engine::Ref<engine::Image> _CurrentBG;
  std::vector<engine::Ref<engine::Image>> _LevelIndicator;
  std::string _IndicatorOn;
  std::string _IndicatorOff;
  engine::Ref<engine::Button> buttonNext;
  engine::Ref<engine::Button> buttonPrev;
  engine::Ref<engine::Button> playButton;
  float scrollDuration = 0.25f;
  float backgroundFade = 0.5f;
  std::vector<engine::Ref<engine::RectTransform>> levelItems;
  int currentIndex = 0;
  engine::SequenceHandle scrollSequence;
  engine::Ref<LevelUI> currentSelectedLevelUI;

  void Next();
  void Previous();
  void ScrollToIndex(int index);

  LevelUI* ItemAt(int index) const;
  int ItemCount() const { return static_cast<int>(levelItems.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void UpdateNavigationButtons();
  engine::Sequence Glide(int index);

  engine::Subscription next_;
  engine::Subscription previous_;
  float backgroundAlpha_ = -1.0f;  // the background's own opacity, taken before the first fade
};

}  // namespace game
