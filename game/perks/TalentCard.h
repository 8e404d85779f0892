#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class TalentData;
class TalentsData;

// One card of the talent screen, and the showcase card of a draw's reveal. It shows the talent's
// name in words, its icon on the background of its rarity, and, when the card has them, its
// rarity and description. While the talent is locked the lock overlay shows and the rest of the
// card is drawn in grey. Tapping a card (its button, when it has one) tells the screen which
// talent to describe.
class TalentCard : public engine::Component {
 public:
  // Set on the card template; any may be missing.
  engine::Ref<engine::GameObject> _CardLocked;
  engine::Ref<engine::Image> _BG;
  engine::Ref<engine::Image> _Icon;
  engine::Ref<engine::Text> _CardName;
  engine::Ref<engine::Text> _Rarity;
  engine::Ref<engine::Text> _Description;
  engine::Ref<engine::Button> _Button;

  std::function<void(const game::TalentData&)> onTapped;

  const game::TalentData* TalentData() const { return _talentData; }
  const game::TalentsData* TalentsData() const { return _talentsData; }
  // False without talent data.
  bool IsUnlocked() const;

  // Stores both and refreshes.
  void Initialize(const game::TalentData* talent, const game::TalentsData* catalogue);
  // Writes the talent unlocked and refreshes; nothing without talent data.
  void UnlockCard();
  void RefreshDisplay();

  // A talent's name in words: "BetterMagazine" shows as "Better Magazine".
  static std::string DisplayName(std::string_view name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const game::TalentData* _talentData = nullptr;
  const game::TalentsData* _talentsData = nullptr;
  engine::Subscription click_;
};

}  // namespace game
