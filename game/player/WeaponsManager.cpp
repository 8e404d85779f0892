/*
 * Drives the character's automatic fire, from the weapon's sheet values to the projectiles in
 * flight. Selecting a weapon sets currentWeapon, its muzzle and its spawn point; stat events then
 * copy the sheet values into the fields that Update reads. Each frame settles the magazine first,
 * fires at the targets engaged earlier, and only then renews them. currentTargets holds who is
 * shot at, while targetControllers holds those whose target mark and loot display must be switched
 * off again, so the two are changed together.
 */
#include "game/player/WeaponsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/PlaceholderAssets.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/Projectile.h"
#include "game/perks/PerkType.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"
#include "game/progression/PlayerData.h"
#include "game/progression/Weapon.h"
#include "game/services/HapticManager.h"
#include "game/services/RunTally.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Aim vectors shorter than this count as having no direction, so ShootAt does not divide by a
// length near zero.
constexpr float kTiny = 0.00001f;
// Refill divides by the rate, so lowering or setting it stops here: 0.1 refills per second is a
// wait of 10 seconds.
constexpr float kMinRegenerationRate = 0.1f;
// Two such perks raise the default rate from 1 to 2 refills per second, cutting the wait from 1
// second to 0.5.
constexpr float kFastReloadRatePerPerk = 0.5f;

float SheetValue(const Weapon& weapon, WeaponPropertyType type) {
  return weapon.weaponData.weaponUpgradeData.GetPropertyCurrentValue(type);
}

EnemyAIController* ControllerOf(engine::GameObject& object) { return object.GetComponentInParent<EnemyAIController>(); }

// Searches upward from the object first, then downward from its controller's object, which also
// finds loot sitting on a different branch of the enemy than the collider.
EnemyResourcesManager* LootOf(engine::GameObject& object) {
  if (auto* loot = object.GetComponentInParent<EnemyResourcesManager>()) return loot;
  EnemyAIController* controller = ControllerOf(object);
  return controller ? controller->gameObject().GetComponentInChildren<EnemyResourcesManager>(true) : nullptr;
}

void ShowLoot(engine::GameObject& enemy, bool shown) {
  if (EnemyResourcesManager* loot = LootOf(enemy)) shown ? loot->ShowUI() : loot->HideUI();
}

}  // namespace

// ------------------------------------------------------------------ life cycle

void WeaponsManager::OnAwakeEvent() {
  // The list must be filled before SwitchToWeapon, which looks the saved weapon up in it.
  availableWeapons = DataManager::GetWeapons();
  _currentWeapon = GameData::CurrentWeapon();
  EquipWeapon(_currentWeapon);
  SwitchToWeapon(_currentWeapon);
  UpdateMultipleTargets();
  // SwitchToWeapon returns early when the saved weapon is not in the list; this reset fills the
  // magazine in that case too.
  ResetAmmunition();
}

void WeaponsManager::OnEnableEvent() {
  // The callback captures this, so the subscription lasts only until OnDisableEvent resets it.
  statChange_ = PlayerStates::OnStatChange.Subscribe([this](eStat stat) { HandleStatChange(stat); });
  InitializeFromPerks();
}

void WeaponsManager::OnDisableEvent() { statChange_.Reset(); }

// ------------------------------------------------------------------ selection and unlocking

Weapon* WeaponsManager::FindWeapon(eWeapon kind) const {
  for (Weapon* w : availableWeapons) {
    if (w && w->weaponData.weapon == kind) return w;
  }
  return nullptr;
}

// Selects a weapon without asking whether it is unlocked. A kind that is not in the list changes
// nothing.
void WeaponsManager::SwitchToWeapon(eWeapon kind) {
  Weapon* weapon = FindWeapon(kind);
  if (!weapon) return;
  currentWeapon = weapon;
  _currentWeapon = kind;
  // Saving flushes the store: not again for the weapon it already holds (every scene load
  // selects the saved weapon).
  if (GameData::CurrentWeapon() != kind) GameData::SetCurrentWeapon(kind);
  // All models go off before the matching ones go on, so an object shared by two entries is not
  // hidden again by the later one.
  for (const WeaponsObjects& model : availableWeaponsObjects) {
    if (engine::GameObject* object = model.weaponObject.Get()) object->SetActive(false);
  }
  for (const WeaponsObjects& model : availableWeaponsObjects) {
    if (model.weaponType != kind) continue;
    if (engine::GameObject* object = model.weaponObject.Get()) object->SetActive(true);
    currentMuzzle = model.weaponMuzzle;
    projectileSpawnPoint = model.projectileSpawnPos;
  }
  // Even reselecting the same weapon fills the magazine and drops a running reload, without
  // raising OnReloadCompleted.
  ResetAmmunition();
  // Once the character's stats have loaded, a weapon taken up in play fires with its own
  // numbers at once (the character's range circle follows too), not the last weapon's until
  // some perk happens to reload them.
  if (statsLoaded_) PlayerStates::TriggerStatChange(eStat::Radius);
}

