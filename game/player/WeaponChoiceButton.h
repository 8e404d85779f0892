#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/progression/eWeapon.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One weapon on the talent screen, outside the rooms: a weapon not yet unlocked shows its price
// and is bought with a tap (when its price can be paid), which also equips it; an unlocked one
// is equipped with a tap. The choice goes through the character's weapons manager, as a room's
// weapon pickup does, so it is saved at once and the character carries it from the next level's
// start (and from now on in this one).
class WeaponChoiceButton : public engine::Component {
 public:
  eWeapon weapon = eWeapon::Gun;

  // Set when the screen is built; any may be missing.
  engine::Ref<engine::Button> _Button;
  engine::Ref<engine::Image> _Icon;
  engine::Ref<engine::Text> _Name;
  engine::Ref<engine::Text> _State;            // "Equipped", "Equip" or the price
  engine::Ref<engine::GameObject> _PriceIcon;  // shown with the price
  engine::Ref<engine::GameObject> _Equipped;   // shown while carried

  // Texts of the state (content).
  std::string equippedText = "Equipped";
  std::string equipText = "Equip";

  bool IsUnlocked() const;
  bool IsEquipped() const;
  // Still locked, and its price can be paid now.
  bool CanBuy() const;
  // The tap: buy when locked (nothing when the price cannot be paid), then equip.
  void Choose();
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription click_;
  engine::Subscription coins_;
  engine::Subscription unlocked_;
  engine::Subscription equipped_;
};

}  // namespace game
