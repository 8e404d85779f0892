#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The player's experience level within the run (the profile panel of the HUD). On its first frame
// and on every experience gain it turns experience into levels: each level-up stores the new
// level, empties the experience (what lies beyond the threshold is lost), raises OnLevelChange
// and, once per level gained, asks the screen manager for the perk selection screen. Then it shows
// the bar (tweened over 0.2 s), "<xp>/<needed>" and "LVL <level + 1>".
class PlayerLevelPanel : public engine::Component {
 public:
  int currentLevel = 0;
  float currentXP = 0.0f;
  float xpNeeded = 0.0f;
  engine::Ref<engine::Image> xpBar;
  engine::Ref<engine::Text> xpText;
  engine::Ref<engine::Text> levelText;

  static inline engine::StaticEvent<> OnLevelChange;

  // Reads the level and experience, levels up as far as the experience goes, then shows them.
  void UpdateLevel();
  // Back to level 0 with no experience.
  void ResetLevel();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Read();
  void Show();

  engine::Subscription xpChange_;
};

}  // namespace game