// Records the kind and announces it; currentWeapon and the models change only through
// SwitchToWeapon.
void WeaponsManager::EquipWeapon(eWeapon kind) {
  _equipedWeapon = kind;
  OnWeaponEquiped.Raise(kind);
}

// Buys the weapon but does not select it; callers follow with SwitchToWeapon when they want it in
// hand.
void WeaponsManager::UnlockWeapon(eWeapon kind) {
  Weapon* weapon = FindWeapon(kind);
  // A weapon already unlocked is not paid for again (a pickup of a weapon the player owns).
  if (!weapon || weapon->weaponData.isUnlocked() || !weapon->CanUnlockWeapon()) return;
  for (const RequiredResource& price : weapon->weaponData.requiredResources) {
    ResourcesManager::RemoveResources(price.Type, price.Amount);
  }
  // Set before the event is raised, so a listener that reads the flag already finds the weapon
  // unlocked.
  weapon->weaponData.setUnlocked(true);
  RunTally::Count("weaponsUnlocked");
  HapticManager::Haptic(engine::HapticKind::Success);
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Buy);
  OnWeaponUnlocked.Raise(kind);
}

// Grants the weapon with no price, tally, haptic or sound of its own, then selects and equips it.
// The unlock event is raised even if the weapon was unlocked before.
void WeaponsManager::ForceUnlockWeapon(eWeapon kind) {
  Weapon* weapon = FindWeapon(kind);
  if (!weapon) return;
  weapon->weaponData.setUnlocked(true);
  OnWeaponUnlocked.Raise(kind);
  SwitchToWeapon(kind);
  EquipWeapon(kind);
}

void WeaponsManager::UpgradeWeapon(eWeapon kind) { OnWeaponUpgrade.Raise(kind); }

// ------------------------------------------------------------------ stats

float WeaponsManager::DamageOf(const Weapon& weapon) const {
  const float value = SheetValue(weapon, WeaponPropertyType::Damage);
  // With the default bonus of 0.1, a completed weapon whose sheet says 20 deals 22.
  return weapon.weaponData.IsProgressCompleted() ? value + value * settings.maxedDamageBonus : value;
}

// Damage is read from currentWeapon and the other numbers from the argument, so the argument must
// be the current weapon, as it is in HandleStatChange.
void WeaponsManager::UpdateWeaponStates(const Weapon& weapon) {
  fireRate = SheetValue(weapon, WeaponPropertyType::Firerate);
  attackRadius = SheetValue(weapon, WeaponPropertyType::Range);
  push = SheetValue(weapon, WeaponPropertyType::Push);
  pasiveDamage = SheetValue(weapon, WeaponPropertyType::PassiveDamage);
  // Update detects with attackRadius and UpdateTargets searches with this one; keeping them equal
  // means a detected enemy is also within targeting range.
  enemyDetectionRadius = attackRadius;
  damage = LoadDamage();
  statsLoaded_ = true;
}

float WeaponsManager::LoadDamage() const { return currentWeapon ? DamageOf(*currentWeapon) : 0.0f; }

// Takes damage from the selected weapon and the rate from the saved one; SwitchToWeapon saves its
// kind, which keeps them in step.
float WeaponsManager::LoadDPS() const {
  const Weapon* saved = FindWeapon(GameData::CurrentWeapon());
  return saved ? LoadDamage() * SheetValue(*saved, WeaponPropertyType::Firerate) : 0.0f;
}

// Looks the weapon up in the data, so it also answers for one not in hand. Damage 10 at 2 shots
// per second gives 20; critical hits and reload pauses are not counted.
float WeaponsManager::CalculateWeaponDPS(eWeapon kind) const {
  const Weapon* weapon = DataManager::GetWeapon(kind);
  return weapon ? DamageOf(*weapon) * SheetValue(*weapon, WeaponPropertyType::Firerate) : 0.0f;
}

