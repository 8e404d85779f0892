#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/progression/UpgradeRequirements.h"
#include "game/progression/WeaponUpgradeData.h"
#include "game/progression/eWeapon.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

class TemplateRegistry;

// A weapon's authored data: its kind, display data, its templates (what a shot creates, the hit
// and burn effects), fixed shot settings, its upgrade sheet, its sound and its unlock price.
struct WeaponData {
  eWeapon weapon = eWeapon::Gun;
  std::string weaponName;
  std::string weaponLocationKey;
  std::string weaponIcon;  // sprite name
  // What one shot creates (a rigid body with the projectile component); none makes shots do
  // nothing. The impact effect handed to the projectile and the effect an enemy burning from
  // this weapon's passive damage carries may be missing.
  const engine::ObjectTemplate* projectile = nullptr;
  const engine::ObjectTemplate* enemyHitFx = nullptr;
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
  std::string weaponSound;  // audio clip of a shot; empty for none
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

  // Over the stats this weapon levels (the canUpgrade... flags, in the order Damage, Firerate,
  // Range, Push, PassiveDamage, Reload): the levels gained above the default level, and the
  // levels that can be gained in all.
  std::pair<int, int> CalculateUpgradeProgress() const;
  // Every levelled stat is at its maximum (also true when the weapon levels none).
  bool IsProgressCompleted() const;
  // Levels gained over levels possible; 0 when none are possible.
  float GetUpgradeProgress() const;
};

// A weapon asset (content/weapons.json).
class Weapon {
 public:
  WeaponData weaponData;

  // Every entry of the unlock price is available (checked in order, stopping at the first that
  // is not).
  bool CanUnlockWeapon() const;

  // Reads one entry of content/weapons.json. Template names ("projectile", "enemyHitFx",
  // "passiveDamageFX") are looked up in `templates` when it is given; a name it lacks is reported.
  void Load(const engine::content::Field& root, const TemplateRegistry* templates = nullptr);
};

}  // namespace game
