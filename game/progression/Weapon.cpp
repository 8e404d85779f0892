/*
 * Fills a weapon's data from a content field and answers the questions asked about it later:
 * whether it is unlocked, how far its stats are levelled and whether its price can be met. Load
 * must run first, since the other methods work from the fields and the upgrade sheet it fills. The
 * unlock flag and the stat levels live in the saved store rather than in WeaponData, so they are
 * read afresh on each call.
 */
#include "game/progression/Weapon.h"

#include "engine/content/Field.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

// Built from the kind and not from weaponName, so a new display name keeps the saved flag, and two
// entries of one kind share it.
std::string WeaponData::UnlockKey() const { return EnumName(weapon) + DataManager::kWeaponUnlockedSuffix; }

bool WeaponData::isUnlocked() const {
  // The write precedes the read, so setUnlocked(false) on the gun lasts only until the next call
  // here. Unlike setUnlocked, this path does not call Save itself.
  if (weapon == eWeapon::Gun) engine::Prefs::Store().SetInt(UnlockKey(), 1);
  return engine::Prefs::Store().GetInt(UnlockKey(), 0) == 1;
}

void WeaponData::setUnlocked(bool value) const {
  engine::Prefs::Store().SetInt(UnlockKey(), value ? 1 : 0);
  engine::Prefs::Store().Save();
}

// Sums over the flagged stats. A stat with default level 1, current level 4 and maximum 10 adds 3
// to gained and 9 to possible. canUpgradeAccuracy has no row, as WeaponPropertyType has no such
// kind.
std::pair<int, int> WeaponData::CalculateUpgradeProgress() const {
  const std::pair<bool, WeaponPropertyType> stats[] = {
      {canUpgradeDamage, WeaponPropertyType::Damage},
      {canUpgradeFireRate, WeaponPropertyType::Firerate},
      {canUpgradeRange, WeaponPropertyType::Range},
      {canUpgradePush, WeaponPropertyType::Push},
      {canUpgradePassiveDamage, WeaponPropertyType::PassiveDamage},
      {canUpgradeReload, WeaponPropertyType::Reload},
  };
  int gained = 0;
  int possible = 0;
  for (const auto& [levels, type] : stats) {
    if (!levels) continue;
    // A flagged kind the sheet lacks yields the sheet's first entry, which is then counted for
    // that kind too; null comes only from an empty sheet.
    const UpgradeProperty* p = weaponUpgradeData.GetProperty(type);
    if (!p) continue;
    gained += p->CurrentLevel() - p->defaultLevel;
    possible += p->MaxLevel() - p->defaultLevel;
  }
  return {gained, possible};
}

bool WeaponData::IsProgressCompleted() const {
  const auto [gained, possible] = CalculateUpgradeProgress();
  // Uses >= because saved levels are stored without a bound and may pass the maximum.
  return gained >= possible;
}

float WeaponData::GetUpgradeProgress() const {
  const auto [gained, possible] = CalculateUpgradeProgress();
  // The casts avoid integer division: 3 of 9 gives about 0.33, not 0. The result is not clamped to
  // 1.
  return possible > 0 ? static_cast<float>(gained) / static_cast<float>(possible) : 0.0f;
}

// Only tests the price and spends nothing; an empty price list gives true.
bool Weapon::CanUnlockWeapon() const {
  for (const RequiredResource& r : weaponData.requiredResources) {
    if (!ResourcesManager::AreResourcesAvailable(r.Type, r.Amount)) return false;
  }
  return true;
}

namespace {

// An optional template name: missing or empty gives none; an unknown name is reported.
const engine::ObjectTemplate* ReadTemplate(const engine::content::Field& data, std::string_view key,
                                           const TemplateRegistry* templates) {
  if (!data.Has(key)) return nullptr;
  const engine::content::Field field = data[key];
  const std::string name = field.String();
  // Without a registry the name is dropped unreported, so the template stays null.
  if (name.empty() || !templates) return nullptr;
  const engine::ObjectTemplate* found = templates->FindTemplate(name);
  if (!found) field.Error("no object template named \"" + name + "\"");
  return found;
}

}  // namespace

void Weapon::Load(const engine::content::Field& root, const TemplateRegistry* templates) {
  const engine::content::Field d = root["weaponData"];
  WeaponData& w = weaponData;
  w.weapon = d["weapon"].Enum(EnumTraits<eWeapon>::names, eWeapon::Gun);
  w.weaponName = d.String("weaponName", "");
  w.weaponLocationKey = d.String("weaponLocationKey", "");
  w.weaponIcon = d.String("weaponIcon", "");
  w.projectile = ReadTemplate(d, "projectile", templates);
  w.enemyHitFx = ReadTemplate(d, "enemyHitFx", templates);
  w.passiveDamageFX = ReadTemplate(d, "passiveDamageFX", templates);
  w.weaponSound = d.String("weaponSound", "");
  w.speed = d.Float("speed", 0.0f);
  w.chargeDelay = d.Float("chargeDelay", 0.0f);
  w.cameraShakeIntensity = d.Float("cameraShakeIntensity", 0.0f);
  w.projectileGoThrough = d.Bool("projectileGoThrough", false);
  w.projectileHoming = d.Bool("projectileHoming", false);
  w.projectileHomingDuration = d.Float("projectileHomingDuration", 0.0f);
  w.projectileHomingSpeed = d.Float("projectileHomingSpeed", 0.0f);
  w.hasBurst = d.Bool("hasBurst", false);
  w.projectileCount = d.Int("projectileCount", 0);
  w.burstOffest = d.Int("burstOffest", 0);
  w.burstAccuracyOffsetMultiplier = d.Float("burstAccuracyOffsetMultiplier", 0.0f);
  w.burstAccuracy = d.Float("burstAccuracy", 0.0f);
  w.audioPitch = d.Float("audioPitch", 1.0f);
  w.canUpgradeDamage = d.Bool("canUpgradeDamage", false);
  w.canUpgradeFireRate = d.Bool("canUpgradeFireRate", false);
  w.canUpgradeRange = d.Bool("canUpgradeRange", false);
  w.canUpgradePush = d.Bool("canUpgradePush", false);
  w.canUpgradePassiveDamage = d.Bool("canUpgradePassiveDamage", false);
  w.canUpgradeAccuracy = d.Bool("canUpgradeAccuracy", false);
  w.canUpgradeReload = d.Bool("canUpgradeReload", false);
  // The range checks apply to present fields only; the defaults used for absent ones already
  // satisfy them.
  if (d.Has("speed")) d["speed"].AtLeast(0.0);
  if (d.Has("projectileCount")) d["projectileCount"].AtLeast(0.0);
  if (d.Has("burstOffest")) d["burstOffest"].AtLeast(0.0);
  // The share of the spread that accuracy takes away: 1 aims every projectile at the target.
  if (d.Has("burstAccuracy")) {
    d["burstAccuracy"].Require(w.burstAccuracy >= 0.0f && w.burstAccuracy <= 1.0f, "expected a value from 0 to 1");
  }
  // Cleared first so that loading again replaces the price instead of appending to it.
  w.requiredResources.clear();
  for (const engine::content::Field& r : d["requiredResources"].Items()) {
    RequiredResource price;
    price.Type = r["Type"].Enum(EnumTraits<ResourceType>::names, ResourceType::Coins);
    price.Amount = r["Amount"].Int();
    r["Amount"].AtLeast(0.0);
    w.requiredResources.push_back(price);
  }
  w.weaponUpgradeData.Load(d["weaponUpgradeData"]);
}

}  // namespace game