void WeaponsManager::UpdateMultipleTargets() {
  if (const PlayerData* sheet = DataManager::GetPlayerData()) {
    // The cast drops the fraction, so 2.9 gives 2 targets. Without a player sheet the previous
    // count stays.
    multipleTargets = static_cast<int>(sheet->GetPropertyCurrentValue(PlayerPropertyType::PlayerMaxTargets));
  }
}

void WeaponsManager::HandleStatChange(eStat stat) {
  // Either stat reloads the whole set of weapon numbers; SwitchToWeapon relies on this when it
  // triggers Radius.
  if (stat == eStat::Damage || stat == eStat::Radius) {
    if (currentWeapon) UpdateWeaponStates(*currentWeapon);
  } else if (stat == eStat::MultipleTargets) {
    UpdateMultipleTargets();
  }
}

// ------------------------------------------------------------------ ammunition

float WeaponsManager::ReloadProgress() const {
  if (!isReloading || !currentWeapon) return 0.0f;
  const float reload = SheetValue(*currentWeapon, WeaponPropertyType::Reload);
  // With a 2 second reload and 0.5 seconds left this is 0.75. A weapon without a reload time
  // counts as done, which also avoids dividing by zero.
  return reload > 0.0f ? 1.0f - reloadTimer / reload : 1.0f;
}

void WeaponsManager::ResetAmmunition() {
  currentBullets = maxBullets;
  isReloading = false;
  reloadTimer = 0.0f;
  bulletRegenerationTimer = 0.0f;
  OnAmmoChanged.Raise(maxBullets, maxBullets);
}

void WeaponsManager::StartReload() {
  // A second request must not restart the timer of a reload under way.
  if (isReloading) return;
  isReloading = true;
  reloadTimer = currentWeapon ? SheetValue(*currentWeapon, WeaponPropertyType::Reload) : 0.0f;
  bulletRegenerationTimer = 0.0f;
  OnReloadStarted.Raise();
}

void WeaponsManager::CompleteReload() {
  // The state is complete before either event goes out, so listeners read a full magazine and no
  // reload.
  currentBullets = maxBullets;
  isReloading = false;
  reloadTimer = 0.0f;
  bulletRegenerationTimer = 0.0f;
  OnReloadCompleted.Raise();
  RaiseAmmoChanged();
}

// Time gathers only while the magazine is partly empty and no reload runs; otherwise the timer
// returns to zero, so the next wait starts afresh.
void WeaponsManager::Refill(float deltaTime) {
  if (!enableBulletRegeneration || currentBullets >= maxBullets || isReloading) {
    bulletRegenerationTimer = 0.0f;
    return;
  }
  bulletRegenerationTimer += deltaTime;
  if (bulletRegenerationTimer < 1.0f / bulletRegenerationRate) return;
  // Never exceeds the magazine: with 4 of 5 bullets and 3 per refill, only 1 is added and
  // reported.
  const int added = std::min(bulletsPerRegeneration, maxBullets - currentBullets);
  if (added > 0) {
    currentBullets += added;
    RaiseAmmoChanged();
    OnBulletRegenerated.Raise(added);
  }
  bulletRegenerationTimer = 0.0f;
}

// A larger magazine is also filled: 2 of 5 bullets and one more place gives 6 of 6.
void WeaponsManager::AddMaxBullets(int n) {
  maxBullets += n;
  if (currentBullets < maxBullets) currentBullets = maxBullets;
  RaiseAmmoChanged();
}

void WeaponsManager::RemoveMaxBullets(int n) {
  // At least one place remains, and bullets beyond the new size are lost: 5 of 5 less 2 gives 3 of
  // 3.
  maxBullets = std::max(maxBullets - n, 1);
  if (currentBullets > maxBullets) currentBullets = maxBullets;
  RaiseAmmoChanged();
}

void WeaponsManager::AddBulletRegenerationRate(float x) { bulletRegenerationRate += x; }

void WeaponsManager::RemoveBulletRegenerationRate(float x) {
  bulletRegenerationRate = std::max(bulletRegenerationRate - x, kMinRegenerationRate);
}

