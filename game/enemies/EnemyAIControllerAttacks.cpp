// The behaviour handlers, attack sequences, hit reactions and boss phases of EnemyAIController.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Tags.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyTuning.h"
#include "game/enemies/Projectile.h"
#include "game/player/PlayerStates.h"
#include "game/services/RunTally.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace game {

namespace math = engine::math;

namespace {

// Callers run this just before they add a subscription, so the lists do not keep growing with
// handlers of bombs and minions that are gone.
void PruneInactive(std::vector<engine::Subscription>& subscriptions) {
  subscriptions.erase(std::remove_if(subscriptions.begin(), subscriptions.end(),
                                     [](const engine::Subscription& s) { return !s.Active(); }),
                      subscriptions.end());
}

}  // namespace

// There are two ways in: the Boss behaviour, whose style comes from bossStyle, or a Boss-type
// enemy with phases whose own behaviour is the style. The three behaviours accepted here are the
// ones the phase handlers switch on, so a new style has to be added in both places.
bool EnemyAIController::FightsByPhase() const {
  if (behavior == EnemyBehavior::Boss) return true;
  return enemyType == EnemyType::Boss && hasPhases &&
         (behavior == EnemyBehavior::Melee || behavior == EnemyBehavior::Shooting ||
          behavior == EnemyBehavior::Summoner);
}

// Without a spawn point the enemy's own position serves, so callers need no null check of their
// own.
glm::vec3 EnemyAIController::SpawnPointPosition() const {
  return projectileSpawnPoint ? projectileSpawnPoint->transform().Position() : transform().Position();
}

engine::GameObject* EnemyAIController::CreateEffect(const engine::ObjectTemplate* tmpl, const glm::vec3& position,
                                                    float lifetime) {
  // A missing or empty template is an ordinary case and gives null, which callers test before they
  // scale or turn the effect.
  if (!tmpl || !*tmpl) return nullptr;
  engine::GameObject& fx = scene().Instantiate(*tmpl, position, math::kIdentity);
  // The end of the effect is scheduled at once, so the returned pointer is meant for immediate
  // setup and not for keeping.
  scene().Destroy(fx, lifetime);
  return &fx;
}

// ---------------------------------------------------------------------------------------------
// Handlers

void EnemyAIController::HandleRunning(bool run) {
  if (DistanceToTarget() <= attackRange) {
    Stop();
    // Turning does not depend on canAttack, so the enemy keeps tracking its target through the
    // cooldown.
    Turn(time().deltaTime);
    if (canAttack) {
      SetBool("Idle", true);
      StartSequence(MeleeAttack());
    }
    return;
  }
  SetBool("Idle", false);
  if (run) SetBool("Run", true);
  if (agent && agent->isOnNavMesh()) {
    Resume();
    // The stopping distance is a share of attackRange, so changing the range moves the point where
    // the agent halts along with it.
    agent->stoppingDistance = Tuning().stoppingDistanceFactor * attackRange;
  }
  MoveTowards(targetPosition_);
}

void EnemyAIController::HandleShooting() {
  if (DistanceToTarget() > attackRange) {
    Resume();
    SetBool("Idle", false);
    MoveTowards(targetPosition_);
    return;
  }
  // In range the shooter holds still (its agent stopped too, so it does not drift on).
  Stop();
  Turn(time().deltaTime);
  // Shot clears canAttack and sets it again after its cooldown; this flag alone spaces the shots
  // while the handler runs again and again.
  if (canAttack) {
    SetBool("Idle", true);
    StartSequence(Shot());
  }
}

void EnemyAIController::HandleThrowing() {
  // A thrower acts from anywhere within detectionRadius, unlike the handlers that have to come
  // within attackRange.
  if (DistanceToTarget() <= detectionRadius) {
    Stop();
    Turn(time().deltaTime);
    if (canAttack) {
      SetBool("Idle", true);
      StartSequence(Throw());
    }
    return;
  }
  Resume();
  SetBool("Idle", false);
  MoveTowards(targetPosition_);
}

