#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/physics/Layers.h"
#include "game/core/Singleton.h"
#include "game/progression/eStat.h"
#include "game/progression/eWeapon.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class EnemyAIController;
class PlayerController;
class PlayerStates;
class Weapon;

// The character's self-aiming weapon. It watches a sphere around the character for enemies,
// engages up to `multipleTargets` of the nearest, and while the magazine holds bullets fires at
// all of them at once at the weapon's firing rate, splitting each shot's damage among them (and
// a burst's share among its projectiles). Bullets are spent one per shot; an empty magazine
// reloads over the weapon's reload time and a partly empty one refills slowly on its own.
//
// Each frame: detection, reload, refill; then, when it may shoot, the shot (at the targets
// engaged in an earlier frame) and the new choice of targets.
class WeaponsManager : public Singleton<WeaponsManager> {
 public:
  // One weapon model the character carries.
  struct WeaponsObjects {
    eWeapon weaponType = eWeapon::Gun;
    engine::Ref<engine::GameObject> weaponObject;
    engine::Ref<engine::ParticleSystem> weaponMuzzle;    // played per shot
    engine::Ref<engine::GameObject> projectileSpawnPos;  // where projectiles start
  };

  // The feel of shots; content/player_scene.json sets them.
  struct Settings {
    float shotShakeDuration = 0.2f, shotShakeFrequency = 2.0f;  // amplitude: the weapon's
    float criticalChance = 1.0f;                                // percent of projectiles that hit critically
    float passiveDamageDuration = 5.0f;                         // seconds of burning a projectile hands on
    float maxedDamageBonus = 0.1f;                              // extra damage of a weapon levelled to the top
    float pickupShakeDuration = 0.5f, pickupShakeAmplitude = 0.5f, pickupShakeFrequency = 2.0f;
  };

  Settings settings;
  float enemyDetectionRadius = 100.0f;  // replaced by the weapon's range when stats load
  engine::LayerMask enemyLayer = engine::Layers::MaskOf(engine::Layers::kEnemy);
  bool isEnemyDetected = false;
  std::vector<WeaponsObjects> availableWeaponsObjects;
  std::vector<Weapon*> availableWeapons;
  engine::Ref<engine::GameObject> projectileSpawnPoint;
  bool canShoot = true;

  int maxBullets = 5;
  int currentBullets = 0;
  bool isReloading = false;
  float reloadTimer = 0.0f;
  bool enableBulletRegeneration = true;
  float bulletRegenerationRate = 1.0f;  // refills per second
  int bulletsPerRegeneration = 1;
  float bulletRegenerationTimer = 0.0f;

  // The selected weapon's loaded stats.
  float damage = 0.0f;
  float attackRadius = 0.0f;
  float push = 0.0f;
  float pasiveDamage = 0.0f;
  float fireRate = 0.0f;
  engine::Ref<engine::ParticleSystem> currentMuzzle;

  int multipleTargets = 1;
  std::vector<engine::Ref<engine::GameObject>> currentTargets;
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<EnemyAIController>>> targetControllers;
  Weapon* currentWeapon = nullptr;
  eWeapon _currentWeapon = eWeapon::Gun;
  float nextFireTime = 0.0f;

  static inline eWeapon _equipedWeapon = eWeapon::Gun;

  static inline engine::StaticEvent<eWeapon> OnWeaponUnlocked;
  static inline engine::StaticEvent<eWeapon> OnWeaponEquiped;
  static inline engine::StaticEvent<eWeapon> OnWeaponUpgrade;
  static inline engine::StaticEvent<int, int> OnAmmoChanged;
  static inline engine::StaticEvent<> OnReloadStarted;
  static inline engine::StaticEvent<> OnReloadCompleted;
  static inline engine::StaticEvent<int> OnBulletRegenerated;

  Weapon* CurrentWeapon() const { return currentWeapon; }
  int CurrentBullets() const { return currentBullets; }
  int MaxBullets() const { return maxBullets; }
  bool IsReloading() const { return isReloading; }
  // 0 when not reloading, else the share of the reload done.
  float ReloadProgress() const;
  bool EnableBulletRegeneration() const { return enableBulletRegeneration; }
  float BulletRegenerationRate() const { return bulletRegenerationRate; }
  int BulletsPerRegeneration() const { return bulletsPerRegeneration; }
  float BulletRegeneratorTimer() const { return bulletRegenerationTimer; }

  void SwitchToWeapon(eWeapon kind);
  static void EquipWeapon(eWeapon kind);
  void UnlockWeapon(eWeapon kind);
  void ForceUnlockWeapon(eWeapon kind);
  static void UpgradeWeapon(eWeapon kind);

  void UpdateWeaponStates(const Weapon& weapon);
  float LoadDamage() const;
  float LoadDPS() const;
  float CalculateWeaponDPS(eWeapon kind) const;
  void UpdateMultipleTargets();

  // The nearest enemy collider's transform within enemyDetectionRadius, or none.
  engine::Transform* GetHomingTarget() const;

  void AddMaxBullets(int n);
  void RemoveMaxBullets(int n);
  void AddBulletRegenerationRate(float x);
  void RemoveBulletRegenerationRate(float x);
  void SetBulletRegenerationRate(float rate);
  void SetBulletsPerRegeneration(int n);
  void ToggleBulletRegeneration() { enableBulletRegeneration = !enableBulletRegeneration; }
  void ForceReload();
  void InitializeFromPerks();

  // One shot at every engaged target.
  void Shoot();

 protected:
  void OnAwakeEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;
  void Update() override;

 private:
  Weapon* FindWeapon(eWeapon kind) const;
  float DamageOf(const Weapon& weapon) const;
  void ResetAmmunition();
  void StartReload();
  void CompleteReload();
  void Refill(float deltaTime);
  bool MayShoot() const;
  void UpdateTargets();
  void ReleaseAllTargets();
  void DropMissingTargets();
  void ShootAt(engine::GameObject& target, float shotDamage, float shotPush, float shotPassiveDamage);
  void HandleStatChange(eStat stat);
  void RaiseAmmoChanged() const { OnAmmoChanged.Raise(currentBullets, maxBullets); }

  engine::Subscription statChange_;
  bool perksApplied_ = false;
  bool statsLoaded_ = false;  // the first UpdateWeaponStates has run
  // The character's own health and controller, found when first needed.
  mutable engine::Ref<PlayerStates> health_;
  mutable engine::Ref<PlayerController> controller_;
};

}  // namespace game