void WeaponsManager::SetBulletRegenerationRate(float rate) {
  bulletRegenerationRate = std::max(rate, kMinRegenerationRate);
}

void WeaponsManager::SetBulletsPerRegeneration(int n) { bulletsPerRegeneration = std::max(n, 1); }

void WeaponsManager::ForceReload() {
  if (!isReloading && currentBullets < maxBullets) StartReload();
}

void WeaponsManager::InitializeFromPerks() {
  // The perks taken before the manager existed; later ones arrive through AddMaxBullets and the
  // rate operations, so switching the character off and on again must not count them twice.
  if (perksApplied_) return;
  // Set before the data is looked up, so the perks are not tried again even when there was no
  // data.
  perksApplied_ = true;
  if (const PerksData* perks = DataManager::GetPerksData()) {
    const int more = perks->GetCurrentUsage(PerkType::MoreBullets);
    const int fast = perks->GetCurrentUsage(PerkType::FastReload);
    if (more > 0) {
      maxBullets += more;
      currentBullets = maxBullets;
    }
    if (static_cast<float>(fast) * kFastReloadRatePerPerk > 0.0f) {
      bulletRegenerationRate += static_cast<float>(fast) * kFastReloadRatePerPerk;
    }
  }
  RaiseAmmoChanged();
}

// ------------------------------------------------------------------ per frame

bool WeaponsManager::MayShoot() const {
  if (!currentWeapon || !isEnemyDetected || isReloading || currentBullets <= 0) return false;
  // Looked up on first need and kept; while a component is missing the search repeats on each
  // call, and its absence does not prevent firing.
  if (!health_) health_ = gameObject().GetComponent<PlayerStates>();
  if (!controller_) controller_ = gameObject().GetComponent<PlayerController>();
  if (const PlayerStates* health = health_.Get()) {
    if (health->currentMode == PlayerStates::PlayerMode::Passive) return false;
  }
  if (const PlayerController* controller = controller_.Get()) {
    if (controller->IsJumping()) return false;
  }
  return true;
}

void WeaponsManager::Update() {
  const float dt = time().deltaTime;
  // The range is 0 until the stats load, so no enemy is detected and nothing fires before then.
  isEnemyDetected =
      attackRadius > 0.0f && engine::Physics::CheckSphere(transform().Position(), attackRadius, enemyLayer);

  if (isReloading) {
    // Handled ahead of MayShoot, so a reload that ends in this frame no longer blocks firing in
    // it.
    reloadTimer -= dt;
    if (reloadTimer <= 0.0f) CompleteReload();
  }
  Refill(dt);

  // Reloading, jumping or losing sight of enemies clears every target mark. The firing timer
  // stands still meanwhile, because the return comes before it is reduced.
  if (!MayShoot()) {
    ReleaseAllTargets();
    return;
  }
  nextFireTime -= dt;
  // A weapon without a firing rate holds its fire.
  if (nextFireTime <= 0.0f && canShoot && fireRate > 0.0f) Shoot();
  // Runs after the shot, so the first frame with an enemy only engages it; Shoot left the timer
  // untouched on the empty list, and the next frame can fire.
  UpdateTargets();
}

// ------------------------------------------------------------------ targets

engine::Transform* WeaponsManager::GetHomingTarget() const {
  // Written as a negation so that a NaN radius is refused along with zero and negative ones.
  if (!(enemyDetectionRadius > 0.0f)) return nullptr;
  const glm::vec3 here = transform().Position();
  engine::Transform* nearest = nullptr;
  float best = 0.0f;
  for (engine::Collider* c : engine::Physics::OverlapSphere(here, enemyDetectionRadius, enemyLayer)) {
    engine::Transform& t = c->transform();
    const float d = engine::math::Distance(here, t.Position());
    if (!nearest || d < best) {
      nearest = &t;
      best = d;
    }
  }
  return nearest;
}

void WeaponsManager::DropMissingTargets() {
  std::erase_if(currentTargets, [](const engine::Ref<engine::GameObject>& t) { return !t; });
  std::erase_if(targetControllers, [](const auto& entry) { return !entry.first; });
}