void EnemyAIController::HandleExploding() {
  if (DistanceToTarget() <= attackRange) {
    Stop();
    SetBool("Idle", true);
    // Only explosions caused by closeness are tallied here; one set off by a hit goes through
    // ReactToHit and is not counted.
    if (!isExploding) {
      Explode();
      RunTally::Count("proximityExplosions");
    }
    return;
  }
  // Once the bomb is set the enemy no longer gives chase, even if the target moves back out of
  // range.
  if (!isExploding) {
    Resume();
    MoveTowards(targetPosition_);
  }
}

void EnemyAIController::HandleSummoner() {
  if (DistanceToTarget() > attackRange) {
    SetBool("Idle", false);
    Resume();
    MoveTowards(targetPosition_);
    return;
  }
  Stop();
  FaceTargetFully();
  SetBool("Idle", true);
  // The count includes minions still being summoned, because Summon raises it before its delay.
  // With a maximum of 3, two living minions and one on its way already end the summoning here.
  if (!canSummon || currentSummonCount >= maxSummonCount) return;
  if (!isSummoning) {
    // The main effect hangs on the model as its child and exists at most once; Summon destroys it
    // and clears the reference, which lets the next summoning create a new one.
    if (summonVFX && *summonVFX && !mainSummonVFX && enemyObject) {
      engine::Transform& model = enemyObject->transform();
      mainSummonVFX = &scene().Instantiate(*summonVFX, model.Position(), model.Rotation(), &model);
    }
    isSummoning = true;
  }
  summonSequence_ = StartSequence(Summon());
}

void EnemyAIController::HandleLeaper() {
  // The turn comes before the range test, so this enemy also faces its target while closing in.
  Turn(time().deltaTime);
  if (DistanceToTarget() > attackRange) {
    Resume();
    SetBool("Idle", false);
    MoveTowards(targetPosition_);
    return;
  }
  Stop();
  SetBool("Idle", true);
  if (canAttack) StartSequence(MeleeAttack());
}

void EnemyAIController::HandleScreamer() {
  // Traps come before the target: with a working trap in the scream radius the enemy stops there
  // and does not look at its distance to the target.
  const int traps = FindTraps(screamRadius);
  if (traps > 0) {
    // FindTraps leaves its colliders in the shared query buffer, so the entry has to be read
    // before another query overwrites it. The count test above guarantees that entry 0 is filled.
    auto* first = QueryBuffer()[0]->gameObject().GetComponentInParent<TrapController>();
    if (first && !first->isDisabled) {
      SetBool("Idle", true);
      Stop();
      // While the scream recharges the enemy still stands idle by the trap, because the return
      // below does not depend on canScream.
      if (canScream) StartScream();
      return;
    }
  }
  if (DistanceToTarget() <= attackRange) {
    SetBool("Idle", true);
    Stop();
    if (canAttack) StartSequence(MeleeAttack());
    return;
  }
  SetBool("Idle", false);
  Resume();
  MoveTowards(targetPosition_);
}

void EnemyAIController::HandleBrute() {
  // Both conditions matter: during the cooldown the brute heads back to its start position even
  // with a target in reach.
  if (DistanceToTarget() <= attackRange && canAttack) {
    Stop();
    StartSequence(BruteAttack());
    return;
  }
  // The brute guards its post: it attacks only what comes within reach.
  Resume();
  MoveTowards(startPosition);
}

void EnemyAIController::HandleAcidSpitter() {
  // A spitter that waited for its target to come within its detection would wait for ever beside a
  // train that never comes back: beyond it, it closes in like the others.
  const float distance = DistanceToTarget();
  // The reach is a multiple of attackRange: with a factor of 2 and a range of 5, spitting starts
  // at 10 or closer.
  if (distance <= Tuning().spitRangeFactor * attackRange && canAttack) {
    // Stopping works through the agent and needs it on the NavMesh; otherwise HoldStill does the
    // halting.
    if (agent && agent->isOnNavMesh()) {
      Stop();
    } else {
      HoldStill();
    }
    FaceTargetFully();
    StartSequence(Spit());
    return;
  }
  Resume();
  MoveTowards(targetPosition_);
}

