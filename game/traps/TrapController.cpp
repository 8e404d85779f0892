/*
 * Drives one trap from setup to hit. Creation looks up the parts once, and initialisation then
 * applies the type's setup values; both must come before an improvement. Each frame an aiming trap
 * picks the nearest target, turns its top and fires once the interval and angles allow, while the
 * electric trap strikes and chains by itself and contact traps act when an enemy enters their
 * trigger. All of them go through Activate, which restarts the interval held in lastFireTime.
 * Disabling, destruction and a deactivated TrapHealth silence the trap through the one check in
 * IsSilenced.
 */
#include "game/traps/TrapController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Tags.h"
#include "engine/render/ParticleSystem.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyTargetPriority.h"
#include "game/enemies/Projectile.h"
#include "game/player/PlayerStates.h"
#include "game/services/SoundManager.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapStatChanges.h"
#include "game/traps/TrapVisuals.h"

namespace game {

namespace {

// Compared with squared lengths, so a vector shorter than about 0.001 counts as having no
// direction.
constexpr float kTiny = 1e-6f;

// Drops the height, so that turning and angle checks happen on the ground plane.
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// Where a shot at a collider goes: the middle of its body.
glm::vec3 AimPoint(const engine::Collider& collider) { return collider.WorldBounds().Center(); }

}  // namespace

// ---------------------------------------------------------------- creation and initialisation

void TrapController::Awake() { Create(); }

// Reached from Awake, OnEnable and ForceInitializeOnly, whichever comes first; created_ makes the
// later calls do nothing, so defaultRotation is not read again after the top has turned.
void TrapController::Create() {
  if (created_) return;
  created_ = true;
  animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  trapHealth = gameObject().GetComponent<TrapHealth>();
  particleEffects.clear();
  for (engine::ParticleSystem* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    particleEffects.emplace_back(p);
  // Backdated by one interval so the first action need not wait: at time 10 with a fireRate of 2
  // this is 8, and 10 - 8 is no longer below 2.
  lastFireTime = time().time - static_cast<double>(fireRate);
  // The rest pose is kept in the parent's space; RotateTop and FireCheck multiply it by the
  // parent's rotation to get the world pose.
  if (engine::GameObject* top = rotatingTop.Get()) defaultRotation = top->transform().LocalRotation();
}

void TrapController::OnEnable() {
  Create();
  if (!isInitialized) {
    Initialize();
  } else {
    // The values were set up on an earlier enabling or by ForceInitializeOnly, so only the
    // animator's speed is set again.
    UpdateAnimationSpeed();
  }
}

void TrapController::Initialize() {
  isInitialized = true;
  if (idleVFX && *idleVFX) {
    engine::GameObject& idle = scene().Instantiate(*idleVFX, &transform());
    idle.transform().SetLocalPositionAndRotation(glm::vec3(0.0f), engine::math::kIdentity);
  }
  // Applying the setup to an upgraded trap would overwrite the values its improvement gave it.
  if (!hasBeenUpgraded) {
    if (typeTables) typeTables->setup.ApplyTo(*this);
    // The setup may have changed the rate: the trap may still act at once.
    lastFireTime = std::min(lastFireTime, time().time - static_cast<double>(fireRate));
  }
  UpdateAnimationSpeed();
}

// Lets a trap be set up before it is first enabled. The later OnEnable then finds isInitialized
// set and does not apply the setup a second time.
void TrapController::ForceInitializeOnly() {
  if (isInitialized || isBeingUpgraded) return;
  Create();
  Initialize();
}

void TrapController::ForceInitialize() { ForceInitializeOnly(); }

// Fits the animation into the firing interval: a length of 1 with a fireRate of 0.5 gives speed 2,
// then clamped to the tuning's limits. An interval of zero would divide by zero, so it takes the
// maximum speed instead. Call it after any change to fireRate.
void TrapController::UpdateAnimationSpeed() {
  const Tuning& t = GetTuning();
  const float speed = fireRate > 0.0f ? defaultAnimationLength / fireRate : t.maxAnimationSpeed;
  currentAnimSpeed = std::clamp(speed, t.minAnimationSpeed, t.maxAnimationSpeed);
  if (engine::Animator* a = animator.Get()) a->SetSpeed(currentAnimSpeed);
}

void TrapController::SetFireRate(float interval) {
  // Written as a negated test so that NaN is refused along with negative intervals.
  if (!(interval >= 0.0f)) return;
  fireRate = interval;
  UpdateAnimationSpeed();
}

void TrapController::ImproveTrapBasedOnType() {
  if (isBeingUpgraded) return;
  // A trap improved before it ever ran gets its type's setup first, or it would lose the
  // setup values that the improvement does not repeat.
  ForceInitializeOnly();
  // Must follow ForceInitializeOnly, which does nothing while this flag is set. The flag also
  // turns away a nested call to this method.
  isBeingUpgraded = true;
  hasBeenUpgraded = true;
  ++currentTrapLevel;
  if (typeTables) typeTables->improvement.ApplyTo(*this);
  UpdateAnimationSpeed();
  isBeingUpgraded = false;
}

// Resets the flags and the level only; the values that improvements changed stay as they are.
void TrapController::ResetUpgradeStatus() {
  hasBeenUpgraded = false;
  isBeingUpgraded = false;
  currentTrapLevel = 1;
}

// Traps without a tuning of their own share one set of defaults, so the returned reference stays
// valid either way.
const TrapController::Tuning& TrapController::GetTuning() const {
  static const Tuning defaults;
  return tuning ? *tuning : defaults;
}

// ---------------------------------------------------------------- silencing

bool TrapController::IsSilenced() const {
  // The trap's own flags come first; a trap without a TrapHealth is silenced by them alone.
  if (isDisabled || isDestroyed) return true;
  const TrapHealth* health = trapHealth.Get();
  return health && health->IsDeactivated();
}

void TrapController::TemporarilyDisable(float seconds) {
  if (isDestroyed) return;
  if (!gameObject().ActiveInHierarchy()) return;
  // A new disable replaces the running one instead of adding to it: 2 seconds given when 4 are
  // left end the silence after 2.
  disableSequence_.Stop();
  disableSequence_ = StartSequence(DisableFor(seconds));
}

// Silences the trap, shows the disabled effect for the same time, and brings the trap back after
// the wait.
engine::Sequence TrapController::DisableFor(float seconds) {
  isDisabled = true;
  if (disabledVFX && *disabledVFX) {
    engine::GameObject& fx = scene().Instantiate(*disabledVFX, &transform());
    fx.transform().SetLocalPositionAndRotation(glm::vec3(0.0f), engine::math::Euler(-90.0f, 0.0f, 0.0f));
    scene().Destroy(fx, seconds);
  }
  if (engine::AudioSource* source = audioSource.Get(); source && !disabledSound.empty())
    source->PlayOneShot(disabledSound);
  StopParticles();
  co_await engine::Wait(seconds);
  // A trap destroyed during the wait stays silent; OnTrapRepaired is then what clears the flags.
  if (!isDestroyed) {
    isDisabled = false;
    PlayParticles();
  }
}

void TrapController::OnDisable() {
  // A disable cut short by switching the trap off ends with it: the trap comes back working.
  if (disableSequence_.Running() && !isDestroyed) isDisabled = false;
  // Update does not run while the trap is off, so TrackTarget could not stop the flame.
  if (engine::ParticleSystem* flame = flameFX.Get()) flame->Stop();
  hasTarget = false;
}

void TrapController::OnTrapDestroyed() {
  isDestroyed = true;
  // Set together with isDestroyed, so a repair has to clear both before IsSilenced lets the trap
  // act.
  isDisabled = true;
  StopParticles();
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void TrapController::OnTrapRepaired() {
  isDestroyed = false;
  isDisabled = false;
  PlayParticles();
}

void TrapController::StopParticles() {
  for (const auto& p : particleEffects) {
    if (engine::ParticleSystem* ps = p.Get()) ps->Stop();
  }
}

void TrapController::PlayParticles() {
  for (const auto& p : particleEffects) {
    engine::ParticleSystem* ps = p.Get();
    // The flame follows the target (each frame), not the trap's state.
    if (ps && ps != flameFX.Get()) ps->Play();
  }
}

// ---------------------------------------------------------------- each frame

std::span<engine::Collider*> TrapController::QueryBuffer() {
  // One buffer serves all traps. Each query overwrites the results of the one before, so a caller
  // must be done with them before anything else can query, and no search sees more than 256
  // colliders.
  static std::array<engine::Collider*, 256> buffer{};
  return buffer;
}

bool TrapController::CharacterIsActive() {
  // A scene without player states counts as active, so its traps still turn and fire.
  if (PlayerStates::IsInstanceNull()) return true;
  return PlayerStates::Instance()->currentMode == PlayerStates::PlayerMode::Active;
}

// Order matters here: the target is found first, then the top turns, then FireCheck tests the
// angles, so this frame's turn already counts. While the character is inactive the target and the
// flame are still kept up to date, but the top holds still.
void TrapController::Update() {
  if (IsSilenced()) return;
  const bool aiming = IsAimingTrap(trapType);
  engine::Collider* target = nullptr;
  if (aiming) {
    target = FindNearestTarget(transform().Position(), range, true);
    TrackTarget(target);
    if (CharacterIsActive()) RotateTop(time().deltaTime);
  }
  // fireRate is the number of seconds between actions, not a frequency: 0.5 means two a second.
  if (!canFire || time().time - lastFireTime < static_cast<double>(fireRate)) return;
  // The strike looks for its own targets. Contact traps take neither branch and act from
  // OnTriggerEnter.
  if (trapType == TrapType::EletricTrap) {
    ElectricStrike();
  } else if (aiming && target) {
    FireCheck(*target);
  }
}

// The angle is the full width of the cone, so 90 allows 45 to each side of forward. Height counts
// here, unlike in FireCheck.
bool TrapController::InFieldOfView(const glm::vec3& point) const {
  if (!useFieldOfView) return true;
  const glm::vec3 direction = point - transform().Position();
  // A point on the trap itself has no direction to measure, so it counts as seen.
  if (glm::dot(direction, direction) < kTiny) return true;
  return engine::math::Angle(transform().Forward(), direction) <= fieldOfViewAngle * 0.5f;
}

// Picks the collider whose object position is nearest to the center, or null when none qualifies.
// Squared distances are enough for comparing, and on a tie the first one found stays.
engine::Collider* TrapController::FindNearestTarget(const glm::vec3& center, float radius, bool withFieldOfView) const {
  const std::span<engine::Collider*> buffer = QueryBuffer();
  const std::size_t count = engine::Physics::OverlapSphereNonAlloc(center, radius, buffer, targetLayer);
  engine::Collider* best = nullptr;
  float bestDistance = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    engine::Collider* c = buffer[i];
    const glm::vec3 p = c->transform().Position();
    if (withFieldOfView && !InFieldOfView(p)) continue;
    const float d = engine::math::SqrMagnitude(p - center);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

void TrapController::TrackTarget(engine::Collider* target) {
  hasTarget = target != nullptr;
  // When the target is lost the old position remains, but hasTarget keeps RotateTop from using it.
  if (target) currentTarget = target->transform().Position();
  if (trapType != TrapType::FlameThrower) return;
  engine::ParticleSystem* flame = flameFX.Get();
  if (!flame) return;
  // IsEmitting is checked so the flame is started and stopped once per change, not played anew
  // every frame.
  if (hasTarget && !flame->IsEmitting()) {
    flame->Play();
  } else if (!hasTarget && flame->IsEmitting()) {
    flame->Stop();
  }
}

void TrapController::RotateTop(float dt) {
  engine::GameObject* topObject = rotatingTop.Get();
  if (!topObject) return;
  engine::Transform& top = topObject->transform();
  if (hasTarget) {
    // With the height removed the top turns level and does not tip toward low or high targets.
    const glm::vec3 direction = Flat(currentTarget - top.Position());
    if (glm::dot(direction, direction) < kTiny) return;
    const glm::quat goal = engine::math::LookRotation(glm::normalize(direction));
    // A smooth top turns at most rotationSpeed * dt per frame, so 180 with a 0.02 second frame
    // gives a step of 3.6; otherwise it snaps to the target.
    top.SetRotation(smoothRotation ? engine::math::RotateTowards(top.Rotation(), goal, rotationSpeed * dt) : goal);
  } else if (smoothRotation) {
    const glm::quat parent = top.Parent() ? top.Parent()->Rotation() : engine::math::kIdentity;
    const glm::quat goal = parent * defaultRotation;
    top.SetRotation(
        engine::math::RotateTowards(top.Rotation(), goal, rotationSpeed * GetTuning().returnRotationFactor * dt));
  }
}

// Fires only if the target passes the angle tests. A return before Activate leaves lastFireTime
// alone, so the trap tries again on the next frame instead of losing an interval.
void TrapController::FireCheck(engine::Collider& target) {
  const glm::vec3 targetPosition = target.transform().Position();
  engine::GameObject* topObject = rotatingTop.Get();
  const glm::vec3 from = topObject ? topObject->transform().Position() : transform().Position();
  const glm::vec3 toTarget = Flat(targetPosition - from);
  if (useFieldOfView && topObject) {
    const engine::Transform& top = topObject->transform();
    const glm::quat parent = top.Parent() ? top.Parent()->Rotation() : engine::math::kIdentity;
    // Measured from the rest pose, not from where the top points now, so the firing arc does not
    // wander with the top.
    const glm::vec3 defaultFacing = Flat(parent * defaultRotation * engine::math::kForward);
    // The angle is signed by side, hence the absolute value: with fieldOfViewAngle 120, both -50
    // and 50 pass and 70 does not.
    if (std::abs(engine::math::SignedAngle(defaultFacing, toTarget, engine::math::kUp)) > fieldOfViewAngle * 0.5f)
      return;
  }
  // Holds the shot until the turning top has come within aimThreshold of the target.
  if (requiresAiming && topObject) {
    const glm::vec3 facing = Flat(topObject->transform().Forward());
    if (engine::math::Angle(facing, toTarget) > aimThreshold) return;
  }
  if (!CharacterIsActive()) return;
  Activate();
  FireProjectile(AimPoint(target));
}

// The common start of every shot, strike and contact hit: it restarts the interval and plays the
// animation, sound and effect.
void TrapController::Activate() {
  lastFireTime = time().time;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Activate");
  if (engine::AudioSource* source = audioSource.Get(); source && !attackSound.empty()) {
    // The square root softens the change in pitch: at animation speed 4 the sound plays at pitch
    // 2. The pitch is put back to 1 for the source's later sounds, such as disabledSound.
    source->pitch = std::sqrt(currentAnimSpeed);
    source->PlayOneShot(attackSound);
    source->pitch = 1.0f;
  }
  if (activationVFX && *activationVFX) {
    // A faster animation gets a shorter effect: a lifetime of 1 at speed 2 becomes 0.5. This
    // division needs minAnimationSpeed above zero.
    CreateEffect(activationVFX, transform().Position(), transform().Rotation(),
                 GetTuning().activationEffectLifetime / currentAnimSpeed);
  }
}

void TrapController::FireProjectile(const glm::vec3& target) {
  engine::GameObject* spawnPoint = projectileSpawnPoint.Get();
  // Activate has already run by now, so a trap with no projectile or spawn point still animates
  // and waits out its interval.
  if (!projectileTemplate || !*projectileTemplate || !spawnPoint || isDestroyed || isDisabled) return;
  const Tuning& t = GetTuning();
  const glm::vec3 spawn = spawnPoint->transform().Position();
  glm::vec3 direction = engine::math::Normalized(target - spawn);
  // A target right at the spawn point gives no direction, so the shot leaves along the spawn
  // point's forward.
  if (glm::dot(direction, direction) < kTiny) direction = spawnPoint->transform().Forward();
  if (!applyBurnEffect) burnDamagePerSecond = 0.0f;

  engine::GameObject& shot = scene().Instantiate(*projectileTemplate, spawn, engine::math::LookRotation(direction));

  if (!SoundManager::IsInstanceNull()) {
    if (trapType == TrapType::Turret || trapType == TrapType::ArrowShooter || trapType == TrapType::MachineGun) {
      SoundManager::Instance()->PlaySoundFX(eSounds::Shoot, t.shotVolume);
    } else if (trapType == TrapType::FlameThrower) {
      SoundManager::Instance()->PlaySoundFX(eSounds::Flamethrower, t.shotVolume);
    }
  }

  auto* body = shot.GetComponent<engine::Rigidbody>();
  // Grenades carry their damage in ExplosiveProps and fly in an arc, so they return before the
  // straight-flying Projectile is set up.
  if (trapType == TrapType::GrenadeLauncher) {
    if (auto* explosive = shot.GetComponent<ExplosiveProps>()) {
      explosive->damage = damage;
      explosive->targetedObject = EnemyTargetPriority::Enemies;
    }
    if (body) body->SetVelocity(ArcVelocity(target, t.grenadeSpeedMultiplier));
    return;
  }

  auto* projectile = shot.GetComponent<Projectile>();
  if (!body || !projectile) return;
  body->SetVelocity(direction * projectileSpeed);
  projectile->isPlayerProjectile = false;
  projectile->isTrapProjectile = true;
  projectile->canPush = knockbackForce > 0.0f;
  projectile->pushForce = knockbackForce;
  projectile->damage = damage;
  // This chance is a percentage: 10 makes about one shot in ten critical. The chance in
  // DirectDamage is a fraction from 0 to 1.
  projectile->isCritical = scene().random().Range(0.0f, 100.0f) < t.projectileCriticalChancePercent;
  if (burnDamagePerSecond > 0.0f) {
    projectile->continuousDamage = burnDamagePerSecond;
    projectile->applyContinuousDamage = true;
    projectile->continuousDamageDuration = t.projectileBurnDuration;
  }
}

// Lobs a grenade harder and at a larger share of the angle range the farther the target is.
// Distance is taken on the ground from the trap's own position, so the target's height has no
// effect.
glm::vec3 TrapController::ArcVelocity(const glm::vec3& target, float multiplier) const {
  const Tuning& t = GetTuning();
  const glm::vec3 flat = Flat(target - transform().Position());
  const float h = glm::length(flat);
  // Keeps the throw between the minimum distance and the range; a range no longer than the minimum
  // always gives the minimum.
  const float d = range > t.grenadeMinDistance ? std::clamp(h, t.grenadeMinDistance, range) : t.grenadeMinDistance;
  // The share of the range used: 5 out of 10 gives 0.5, which puts both the angle and the speed
  // factor halfway through their spans.
  const float a = range > 0.0f ? engine::math::Clamp01(d / range) : 1.0f;
  const float angle = (t.grenadeMinAngle + t.grenadeAngleRange * a) * engine::math::kDeg2Rad;
  const float g = std::abs(engine::Physics::Gravity().y);
  // The square root of d * g is the launch speed that carries a body d over level ground at 45
  // degrees: about 9.9 for 10 with gravity 9.81. The factors then scale it.
  const float speed = std::sqrt(d * g) * multiplier * (t.grenadeMinSpeedFactor + (1.0f - t.grenadeMinSpeedFactor) * a);
  // A target straight above or below has no ground direction; zero here avoids the division and
  // leaves only the upward part.
  const glm::vec3 horizontal = h > 0.00001f ? flat / h : glm::vec3(0.0f);
  return speed * (std::cos(angle) * horizontal + std::sin(angle) * engine::math::kUp);
}

void TrapController::ElectricStrike() {
  engine::Collider* primary = FindNearestTarget(transform().Position(), range, true);
  // Returning before Activate keeps the strike ready for the first enemy that comes into range.
  if (!primary) return;
  engine::Ref<engine::GameObject> primaryObject(primary->gameObject());
  // Kept as a value because the arcs start here after the primary enemy has taken its damage.
  const glm::vec3 primaryPosition = primary->transform().Position();
  const glm::vec3 source = projectileSpawnPoint ? projectileSpawnPoint->transform().Position() : transform().Position();

  // The chained enemies are gathered before any damage lands (a hit may start queries of its own).
  std::array<engine::Ref<engine::GameObject>, 16> chained;
  // The inner maximum comes before the cast, since a negative count would turn into a huge
  // unsigned one: -1 gives 0, and 20 is cut to the 16 that fit.
  const std::size_t maxChained =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(maxChainTargets, 0)), chained.size());
  std::size_t chainCount = 0;
  const std::span<engine::Collider*> buffer = QueryBuffer();
  // Reuses the buffer that FindNearestTarget filled, which is fine because the primary target was
  // already copied out of it.
  const std::size_t found =
      engine::Physics::OverlapSphereNonAlloc(primaryPosition, electricChainRange, buffer, targetLayer);
  for (std::size_t i = 0; i < found && chainCount < maxChained; ++i) {
    engine::GameObject& object = buffer[i]->gameObject();
    if (&object == primaryObject.Get()) continue;
    bool seen = false;
    // An object with several colliders is found several times but may be hit only once.
    for (std::size_t j = 0; j < chainCount; ++j) seen = seen || chained[j].Get() == &object;
    if (!seen) chained[chainCount++] = &object;
  }

  Activate();
  DirectDamage(*primaryObject, primaryPosition, damage);
  if (electricChainVFX && *electricChainVFX) {
    engine::GameObject& strike = scene().Instantiate(*electricChainVFX, primaryPosition, engine::math::kIdentity);
    TrapVisuals::AimBeam(strike, source, primaryPosition);
  }
  const Tuning& t = GetTuning();
  for (std::size_t i = 0; i < chainCount; ++i) {
    engine::GameObject* object = chained[i].Get();
    // The reference is empty if the object went away during an earlier hit of this strike.
    if (!object) continue;
    const glm::vec3 position = object->transform().Position();
    if (electricChainVFX && *electricChainVFX) {
      engine::GameObject* arc =
          CreateEffect(electricChainVFX, primaryPosition, engine::math::kIdentity, t.chainEffectLifetime);
      if (arc) TrapVisuals::AimBeam(*arc, primaryPosition, position);
    }
    // Only the damage is reduced for chained enemies: 40 with a factor of 0.5 deals 20, while
    // burn, slow, stun and push apply in full.
    DirectDamage(*object, position, damage * t.chainDamageFactor);
  }
}

// Hits one object without a projectile, for electric and contact traps. An object that is not an
// enemy gets only the hit effect.
void TrapController::DirectDamage(engine::GameObject& target, const glm::vec3& hitPoint, float amount) {
  const Tuning& t = GetTuning();
  if (target.CompareTag(engine::Tags::kEnemy)) {
    EnemyAIController* enemy = target.GetComponent<EnemyAIController>();
    // The collider hit may sit on a child of the object that carries the enemy's controller.
    if (!enemy) enemy = target.GetComponentInParent<EnemyAIController>();
    if (enemy) {
      const bool critical = scene().random().Value() < t.directCriticalChance;
      // A trap without damage (the slow trap) only carries its effects.
      if (amount > 0.0f) enemy->TakeDamage(amount, critical);
      if (EnemyResourcesManager* loot = enemy->enemyResourcesManager.Get()) loot->ShowUI();
      if (knockbackForce > 0.0f) {
        const glm::vec3 away = engine::math::Normalized(enemy->transform().Position() - transform().Position());
        enemy->Push(away, knockbackForce, t.pushTime);
      }
      if (applyBurnEffect) enemy->ApplyPassiveDamage(burnDuration, t.burnTickInterval, burnDamagePerSecond);
      if (applySlowEffect) enemy->ApplySlowEffect(slowDuration, slowPercentage);
      // Stopping the agent alone lasts one frame: the enemy's own steering starts it again.
      if (applyStunEffect) enemy->Stun(stunDuration);
    }
  }
  if (onHitVFX && *onHitVFX) CreateEffect(onHitVFX, hitPoint, engine::math::kIdentity, t.onHitEffectLifetime);
}

// Makes an effect and schedules its removal. A lifetime of zero or less sets no timer, and a
// missing template gives null, so callers that use the result must check it.
engine::GameObject* TrapController::CreateEffect(const engine::ObjectTemplate* tmpl, const glm::vec3& position,
                                                 const glm::quat& rotation, float lifetime) {
  if (!tmpl || !*tmpl) return nullptr;
  engine::GameObject& effect = scene().Instantiate(*tmpl, position, rotation);
  if (lifetime > 0.0f) scene().Destroy(effect, lifetime);
  return &effect;
}

// ---------------------------------------------------------------- contact traps

void TrapController::OnTriggerEnter(engine::Collider& other) {
  if (!IsContactTrap(trapType)) return;
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag(engine::Tags::kEnemy) || IsSilenced()) return;
  // Only the spike trap waits out its interval; the other contact traps hit at each entry. An
  // enemy that enters during the wait is not hit by that entry.
  if (trapType == TrapType::SpikeTrap && time().time - lastFireTime < static_cast<double>(fireRate)) return;
  Activate();
  DirectDamage(object, object.transform().Position(), damage);
}

}  // namespace game