void WeaponsManager::UpdateTargets() {
  const glm::vec3 here = transform().Position();
  std::vector<engine::GameObject*> candidates;
  if (enemyDetectionRadius > 0.0f) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(here, enemyDetectionRadius, enemyLayer)) {
      engine::GameObject* object = &c->gameObject();
      // An enemy with several colliders on one object counts once.
      if (std::find(candidates.begin(), candidates.end(), object) == candidates.end()) candidates.push_back(object);
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [&](engine::GameObject* a, engine::GameObject* b) {
    return engine::math::Distance(here, a->transform().Position()) <
           engine::math::Distance(here, b->transform().Position());
  });
  // The sign is tested before the cast, since a negative count would turn into a huge unsigned
  // one. Five candidates with a limit of 3 leave the nearest 3.
  const std::size_t wanted =
      multipleTargets > 0 ? std::min(candidates.size(), static_cast<std::size_t>(multipleTargets)) : 0;
  candidates.resize(wanted);

  // Needed before the loop below, which dereferences a released target to hide its loot.
  DropMissingTargets();
  auto isWanted = [&](engine::GameObject* object) {
    return std::find(candidates.begin(), candidates.end(), object) != candidates.end();
  };
  // Lets go of targets that fell out of the nearest set, undoing the mark and loot display only
  // for those that had a controller.
  for (auto it = currentTargets.begin(); it != currentTargets.end();) {
    engine::GameObject* target = it->Get();
    if (isWanted(target)) {
      ++it;
      continue;
    }
    auto entry = std::find_if(targetControllers.begin(), targetControllers.end(),
                              [&](const auto& e) { return e.first.Get() == target; });
    if (entry != targetControllers.end()) {
      if (EnemyAIController* controller = entry->second.Get()) controller->TargetEnemy(false);
      ShowLoot(*target, false);
      targetControllers.erase(entry);
    }
    it = currentTargets.erase(it);
  }
  for (engine::GameObject* object : candidates) {
    const bool engaged = std::any_of(currentTargets.begin(), currentTargets.end(),
                                     [&](const engine::Ref<engine::GameObject>& t) { return t.Get() == object; });
    // Enemies kept from the last frame are skipped, so the mark and loot are switched on once per
    // engagement.
    if (engaged) continue;
    currentTargets.emplace_back(object);
    if (EnemyAIController* controller = ControllerOf(*object)) {
      controller->TargetEnemy(true);
      ShowLoot(*object, true);
      targetControllers.emplace_back(object, controller);
    }
  }
}

// Update calls this in every frame without permission to shoot; once both lists are empty it does
// nothing.
void WeaponsManager::ReleaseAllTargets() {
  for (auto& [target, controllerRef] : targetControllers) {
    if (EnemyAIController* controller = controllerRef.Get()) {
      controller->TargetEnemy(false);
      if (engine::GameObject* object = target.Get()) ShowLoot(*object, false);
    }
  }
  targetControllers.clear();
  currentTargets.clear();
}

// ------------------------------------------------------------------ shooting

void WeaponsManager::Shoot() {
  if (currentTargets.empty()) return;
  // Update does not arrive here with an empty magazine, as MayShoot refuses it; this covers direct
  // calls.
  if (currentBullets <= 0) {
    StartReload();
    return;
  }
  // Vanished targets must go before the shot is divided, or they would take a share of the damage.
  DropMissingTargets();
  if (currentTargets.empty()) return;
  const WeaponData& data = currentWeapon->weaponData;
  // Checked before the bullet is spent, so a weapon that cannot launch anything costs no
  // ammunition.
  if (!data.projectile || !projectileSpawnPoint) return;

  --currentBullets;
  RaiseAmmoChanged();

  if (!data.weaponSound.empty()) {
    if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFXCustom(data.weaponSound, data.audioPitch);
    HapticManager::Haptic(engine::HapticKind::LightImpact);
  }
  if (!CameraManager::IsInstanceNull()) {
    CameraManager::Instance()->Shake(settings.shotShakeDuration, data.cameraShakeIntensity,
                                     settings.shotShakeFrequency);
  }
  if (engine::ParticleSystem* muzzle = currentMuzzle.Get()) muzzle->Play();

  // One bullet serves all targets: damage 30 at 3 targets is 10 each. The divisor is fixed here,
  // so the share of a target lost during the loop is not passed to the others.
  const float n = static_cast<float>(currentTargets.size());
  // A copy: a projectile's creation may run code that changes the engagement.
  const std::vector<engine::Ref<engine::GameObject>> targets = currentTargets;
  for (const engine::Ref<engine::GameObject>& ref : targets) {
    if (engine::GameObject* target = ref.Get()) ShootAt(*target, damage / n, push / n, pasiveDamage / n);
  }

  // A rate of 4 gives a wait of 0.25 seconds, counted from this frame.
  nextFireTime = fireRate > 0.0f ? 1.0f / fireRate : 0.0f;
  // The last bullet starts the reload at once, so from the next frame MayShoot refuses until it
  // completes.
  if (currentBullets <= 0) StartReload();
}