void EnemyAIController::HandleBoss() {
  // A boss changing phase stands and roars until the change is over.
  if (isChangingPhase) return;
  // With the Boss behaviour the style is a separate setting; a phased enemy with another behaviour
  // fights in that behaviour's own style.
  const EnemyBehavior style = behavior == EnemyBehavior::Boss ? bossStyle : behavior;
  // Phase numbers count from zero, so the first two phases, 0 and 1, share one handler and number
  // 2 is the third phase.
  if (currentBossPhase <= 1) {
    HandlePhaseOne(style);
  } else if (currentBossPhase == 2) {
    HandlePhaseThree(style);
  }
}

void EnemyAIController::HandlePhaseOne(EnemyBehavior style) {
  switch (style) {
    case EnemyBehavior::Melee:
      HandleRunning(false);
      break;
    case EnemyBehavior::Shooting:
      HandleShooting();
      break;
    case EnemyBehavior::Summoner:
      HandleSummoner();
      break;
    default:
      break;
  }
}

void EnemyAIController::HandlePhaseThree(EnemyBehavior style) {
  const EnemyTuning& t = Tuning();
  switch (style) {
    case EnemyBehavior::Summoner:
      HandleSummoner();
      break;
    case EnemyBehavior::Shooting:
      // canAttack is tested first, so no random number is drawn during a cooldown. The roll
      // repeats on each call while the boss is ready and does not look at distance; a failed roll
      // falls back to ordinary shooting, which does.
      if (canAttack && scene().random().Value() < t.barrageChance) {
        StartSequence(Barrage());
      } else {
        HandleShooting();
      }
      break;
    case EnemyBehavior::Melee:
      // The same roll as for the barrage: when it fails, the boss runs in and strikes as in the
      // earlier phases.
      if (canAttack && scene().random().Value() < t.specialAttackChance) {
        StartSequence(SpecialAttack());
      } else {
        HandleRunning(false);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Hit moment and reactions

void EnemyAIController::OnAttackAnimationHit() {
  // The clip can reach its hit moment after the enemy has died, and such a blow must not count.
  if (isDead) return;
  // MeleeAttack only triggers the animation; the damage is dealt here. A melee boss is recognised
  // by its style, since its behaviour may be Boss rather than Melee.
  const bool meleeBoss =
      FightsByPhase() && (behavior == EnemyBehavior::Boss ? bossStyle : behavior) == EnemyBehavior::Melee;
  if (!HitsAtAnimationMoment(behavior) && !meleeBoss) return;
  // The target is read at the moment of the hit, so a switch during the swing sends the damage to
  // the new target.
  if (currentTarget == TargetPriority::Player) {
    if (!PlayerStates::IsInstanceNull()) {
      PlayerStates::Instance()->TakeDamage(attackDamage);
      RunTally::Count("meleeHits");
    }
  } else if (currentTarget == TargetPriority::Trap && targetTrap) {
    if (auto* health = targetTrap->GetComponentInParent<TrapHealth>()) health->TakeDamage(attackDamage);
  }
}

void EnemyAIController::ReactToHit(float damage) {
  const EnemyTuning& t = Tuning();
  // The roll is made only while a scream is ready, so hits taken during its cooldown cannot start
  // another.
  if (behavior == EnemyBehavior::Screamer && canScream) {
    if (scene().random().Value() < t.screamReactionChance) StartScream();
  } else if (behavior == EnemyBehavior::Exploding && !isExploding &&
             damage > t.explodeReactionHealthFraction * maxHealth) {
    if (scene().random().Value() < t.explodeReactionChance) Explode();
  }
}

// ---------------------------------------------------------------------------------------------
// Attacks

engine::Sequence EnemyAIController::MeleeAttack() {
  canAttack = false;
  SetTrigger(AttackHash);
  // The wait is the whole cooldown, counted from the trigger and not from the moment the blow
  // lands.
  co_await engine::Wait(timeBetweenAttacks);
  canAttack = true;
}

engine::Sequence EnemyAIController::BruteAttack() {
  canAttack = false;
  // If the target has left the range there is no swing, but the cooldown below runs all the same.
  if (DistanceToTarget() <= attackRange) SetTrigger(AttackHash);
  co_await engine::Wait(timeBetweenAttacks);
  canAttack = true;
}

// The direction should be of unit length and not zero: it is multiplied by the speed to give the
// velocity and also sets the rotation. Shot and Barrage skip a zero direction before calling.
void EnemyAIController::FireProjectile(const glm::vec3& direction, float damage) {
  if (!projectileTemplate || !*projectileTemplate) return;
  engine::GameObject& shot =
      scene().Instantiate(*projectileTemplate, SpawnPointPosition(), math::LookRotation(direction, math::kUp));
  if (auto* body = shot.GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * projectileSpeed);
  auto* projectile = shot.GetComponent<Projectile>();
  // The velocity is already set at this point, so a template without a Projectile component still
  // flies but receives no damage or homing values.
  if (!projectile) return;
  projectile->canPush = false;
  projectile->damage = damage;
  if (projectileHoming) {
    // Homing follows the target chosen at the time of firing; anything other than a trap means the
    // player.
    projectile->homingTarget = currentTarget == TargetPriority::Trap ? targetTrap : player;
    projectile->isHoming = true;
    projectile->homingDuration = projectileHomingDuration;
    projectile->homingSpeed = projectileHomingSpeed;
  }
}

engine::Sequence EnemyAIController::Shot() {
  canAttack = false;
  // Without a template or spawn point nothing is fired and no animation plays, but the cooldown
  // still runs, so canAttack always comes back by the same route.
  if (projectileTemplate && *projectileTemplate && projectileSpawnPoint) {
    SetTrigger(AttackHash);
    co_await engine::Wait(Tuning().launchDelay);
    // The aim is taken after the launch delay, so the shot goes to where the target is when it
    // leaves and not where it was when the animation began.
    glm::vec3 aim = TargetPosition();
    // Only the player's position is raised before aiming; traps are aimed at as they are.
    if (currentTarget == TargetPriority::Player) aim += math::kUp * Tuning().playerAimLift;
    const glm::vec3 direction = math::Normalized(aim - SpawnPointPosition());
    if (math::Magnitude(direction) > 0.0f) FireProjectile(direction, attackDamage);
  }
  co_await engine::Wait(timeBetweenAttacks);
  canAttack = true;
}

engine::Sequence EnemyAIController::Throw() {
  canAttack = false;
  if (throwableTemplate && *throwableTemplate && projectileSpawnPoint) {
    SetTrigger(AttackHash);
    co_await engine::Wait(Tuning().launchDelay);
    const glm::vec3 target = TargetPosition();
    const glm::vec3 spawn = SpawnPointPosition();
    // The bomb starts above the spawn point by the up vector, while the distance for the lift is
    // measured from the spawn point itself.
    engine::GameObject& thrown = scene().Instantiate(*throwableTemplate, spawn + math::kUp, math::kIdentity);
    if (auto* bomb = thrown.GetComponent<ExplosiveProps>()) {
      bomb->damage = attackDamage;
      bomb->targetedObject = currentTarget;
      PruneInactive(bombSubscriptions_);
      // The bomb reports a hit on the train later, long after this sequence has moved on, so the
      // subscription is kept in a member and not in a local.
      bombSubscriptions_.push_back(bomb->OnHitTrain.Subscribe([this] { hasAttackedTrain = true; }));
    }
    if (auto* body = thrown.GetComponent<engine::Rigidbody>()) {
      const float lift = Tuning().throwLiftFactor * math::Distance(spawn, target);
      const glm::vec3 toTarget = target - transform().Position();
      const float gravity = math::Magnitude(engine::PhysicsWorld::Of(scene()).Gravity());
      // The square root of distance times gravity is the launch speed that covers that distance at
      // 45 degrees on level ground: for 10 units and a gravity of 9.81 it is about 9.9. It is
      // applied along the line to the target, and the lift, which grows with distance, is added on
      // top.
      body->SetVelocity(math::Normalized(toTarget) * std::sqrt(math::Magnitude(toTarget) * gravity) + math::kUp * lift);
    }
  }
  co_await engine::Wait(timeBetweenAttacks);
  canAttack = true;
}

void EnemyAIController::Explode() {
  // One enemy, one bomb: two heavy hits in one frame must not set off a second.
  if (isExploding) return;
  isExploding = true;
  if (!throwableTemplate || !*throwableTemplate) return;
  engine::GameObject& blast = scene().Instantiate(*throwableTemplate, transform().Position(), math::kIdentity);
  auto* bomb = blast.GetComponent<ExplosiveProps>();
  if (!bomb) return;
  bomb->damage = explosionDamage;
  // The cast drops the fraction, so a radius of 3.7 gives a size of 3.
  bomb->m_ExplosionSize = static_cast<int>(explosionRadius);
  bomb->targetedObject = currentTarget;
  PruneInactive(bombSubscriptions_);
  bombSubscriptions_.push_back(bomb->OnHitTrain.Subscribe([this] { hasAttackedTrain = true; }));
  // The enemy does not die here but when the bomb goes off, so it stays in the scene, standing
  // still, until then.
  bombSubscriptions_.push_back(bomb->OnExplode.Subscribe([this] { Die(); }));
}

// A tracked minion is made a melee fighter and gives its place back when it dies. An untracked one
// keeps its template's behaviour and never touches currentSummonCount.
engine::GameObject* EnemyAIController::CreateMinion(const glm::vec3& position, bool tracked) {
  if (!summonedEnemyTemplate || !*summonedEnemyTemplate) return nullptr;
  engine::GameObject& minion = scene().Instantiate(*summonedEnemyTemplate, position, transform().Rotation());
  if (auto* controller = minion.GetComponent<EnemyAIController>()) {
    // The type is set to Normal whatever the template holds, so a minion cannot fight by phases on
    // account of its type.
    controller->enemyType = EnemyType::Normal;
    if (tracked) {
      controller->behavior = EnemyBehavior::Melee;
      PruneInactive(minionSubscriptions_);
      minionSubscriptions_.push_back(controller->OnEnemyDeath.Subscribe(
          [this](EnemyAIController&) { currentSummonCount = std::max(0, currentSummonCount - 1); }));
    }
  }
  return &minion;
}

engine::Sequence EnemyAIController::Summon() {
  const EnemyTuning& t = Tuning();
  canSummon = false;
  // The place is taken before the delay, so HandleSummoner sees it at once. Each path below on
  // which no minion appears has to give it back, and each path lowers pendingSummons_ exactly
  // once.
  ++currentSummonCount;
  ++pendingSummons_;
  if (hasSpecialAnimation) SetTrigger(SpecialHash);

  const glm::vec3 position = transform().Position();
  const glm::vec3 r = scene().random().InsideUnitSphere();
  // The height of the random point is dropped, which leaves a flat spot within summonRadius of the
  // enemy.
  const glm::vec3 point = position + glm::vec3(r.x, 0.0f, r.z) * t.summonRadius;
  const int areas = agent ? agent->areaMask : engine::NavMeshAreas::kAllAreas;
  // The spot is moved onto the NavMesh, and only onto areas this enemy's own agent may use;
  // without an agent all areas count.
  const engine::NavMeshHit hit =
      scene().AddSystem<engine::NavigationSystem>().SamplePosition(point, t.summonRadius, areas);
  if (!hit) {
    currentSummonCount = std::max(0, currentSummonCount - 1);
    --pendingSummons_;
  } else {
    const glm::vec3 at = hit.position;
    engine::Ref<engine::GameObject> fx;
    if (summonVFX && *summonVFX) {
      engine::GameObject& effect = scene().Instantiate(*summonVFX, at, math::kIdentity);
      std::vector<engine::ParticleSystem*> systems;
      effect.GetComponentsInChildren<engine::ParticleSystem>(systems);
      // The particles are set to last as long as the delay, so the effect fills the time until the
      // minion appears.
      for (engine::ParticleSystem* p : systems) p->duration = t.summonDelay;
      fx = &effect;
      activeSummonVFXList.push_back(fx);
    }
    co_await engine::Wait(t.summonDelay);
    --pendingSummons_;
    // The enemy may have died during the wait; then no minion comes and its place is released.
    if (isDead) {
      currentSummonCount = std::max(0, currentSummonCount - 1);
    } else if (!CreateMinion(at, true)) {
      currentSummonCount = std::max(0, currentSummonCount - 1);  // nothing came
    }
    activeSummonVFXList.erase(std::remove(activeSummonVFXList.begin(), activeSummonVFXList.end(), fx),
                              activeSummonVFXList.end());
    // The effect may have been destroyed during the wait, so the reference is tested before use.
    if (fx) scene().Destroy(*fx);
  }
  isSummoning = false;
  if (mainSummonVFX && (currentSummonCount >= maxSummonCount || !canSummon)) {
    scene().Destroy(*mainSummonVFX);
    // Clearing the reference lets HandleSummoner create the main effect again for the next
    // summoning.
    mainSummonVFX.Reset();
  }
  // The cooldown starts after the minion has appeared, so two summonings lie at least summonDelay
  // plus summonCooldown apart. It also runs when no spot was found.
  co_await engine::Wait(summonCooldown);
  canSummon = true;
}

void EnemyAIController::StartScream() { StartSequence(Scream()); }

void EnemyAIController::SummonMinionsAround(int count) {
  const EnemyTuning& t = Tuning();
  engine::NavigationSystem& navigation = scene().AddSystem<engine::NavigationSystem>();
  const int areas = agent ? agent->areaMask : engine::NavMeshAreas::kAllAreas;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 r = scene().random().InsideUnitSphere();
    const glm::vec3 point = transform().Position() + glm::vec3(r.x, 0.0f, r.z) * t.screamMinionRadius;
    const engine::NavMeshHit hit = navigation.SamplePosition(point, t.screamMinionRadius, areas);
    // A point with no NavMesh nearby is skipped without another try, so count is an upper limit.
    // These minions are untracked and do not use up the summoner's places.
    if (hit) CreateMinion(hit.position, false);
  }
}

engine::Sequence EnemyAIController::Scream() {
  const EnemyTuning& t = Tuning();
  canScream = false;
  if (hasSpecialAnimation) SetTrigger(SpecialHash);
  SetTrigger(AttackHash);
  co_await engine::Wait(t.launchDelay);
  if (engine::GameObject* fx = CreateEffect(screamFX, transform().Position(), t.screamFXLifetime)) {
    fx->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The scale follows screamRadius, so the visible effect grows with the real reach.
    fx->transform().SetLocalScale(glm::vec3(screamRadius * t.screamFXScalePerRadius));
  }
  // The traps are looked up again after the delay, since the buffer may have been overwritten by
  // other queries and the enemy may stand elsewhere by now.
  const int traps = FindTraps(screamRadius);
  // Disabling may start sequences elsewhere but queries nothing, so the buffer holds.
  for (int i = 0; i < traps; ++i) {
    if (auto* trap = QueryBuffer()[static_cast<std::size_t>(i)]->gameObject().GetComponentInParent<TrapController>())
      trap->TemporarilyDisable(trapDisableDuration);
  }
  // Only special enemies call helpers with their scream, and the number depends on whether the
  // caller is a boss.
  if (isSpecialEnemy() && summonedEnemyTemplate) {
    SummonMinionsAround(enemyType == EnemyType::Boss ? t.bossScreamMinions : t.eliteScreamMinions);
  }
  co_await engine::Wait(summonCooldown);
  canScream = true;
}

engine::Sequence EnemyAIController::Spit() {
  canAttack = false;
  SetTrigger(AttackHash);
  // The aim is taken straight away, without the launch delay that Shot and Throw use.
  const glm::vec3 direction = math::Normalized(TargetPosition() - transform().Position());
  if (projectileTemplate && *projectileTemplate && projectileSpawnPoint) {
    engine::GameObject& shot =
        scene().Instantiate(*projectileTemplate, SpawnPointPosition(), math::LookRotation(direction, math::kUp));
    // The upward part is added to the straight velocity, so the acid leaves at a steeper angle
    // than the line to the target.
    if (auto* body = shot.GetComponent<engine::Rigidbody>())
      body->SetVelocity(direction * projectileSpeed + math::kUp * Tuning().acidLift);
    if (auto* acid = shot.GetComponent<AcidProjectile>()) {
      acid->damage = attackDamage;
      acid->acidDuration = acidDuration;
      acid->damagePerSecond = acidDamagePerSecond;
      // The projectile receives the pool template and its damage values now, so it does not have
      // to ask the spitter for them later.
      acid->acidPoolTemplate = acidPoolTemplate;
      acid->targetType =
          currentTarget == TargetPriority::Trap ? AcidProjectile::TargetType::Trap : AcidProjectile::TargetType::Player;
    }
  }
  co_await engine::Wait(timeBetweenAttacks);
  canAttack = true;
}

// ---------------------------------------------------------------------------------------------
// Boss phases

void EnemyAIController::CheckBossPhase() {
  // The last phase has the index phaseCount - 1, and from there no further change is possible.
  if (currentBossPhase >= phaseCount - 1) return;
  if (currentBossPhase < 0 || static_cast<std::size_t>(currentBossPhase) >= phaseHealthThresholds.size()) return;
  // With no maximum health the fraction is taken as zero, which avoids a division by zero and
  // counts as having fallen to any threshold of zero or more.
  const float fraction = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
  // Each threshold belongs to the phase being left, and reaching it exactly is enough. With
  // thresholds 0.6 and 0.3, a boss in phase 0 at 55 of 100 health moves to phase 1, where 0.3 is
  // compared next. One call moves one phase at most.
  if (phaseHealthThresholds[static_cast<std::size_t>(currentBossPhase)] >= fraction)
    phaseSequence_ = StartSequence(PhaseChange(currentBossPhase + 1));
}

engine::Sequence EnemyAIController::PhaseChange(int phase) {
  const EnemyTuning& t = Tuning();
  // While this is set HandleBoss returns at once, so no handler moves the boss or starts an attack
  // during the change.
  isChangingPhase = true;
  // The number changes before the wait, so a health check made meanwhile already compares with the
  // next threshold.
  currentBossPhase = phase;
  Stop();
  canAttack = false;
  // Effects are indexed by the phase being entered, so the first change, into phase 1, uses entry
  // 1. A list that is too short just means no effect.
  if (phase >= 0 && static_cast<std::size_t>(phase) < phaseTransitionFX.size())
    CreateEffect(phaseTransitionFX[static_cast<std::size_t>(phase)], transform().Position(), t.phaseFXLifetime);
  if (animator) {
    animator->SetInteger(PhaseHash, phase);
    animator->SetTrigger(SpecialHash);
  }
  // The flag marks the time in which the phase has begun but its damage and speed bonus has not
  // yet been applied.
  phaseBonusPending_ = true;
  co_await engine::Wait(t.phaseChangeDuration);
  phaseBonusPending_ = false;
  // The bonuses multiply the current values and so build up: at 1.2, two changes give 1.44 times
  // the original damage.
  attackDamage *= t.phaseDamageMultiplier;
  moveSpeed *= t.phaseSpeedMultiplier;
  // The speed the agent gets every frame grows with it (also the one a running slow restores).
  baseSpeed *= t.phaseSpeedMultiplier;
  // A slow gives back the remembered speed when it ends; left unscaled, it would take the phase
  // bonus away again.
  if (isSlowEffectActive) slowRememberedSpeed_ *= t.phaseSpeedMultiplier;
  if (agent) agent->speed = baseSpeed;
  Resume();
  canAttack = true;
  isChangingPhase = false;
}

engine::Sequence EnemyAIController::Barrage() {
  const EnemyTuning& t = Tuning();
  canAttack = false;
  if (projectileTemplate && *projectileTemplate && projectileSpawnPoint) {
    if (hasSpecialAnimation) SetTrigger(SpecialHash);
    engine::Random& random = scene().random();
    for (int i = 0; i < t.barrageCount; ++i) {
      // The first shot leaves without a wait, so 5 shots at an interval of 0.2 seconds take 0.8
      // seconds.
      if (i > 0) co_await engine::Wait(t.barrageInterval);
      // Each shot is aimed anew, so the barrage follows a moving target.
      const glm::vec3 aim = math::Normalized(TargetPosition() - SpawnPointPosition());
      if (math::Magnitude(aim) <= 0.0f) continue;
      const float pitch = random.Range(-t.barrageSpread, t.barrageSpread);
      const float yaw = random.Range(-t.barrageSpread, t.barrageSpread);
      const glm::quat turned =
          math::AngleAxis(yaw, math::kUp) * math::LookRotation(aim, math::kUp) * math::AngleAxis(pitch, math::kRight);
      FireProjectile(turned * math::kForward, t.barrageDamageFactor * attackDamage);
    }
  }
  co_await engine::Wait(t.barrageCooldownFactor * timeBetweenAttacks);
  canAttack = true;
}

engine::Sequence EnemyAIController::SpecialAttack() {
  const EnemyTuning& t = Tuning();
  canAttack = false;
  if (hasSpecialAnimation) SetTrigger(SpecialHash);
  std::vector<engine::Collider*>& buffer = QueryBuffer();
  // The query fills at most the size of the shared buffer, so hits beyond that are not returned.
  // The two layers limit it to players and traps.
  const std::size_t count = engine::PhysicsWorld::Of(scene()).OverlapSphereNonAlloc(
      transform().Position(), t.specialRangeFactor * attackRange,
      std::span<engine::Collider*>(buffer.data(), buffer.size()), playerLayer | trapLayer);
  // Damage may run handlers that query again, so the hits are taken out of the buffer first.
  std::vector<engine::Ref<engine::GameObject>> hits;
  hits.reserve(count);
  for (std::size_t i = 0; i < count; ++i) hits.emplace_back(&buffer[i]->gameObject());
  for (const engine::Ref<engine::GameObject>& hit : hits) {
    // Damage to an earlier hit may have destroyed this object, in which case its reference is
    // empty.
    if (!hit) continue;
    if (hit->CompareTag(engine::Tags::kPlayer)) {
      if (auto* states = hit->GetComponentInParent<PlayerStates>())
        states->TakeDamage(t.specialPlayerDamageFactor * attackDamage);
    } else if (hit->CompareTag(engine::Tags::kTrap)) {
      if (auto* health = hit->GetComponentInParent<TrapHealth>())
        health->TakeDamage(t.specialTrapDamageFactor * attackDamage);
    }
  }
  if (engine::GameObject* fx = CreateEffect(HitFX, transform().Position(), t.effectLifetime))
    fx->transform().SetLocalScale(fx->transform().LocalScale() * t.specialFXScale);
  // The damage has already been dealt at this point; the wait only holds back the next attack.
  co_await engine::Wait(t.specialCooldownFactor * timeBetweenAttacks);
  canAttack = true;
}

}  // namespace game
