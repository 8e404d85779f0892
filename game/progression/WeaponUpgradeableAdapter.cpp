/*
 * Passes stat calls that use a plain integer on to the weapon's sheet; without a weapon they give
 * null or do nothing.
 */
#include "game/progression/WeaponUpgradeableAdapter.h"

#include "game/progression/Weapon.h"

namespace game {

UpgradeProperty* WeaponUpgradeableAdapter::GetProperty(int propertyType) {
  // A number that matches no entry gets the sheet's first property.
  return weapon_ ? weapon_->weaponData.weaponUpgradeData.GetProperty(static_cast<WeaponPropertyType>(propertyType))
                 : nullptr;
}

void WeaponUpgradeableAdapter::IncreasePropertyLevel(int propertyType) {
  if (weapon_) weapon_->weaponData.weaponUpgradeData.IncreasePropertyLevel(static_cast<WeaponPropertyType>(propertyType));
}

eStat WeaponUpgradeableAdapter::GetStatType(int propertyType) {
  (void)propertyType;
  return eStat::Damage;
}

}  // namespace game
