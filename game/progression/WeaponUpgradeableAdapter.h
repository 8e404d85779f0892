#pragma once

#include "game/progression/IUpgradeable.h"

namespace game {

class Weapon;

// A weapon seen as an IUpgradeable: kinds are the weapon sheet's; every kind counts as Damage.
class WeaponUpgradeableAdapter : public IUpgradeable {
 public:
  explicit WeaponUpgradeableAdapter(Weapon* weapon) : weapon_(weapon) {}

  UpgradeProperty* GetProperty(int propertyType) override;
  void IncreasePropertyLevel(int propertyType) override;
  eStat GetStatType(int propertyType) override;

  Weapon* weapon() const { return weapon_; }

 private:
  Weapon* const weapon_;
};

}  // namespace game
