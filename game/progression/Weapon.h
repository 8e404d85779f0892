#pragma once

#include <string>
#include <vector>

#include "game/progression/UpgradeRequirements.h"
#include "game/progression/WeaponUpgradeData.h"
#include "game/progression/eWeapon.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

// A weapon's authored data: its kind, display data, fixed shot settings, its upgrade sheet and
// its unlock price. The weapons subsystem adds the templates (projectile, effects) and the clip.
struct WeaponData {
  eWeapon weapon = eWeapon::Gun;
  std::string weaponName;
  std::string weaponLocationKey;
  std::string weaponIcon;  // sprite name
  // Effect attached to an enemy taking this weapon's passive damage; none when unset.
  const engine::ObjectTemplate* passiveDamageFX = nullptr;
  float speed = 0.0f;
  float chargeDelay = 0.0f;
  float cameraShakeIntensity = 0.0f;
  bool projectileGoThrough = false;
  bool projectileHoming = false;
  float projectileHomingDuration = 0.0f;
  float projectileHomingSpeed = 0.0f;
  bool hasBurst = false;
  int projectileCount = 0;
  int burstOffest = 0;
  float burstAccuracyOffsetMultiplier = 0.0f;
  float burstAccuracy = 0.0f;
  WeaponUpgradeData weaponUpgradeData;
  float audioPitch = 1.0f;
  bool canUpgradeDamage = false;
  bool canUpgradeFireRate = false;
  bool canUpgradeRange = false;
  bool canUpgradePush = false;
  bool canUpgradePassiveDamage = false;
  bool canUpgradeAccuracy = false;
  bool canUpgradeReload = false;
  std::vector<RequiredResource> requiredResources;

  // Saved under the kind's name + "isUnlocked" (1 = unlocked). The gun is always unlocked: reading
  // it writes 1 first. Writing saves the store at once.
  std::string UnlockKey() const;
  bool isUnlocked() const;
  void setUnlocked(bool value) const;
};

// A weapon asset (content/weapons.json).
class Weapon {
 public:
  WeaponData weaponData;

  // Every entry of the unlock price is available (checked in order, stopping at the first that
  // is not).
  bool CanUnlockWeapon() const;

  void Load(const engine::content::Field& root);
};

}  // namespace game