void WeaponsManager::ShootAt(engine::GameObject& target, float shotDamage, float shotPush, float shotPassiveDamage) {
  const WeaponData& data = currentWeapon->weaponData;
  engine::GameObject* spawn = projectileSpawnPoint.Get();
  if (!spawn || !data.projectile) return;
  const int count = data.hasBurst ? data.projectileCount : 1;
  // Returning here also keeps the count, used as a divisor below, above zero.
  if (count <= 0) return;
  const float k = static_cast<float>(count);
  engine::Random& random = scene().random();
  const glm::vec3 spawnPosition = spawn->transform().Position();
  // Read again for each projectile, because creating one may remove the target while the burst is
  // still going out.
  const engine::Ref<engine::GameObject> targetRef(target);

  for (int i = 0; i < count; ++i) {
    glm::vec3 offset(0.0f);
    if (data.hasBurst) {
      const glm::vec2 disc = random.InsideUnitCircle() * static_cast<float>(data.burstOffest);
      offset = glm::vec3(disc.x, disc.y, 0.0f);
    }
    engine::GameObject* aimed = targetRef.Get();
    glm::vec3 aim = aimed ? aimed->transform().Position() + engine::math::kUp : glm::vec3(0.0f);
    // Accuracy 1 aims every projectile of the burst at the same point; lower values carry more of
    // its spawn offset over to the aim, spreading the burst.
    if (data.hasBurst) aim += offset * data.burstAccuracyOffsetMultiplier * (1.0f - data.burstAccuracy);
    glm::vec3 direction;
    if (aimed) {
      const glm::vec3 to = aim - (spawnPosition + offset);
      const float length = glm::length(to);
      direction = length < kTiny ? glm::vec3(0.0f) : to / length;
    } else {
      // With the target gone, the remaining projectiles fly along the main camera's view, or along
      // the default forward axis without a camera.
      engine::GameObject* cameraObject = scene().FindWithTag("MainCamera");
      direction = cameraObject ? cameraObject->transform().Forward() : engine::math::kForward;
    }

    engine::GameObject& shot =
        scene().Instantiate(*data.projectile, spawnPosition + offset, engine::math::LookRotation(direction));
    auto* body = shot.GetComponent<engine::Rigidbody>();
    auto* projectile = shot.GetComponent<Projectile>();
    // An object lacking either component stays in the scene but gets no velocity or damage from
    // here.
    if (!body || !projectile) continue;
    body->SetVelocity(direction * data.speed);
    projectile->isPlayerProjectile = true;
    projectile->canPush = shotPush / k > 0.0f;
    projectile->pushForce = shotPush / k;
    // The second split: a target's share of 10 in a burst of 5 gives 2 per projectile.
    projectile->damage = shotDamage / k;
    // Rolled for each projectile on a scale of 0 to 100, so the default chance of 1 makes about
    // one in a hundred critical.
    projectile->isCritical = random.Range(0.0f, 100.0f) < settings.criticalChance;
    const float passiveShare = shotPassiveDamage / k;
    // Burning needs both a positive share and a weapon that allows it; otherwise the projectile
    // keeps its template's settings.
    if (passiveShare > 0.0f && data.canUpgradePassiveDamage) {
      projectile->continuousDamage = passiveShare;
      projectile->applyContinuousDamage = true;
      projectile->continuousDamageDuration = settings.passiveDamageDuration;
    }
    if (data.projectileHoming) {
      if (aimed) {
        projectile->homingTarget = aimed;
        projectile->isHoming = true;
        projectile->homingDuration = data.projectileHomingDuration;
        projectile->homingSpeed = data.projectileHomingSpeed;
      } else {
        // Clears homing that the template may have switched on, as there is nothing left to
        // follow.
        projectile->isHoming = false;
      }
    }
    if (data.enemyHitFx) projectile->impactParticle = data.enemyHitFx;
  }
}

}  // namespace game
