#pragma once

#include "engine/core/Component.h"
#include "game/progression/eWeapon.h"

namespace engine {
class Collider;
}

namespace game {

// A weapon pickup in a room. When the character walks into its trigger volume the weapon is
// unlocked (when its price can be paid) and selected either way, the room completes and the
// pickup goes away.
class WeaponSelectionObject : public engine::Component {
 public:
  eWeapon weapon = eWeapon::Gun;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
