#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/sequence/Sequence.h"
#include "game/traps/TrapType.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class TrapHealth;
struct TrapTypeTables;

// The brain of one trap on a wagon. Contact traps (spike, slow) act on enemies that enter their
// trigger volume; the aiming traps (turret, fire-arrow shooter, grenade launcher, flamethrower,
// machine gun) pick the nearest enemy in range, turn their top toward it and fire projectiles;
// the electric trap strikes the nearest enemy directly and arcs to a few more around it.
//
// A trap gets its combat values from its type's setup table when it is first initialised, and
// each improvement step (one per level gained) sets the type's improvement values. It is silent
// while disabled (a scream, a break), destroyed, or while its health is deactivated; the aiming
// types also hold still and hold fire while the character is in the passive mode.
class TrapController : public engine::Component {
 public:
  using TrapType = game::TrapType;

  // Values the game's designers tune for every trap (content/traps.json, "combat"); the
  // defaults are the game's own.
  struct Tuning {
    float directCriticalChance = 0.1f;           // of a direct hit, 0..1
    float projectileCriticalChancePercent = 1.0f;  // of a fired projectile, 0..100
    float pushTime = 0.5f;                       // the push's last argument
    float burnTickInterval = 0.5f;               // seconds between burn ticks
    float projectileBurnDuration = 5.0f;         // a burning projectile's damage over time
    float grenadeSpeedMultiplier = 0.82f;
    float grenadeMinAngle = 30.0f;               // degrees, at the shortest distance
    float grenadeAngleRange = 15.0f;             // added at full range
    float grenadeMinSpeedFactor = 0.6f;          // speed factor at the shortest distance (1 at full range)
    float grenadeMinDistance = 1.0f;
    float onHitEffectLifetime = 2.0f;
    float chainEffectLifetime = 1.5f;
    float chainDamageFactor = 0.5f;
    float activationEffectLifetime = 2.0f;       // divided by the animation speed
    float returnRotationFactor = 0.5f;           // of rotationSpeed, turning back without a target
    float shotVolume = 0.1f;
    float minAnimationSpeed = 0.25f;
    float maxAnimationSpeed = 4.0f;
  };

  TrapType trapType = TrapType::Turret;

  float damage = 20.0f;
  float fireRate = 1.0f;  // the least time in seconds between two activations
  float range = 5.0f;

  engine::LayerMask targetLayer = engine::Layers::MaskOf(engine::Layers::kEnemy);

  float fieldOfViewAngle = 90.0f;
  bool useFieldOfView = true;

  engine::Ref<engine::GameObject> rotatingTop;
  float rotationSpeed = 90.0f;  // degrees per second
  bool smoothRotation = true;

  const engine::ObjectTemplate* projectileTemplate = nullptr;
  engine::Ref<engine::ParticleSystem> flameFX;
  engine::Ref<engine::GameObject> projectileSpawnPoint;
  float projectileSpeed = 15.0f;

  bool canHitMultipleTargets = false;
  float areaOfEffectRadius = 2.0f;
  float knockbackForce = 3.0f;

  bool applyBurnEffect = false;
  float burnDuration = 3.0f;
  float burnDamagePerSecond = 5.0f;

  bool applySlowEffect = false;
  float slowDuration = 2.0f;
  float slowPercentage = 0.5f;  // the speed multiplier given to the enemy

  bool applyStunEffect = false;
  float stunDuration = 1.0f;

  float electricChainRange = 3.0f;
  int maxChainTargets = 3;

  // Effects and sounds, set on the template; any may be missing.
  const engine::ObjectTemplate* activationVFX = nullptr;
  const engine::ObjectTemplate* onHitVFX = nullptr;
  const engine::ObjectTemplate* disabledVFX = nullptr;
  const engine::ObjectTemplate* idleVFX = nullptr;
  const engine::ObjectTemplate* electricChainVFX = nullptr;
  std::string activationSound;
  std::string attackSound;
  std::string disabledSound;

  int currentTrapLevel = 1;
  bool canFire = true;
  bool isDisabled = false;
  double lastFireTime = 0.0;

  // Found when the trap is created.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<TrapHealth> trapHealth;
  std::vector<engine::Ref<engine::ParticleSystem>> particleEffects;

  bool isDestroyed = false;
  glm::vec3 currentTarget{0.0f};
  bool hasTarget = false;
  glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the top's local rotation when created

  float aimThreshold = 5.0f;  // degrees
  bool requiresAiming = true;

  float defaultAnimationLength = 1.0f;
  float currentAnimSpeed = 0.2f;

  bool isInitialized = false;
  bool hasBeenUpgraded = false;
  bool isBeingUpgraded = false;

  // Set on the template: the type's setup and improvement tables (none: both change nothing),
  // and the shared tuning (none: the defaults).
  const TrapTypeTables* typeTables = nullptr;
  const Tuning* tuning = nullptr;

  TrapType GetTrapType() const { return trapType; }
  // Sets the least time between activations and derives the animation speed again.
  void SetFireRate(float interval);
  // Silent for `seconds` of game time; ignored for a destroyed trap. A running disable is
  // replaced by the new one.
  void TemporarilyDisable(float seconds);
  void OnTrapDestroyed();
  void OnTrapRepaired();
  // One improvement step: the level rises by one and the type's improvement values are set.
  void ImproveTrapBasedOnType();
  // Initialise now, unless already initialised or being upgraded.
  void ForceInitializeOnly();
  void ForceInitialize();
  bool HasBeenUpgraded() const { return hasBeenUpgraded; }
  // Clears the upgraded marks and sets the level back to 1; the values stay.
  void ResetUpgradeStatus();

  // Silent: disabled, destroyed or with its health deactivated.
  bool IsSilenced() const;
  const Tuning& GetTuning() const;
  bool IsDisableRunning() const { return disableSequence_.Running(); }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Creation: finds the parts, lets the trap act at once, remembers the top's rotation.
  void Create();
  void Initialize();
  void UpdateAnimationSpeed();
  engine::Sequence DisableFor(float seconds);
  void StopParticles();
  void PlayParticles();

  // Per frame.
  bool InFieldOfView(const glm::vec3& point) const;
  // The nearest collider on the target layer within `radius` of `center` that lies in the field
  // of view (when `withFieldOfView`); none when there is none.
  engine::Collider* FindNearestTarget(const glm::vec3& center, float radius, bool withFieldOfView) const;
  void TrackTarget(engine::Collider* target);
  void RotateTop(float dt);
  void FireCheck(engine::Collider& target);
  void ElectricStrike();
  void Activate();
  void FireProjectile(const glm::vec3& target);
  glm::vec3 ArcVelocity(const glm::vec3& target, float multiplier) const;
  void DirectDamage(engine::GameObject& target, const glm::vec3& hitPoint, float amount);
  engine::GameObject* CreateEffect(const engine::ObjectTemplate* tmpl, const glm::vec3& position,
                                   const glm::quat& rotation, float lifetime);
  static bool CharacterIsActive();

  // The shared buffer of the traps' non-allocating sphere queries.
  static std::span<engine::Collider*> QueryBuffer();

  engine::SequenceHandle disableSequence_;
  bool created_ = false;
};

}  // namespace game
