/*
 * Runs one enemy from creation to death. Initialize dresses it from the catalogue and then sets
 * _isInitialized, which Update waits for. On each active frame Update looks for the character,
 * applies a running push, picks a target, clears the agent's velocity and calls the behaviour's
 * handler, which can steer through MoveTowards. TakeDamage lowers currentHealth and ends in Die,
 * which leaves the wagon, announces the death and removes the object. Slows, passive damage and
 * jumps run as sequences; a pause stops them, and SettleInterruptedSequences leaves their state
 * finished.
 */
#include "game/enemies/EnemyAIController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/FloatingText.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/TransformDeepChildExtension.h"
#include "game/core/UITools.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAnimationEvents.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyTuning.h"
#include "game/level/LevelSystem.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/Weapon.h"
#include "game/services/HapticManager.h"
#include "game/services/RunTally.h"
#include "game/services/SoundManager.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"

namespace game {

namespace math = engine::math;

// The hashes are made once and shared by all enemies, so setting a parameter needs no new hash
// each time. The names have to match the parameters of the animator controller.
const int EnemyAIController::SpeedHash = engine::Animator::StringToHash("Speed");
const int EnemyAIController::AttackHash = engine::Animator::StringToHash("Attack");
const int EnemyAIController::HitHash = engine::Animator::StringToHash("Hit");
const int EnemyAIController::DeathHash = engine::Animator::StringToHash("Death");
const int EnemyAIController::SpecialHash = engine::Animator::StringToHash("Special");
const int EnemyAIController::PhaseHash = engine::Animator::StringToHash("Phase");

namespace {

// The size of QueryBuffer, and so the largest number of colliders one query can hand back.
constexpr std::size_t kQueryCapacity = 256;
constexpr std::int64_t kCameraLookUpFrames = 30;

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// From (0, 0, 0) to (3, 5, 4) this is 5, not the 7.07 of the full distance.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return math::Magnitude(Flat(b - a)); }

// The group itself is the tween's target, so Kill, Pause and Play called with the group reach this
// fade. Callers kill the old fade first, or two tweens would write the same alpha.
engine::Tween FadeGroup(engine::TweenSystem& tweens, engine::CanvasGroup& group, float alpha, float duration) {
  engine::CanvasGroup* g = &group;
  return tweens.Float(
      group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

}  // namespace

// One buffer serves all enemies, so its content holds only until the next query by one of them.
// Hits have to be read straight after the query.
std::vector<engine::Collider*>& EnemyAIController::QueryBuffer() {
  static std::vector<engine::Collider*> buffer(kQueryCapacity, nullptr);
  return buffer;
}

const EnemyTuning& EnemyAIController::Tuning() const { return tuning ? *tuning : EnemyTuning::Defaults(); }

// Gives null once the wagon's component is gone. Code that needs the wagon asks here instead of
// reading assignedUnit_, which could then point at a destroyed object.
ITrainUnit* EnemyAIController::AssignedTrainUnit() const {
  // A unit that is a component lives as long as its component.
  if (!assignedUnit_ || (assignedUnitIsComponent_ && !assignedUnitComponent_)) return nullptr;
  return assignedUnit_;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void EnemyAIController::Awake() {
  // Remembers the experience as the template has it; BuildFromCatalogue later divides by it to
  // find the factor the creator applied.
  if (auto* loot = gameObject().GetComponent<EnemyResourcesManager>()) templateXP_ = loot->XPToGive;
}

// The events reach the enemy only while it is enabled. A pause that began earlier sends nothing
// here, so Initialize asks GameManager::isGamePause itself.
void EnemyAIController::OnEnable() {
  pausedSubscription_ = GameManager::OnLevelPaused.Subscribe([this] { OnGamePause(); });
  resumedSubscription_ = GameManager::OnLevelResume.Subscribe([this] { OnGameResume(); });
}

void EnemyAIController::OnDisable() {
  if (isTargeted) TargetEnemy(false);
  detectionUISequence.Kill();
  if (isUIInitialized && enemyResourcesManager) enemyResourcesManager->HideUI();
  pausedSubscription_.Reset();
  resumedSubscription_.Reset();
}

// The marker tweens write to groups and transforms that are about to go, so they are killed here.
// LeaveTrainUnit frees the place on the wagon for an enemy that is removed without dying; after
// Die there is no unit left and it does nothing.
void EnemyAIController::OnDestroy() {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  if (detectedCanvasGroup) tweens.Kill(*detectedCanvasGroup);
  if (targetedCanvasGroup) tweens.Kill(*targetedCanvasGroup);
  if (_targetedImage) tweens.Kill(_targetedImage->transform());
  if (_detectedImage) tweens.Kill(_detectedImage->transform());
  if (enemyVariant == EnemyVariant::Zombie_Summoner) RemoveSummonEffects();
  if (currentPassiveDamageEffect) scene().Destroy(*currentPassiveDamageEffect);
  LeaveTrainUnit();
}

void EnemyAIController::Start() { Initialize(); }

// The order matters. The catalogue changes maxHealth, moveSpeed and attackDamage, so the original
// values, currentHealth, baseSpeed and the bar are taken from them afterwards. startPosition has
// to be known before ChooseWanderDestination, which picks points around it.
void EnemyAIController::Initialize() {
  // 1. What the enemy works with.
  if (!PlayerStates::IsInstanceNull()) {
    PlayerStates* states = PlayerStates::Instance();
    FloatingText = states->FloatingText;
    player = &states->gameObject();
  }
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  enemyResourcesManager = gameObject().GetComponent<EnemyResourcesManager>();
  trainTransform = scene().FindWithTag("Train");

  // 2. Model and values from the catalogue.
  BuildFromCatalogue();

  // 3. Starting values.
  originalMaxHealth = maxHealth;
  originalAttackDamage = attackDamage;
  currentHealth = maxHealth;
  startPosition = transform().Position();
  baseSpeed = moveSpeed;
  if (agent) agent->speed = moveSpeed;

  // 4. Health bar, 5. first destination and loot display, 6. markers.
  SetUpHealthBar();
  ChooseWanderDestination();
  if (enemyResourcesManager) enemyResourcesManager->UpdateResourcesUI();
  SetUpMarkers();

  // 7.
  if (GameManager::isGamePause) OnGamePause();
  // Set last, so Update does nothing on a half-built enemy.
  _isInitialized = true;
}

// Without a catalogue the enemy keeps its template values and its placeholder. Without an entry
// for the variant it keeps its values but still goes through the later steps. The steps build on
// each other: the model supplies the setter, the animator and the spawn point, and the scaled
// behaviour decides the body adjustments at the end.
void EnemyAIController::BuildFromCatalogue() {
  data = DataManager::GetEnemiesData();
  if (!data) return;
  engine::GameObject* container = modelContainer.Get();
  // The first child serves when no container is set; with neither, no model is created.
  if (!container && transform().ChildCount() > 0) container = &transform().GetChild(0)->gameObject();

  // 2.1 The model.
  const engine::ObjectTemplate* model = data->GetModelTemplate(enemyVariant);
  if (model && *model && container) {
    engine::GameObject& created = scene().Instantiate(*model, &container->transform());
    created.transform().SetAsFirstSibling();
    created.transform().SetLocalPositionAndRotation(glm::vec3(0.0f), math::kIdentity);
    enemyObject = &created;
  }

  // 2.2 The colour.
  if (enemyObject) {
    if (const EnemyDefinition* definition = data->GetEnemyDefinition(enemyVariant, enemyColorType)) {
      EnemyPropertySetter* setter = enemyObject->GetComponent<EnemyPropertySetter>();
      if (!setter) setter = &enemyObject->AddComponent<EnemyPropertySetter>();
      propertySetter = setter;
      // The values are not scaled yet, so behavior may still be the template's here. The second
      // call further down passes on the catalogue's.
      setter->SetEnemiesProperties(enemyType, behavior, enemyVariant, enemyColorType);
      setter->SetData(*definition);
      animator = setter->GetAnimator();
    }
    // Covers a variant without a colour definition and a setter that has no animator to give.
    if (!animator) animator = enemyObject->GetComponentInChildren<engine::Animator>();
    if (!animationEvents) animationEvents = enemyObject->GetComponentInChildren<EnemyAnimationEvents>();
  }

  // 2.3 The values.
  const EnemyData* entry = data->GetEnemyData(enemyVariant);
  if (entry) {
    // The enemy's own values go in, Apply joins them with the entry and scales them, and the
    // result is copied back field by field. A value added to EnemyProperties that the enemy holds
    // itself needs a line in both lists, or its scaled result is lost.
    EnemyValues own;
    own.maxHealth = maxHealth;
    EnemyProperties& p = own.properties;
    p.behavior = behavior;
    p.moveSpeed = moveSpeed;
    p.playerDetectedSpeedMultiplier = playerDetectedSpeedMultiplier;
    p.wanderRadius = wanderRadius;
    p.detectionRadius = detectionRadius;
    p.attackRange = attackRange;
    p.attackDamage = attackDamage;
    p.timeBetweenAttacks = timeBetweenAttacks;
    p.projectileTemplate = projectileTemplate;
    p.throwableTemplate = throwableTemplate;
    p.projectileSpeed = projectileSpeed;
    p.projectileHoming = projectileHoming;
    p.projectileHomingDuration = projectileHomingDuration;
    p.projectileHomingSpeed = projectileHomingSpeed;
    p.explosionRadius = explosionRadius;
    p.explosionDamage = explosionDamage;
    p.explosionFX = explosionFX;
    p.summonedEnemyTemplate = summonedEnemyTemplate;
    p.maxSummonCount = maxSummonCount;
    p.summonCooldown = summonCooldown;
    p.summonVFX = summonVFX;
    p.screamRadius = screamRadius;
    p.trapDisableDuration = trapDisableDuration;
    p.screamFX = screamFX;
    p.leapDistance = leapDistance;
    p.leapCooldown = leapCooldown;
    p.leapHeight = leapHeight;
    p.acidDuration = acidDuration;
    p.acidDamagePerSecond = acidDamagePerSecond;
    p.acidPoolTemplate = acidPoolTemplate;
    p.armorMultiplier = armorMultiplier;
    p.knockbackForce = knockbackForce;

    const EnemyValues v = data->scaling.Apply(own, entry->enemyProperties, enemyType, enemyVariant, enemyDifficulty);
    const EnemyProperties& q = v.properties;
    maxHealth = v.maxHealth;
    behavior = q.behavior;
    moveSpeed = q.moveSpeed;
    playerDetectedSpeedMultiplier = q.playerDetectedSpeedMultiplier;
    wanderRadius = q.wanderRadius;
    detectionRadius = q.detectionRadius;
    attackRange = q.attackRange;
    attackDamage = q.attackDamage;
    timeBetweenAttacks = q.timeBetweenAttacks;
    projectileTemplate = q.projectileTemplate;
    throwableTemplate = q.throwableTemplate;
    projectileSpeed = q.projectileSpeed;
    projectileHoming = q.projectileHoming;
    projectileHomingDuration = q.projectileHomingDuration;
    projectileHomingSpeed = q.projectileHomingSpeed;
    explosionRadius = q.explosionRadius;
    explosionDamage = q.explosionDamage;
    explosionFX = q.explosionFX;
    summonedEnemyTemplate = q.summonedEnemyTemplate;
    maxSummonCount = q.maxSummonCount;
    summonCooldown = q.summonCooldown;
    summonVFX = q.summonVFX;
    screamRadius = q.screamRadius;
    trapDisableDuration = q.trapDisableDuration;
    screamFX = q.screamFX;
    leapDistance = q.leapDistance;
    leapCooldown = q.leapCooldown;
    leapHeight = q.leapHeight;
    acidDuration = q.acidDuration;
    acidDamagePerSecond = q.acidDamagePerSecond;
    acidPoolTemplate = q.acidPoolTemplate;
    armorMultiplier = q.armorMultiplier;
    knockbackForce = q.knockbackForce;
    if (propertySetter) propertySetter->SetEnemiesProperties(enemyType, behavior, enemyVariant, enemyColorType);

    // The spawn point the catalogue names is a part of the model; without one the enemy keeps
    // its own, and without that it launches from itself.
    if (!q.projectileSpawnPoint.empty() && enemyObject) {
      if (engine::Transform* point =
              TransformDeepChildExtension::FindDeepChildBreadth(enemyObject->transform(), q.projectileSpawnPoint)) {
        projectileSpawnPoint = &point->gameObject();
      }
    }
    if (!projectileSpawnPoint && IsDistantCombatBehavior(behavior)) projectileSpawnPoint = &gameObject();
    if (behavior == EnemyBehavior::Boss && !projectileSpawnPoint) projectileSpawnPoint = &gameObject();

    // Multiplies what the container already has, so it may run only once per enemy: a container at
    // 1.2 with a modelScale of 1.5 ends at 1.8.
    if (container) container->transform().SetLocalScale(container->transform().LocalScale() * v.modelScale);
    // The body that is hit and the bar above it grow with the model (elites and bosses).
    if (v.modelScale != 1.0f) {
      // With a modelScale of 1.5, radius 0.5, height 2 and a centre at height 1 become 0.75, 3 and
      // 1.5, so the capsule's foot stays at 0. Other collider shapes are left as they are.
      if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(rootCollider.Get())) {
        capsule->SetRadius(capsule->Radius() * v.modelScale);
        capsule->SetHeight(capsule->Height() * v.modelScale);
        capsule->SetCenter(capsule->Center() * v.modelScale);
      }
      if (healthBarRoot)
        healthBarRoot->transform().SetLocalPosition(healthBarRoot->transform().LocalPosition() * v.modelScale);
    }

    // The entry's loot replaces the template's, keeping whatever factor the creator applied to
    // the experience meanwhile.
    if (entry->loot && enemyResourcesManager) {
      EnemyResourcesManager& loot = *enemyResourcesManager;
      // If the template gives 10 and the creator raised it to 20, the factor is 2 and an entry
      // worth 15 gives 30. A template value of 0 would mean a division by zero, so the factor is
      // then 1.
      const float factor = templateXP_ > 0.0f ? loot.XPToGive / templateXP_ : 1.0f;
      loot.XPToGive = entry->loot->XPToGive * factor;
      loot.ResourcesToGive.clear();
      for (const EnemyLoot::Stock& s : entry->loot->ResourcesToGive) loot.ResourcesToGive.push_back({s.type, s.amount});
    }
  }

  // 2.4 Animations, 2.5 the placeholder off.
  animationSet = data->GetEnemyAnimations(enemyVariant);
  SetUpAnimations();
  if (placeholderRenderer) placeholderRenderer->SetEnabled(false);

  // 2.6 Trail of the colour.
  if (const EnemyTypeProperties* colour = data->GetColorTypeProperties(enemyColorType)) {
    // The trail is created as a child of the enemy, so it moves with it.
    if (colour->hasTrail && colour->LighteningTrailFX && *colour->LighteningTrailFX)
      scene().Instantiate(*colour->LighteningTrailFX, transform().Position(), transform().Rotation(), &transform());
  }

  // Body adjustments.
  if (behavior == EnemyBehavior::Brute) {
    // The factors multiply a size that may already carry modelScale, so a brute of higher rank
    // gets both.
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(rootCollider.Get())) {
      capsule->SetRadius(capsule->Radius() * data->scaling.bruteCapsuleRadius);
      capsule->SetHeight(capsule->Height() * data->scaling.bruteCapsuleHeight);
    }
  }
  if (behavior == EnemyBehavior::Leaper && agent) {
    // These are absolute sizes that replace the agent's own. For a boss, SetUpHealthBar may set
    // the radius once more afterwards.
    agent->height = data->scaling.leaperAgentHeight;
    agent->radius = data->scaling.leaperAgentRadius;
  }
}

// Old overrides are cleared first, and a clip missing from the set is not overridden, so that
// state keeps the controller's own clip. The names in the table have to match the states of the
// controller.
void EnemyAIController::SetUpAnimations() {
  engine::Animator* a = animator.Get();
  if (!a || !a->HasController()) return;
  a->SetFloat(SpeedHash, 0.0f);
  a->ClearOverrides();
  if (!animationSet) return;
  const std::pair<const char*, const std::shared_ptr<const engine::AnimationClip>*> clips[] = {
      {"Idle", &animationSet->idleAnimation},     {"Walk", &animationSet->walkAnimation},
      {"Attack", &animationSet->attackAnimation}, {"Hit", &animationSet->hitAnimation},
      {"Death", &animationSet->deathAnimation},   {"Run", &animationSet->runAnimation}};
  for (const auto& [state, clip] : clips) {
    if (*clip) a->OverrideClip(state, *clip);
  }
}

// Belongs after the scaling, since the slider's range is the final maxHealth. It may run only
// once, because the boss's jump factors multiply the current values and a second run would apply
// them twice.
void EnemyAIController::SetUpHealthBar() {
  const EnemyTuning& t = Tuning();
  if (engine::Slider* bar = healthSlider.Get()) {
    bar->SetMaxValue(maxHealth);
    bar->SetValue(currentHealth);
  }
  if (healthSliderSubstract) healthSliderSubstract->SetFillAmount(1.0f);
  if (!healthSlider || !healthSliderBackground) return;
  if (enemyType == EnemyType::Boss) {
    healthSliderBackground->SetColor(bossHealthColor);
    if (agent) agent->radius = t.bossAgentRadius;
    jumpHeight *= t.bossJumpHeightMultiplier;
    jumpDistance *= t.bossJumpDistanceMultiplier;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(rootCollider.Get())) {
      const glm::vec3 s = box->Size();
      // Only width and depth take the boss's footprint; the height stays.
      box->SetSize({t.bossColliderFootprint, s.y, t.bossColliderFootprint});
    }
  } else if (enemyType == EnemyType::Elite) {
    healthSliderBackground->SetColor(eliteHealthColor);
  }
}

// isUIInitialized becomes true only with both a canvas and a detection image, and ShowDetection
// and TargetEnemy do nothing without it. The canvas is given a CanvasGroup if it has none, because
// the detection fade works on the group's alpha.
void EnemyAIController::SetUpMarkers() {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  if (_targetedImage) {
    targetedCanvasGroup = _targetedImage->gameObject().GetComponent<engine::CanvasGroup>();
    if (targetedCanvasGroup) targetedCanvasGroup->SetAlpha(0.0f);
  }
  if (_canvas && _detectedImage) {
    detectedCanvasGroup = _canvas->gameObject().GetComponent<engine::CanvasGroup>();
    if (!detectedCanvasGroup) detectedCanvasGroup = &_canvas->gameObject().AddComponent<engine::CanvasGroup>();
    detectedCanvasGroup->SetAlpha(0.0f);
    // The marker's own animation: it pops up when played forward and folds away backward.
    engine::Transform& marker = _detectedImage->transform();
    detectedAnimation_ =
        tweens.Scale(marker, 1.0f, Tuning().markerPopDuration).From(glm::vec3(0.0f)).SetEase(engine::Ease::OutBack);
    // The tween has to survive its own end, as ShowDetection plays it forward and backward again
    // and again. Paused at its start, it leaves the marker at scale 0 until the first detection.
    detectedAnimation_.SetAutoKill(false);
    detectedAnimation_.Pause();
    detectedAnimation_.Goto(0.0f);
    isUIInitialized = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Per frame

void EnemyAIController::Update() {
  // The order below matters: detection feeds the choice of target, the target gives
  // targetPosition_, and the handler, Turn and DistanceToTarget work with that position.
  if (!_isInitialized || gamePaused || isDead) return;
  const float dt = time().deltaTime;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene());

  // 8. Is the character near?
  isPlayerDetected = world.CheckSphere(transform().Position(), detectionRadius, playerLayer);
  // 9, 10.
  UpdateAnimationSpeed(dt);
  if (isPushed) ApplyPush(dt);
  // 11.
  if (enemyType == EnemyType::Boss && hasPhases && !isChangingPhase) CheckBossPhase();
  // 12 to 14.
  SelectTarget();
  targetPosition_ = TargetPosition();
  // 15. Steering is set afresh every frame: a handler that does not move the enemy holds it.
  if (agent) {
    // baseSpeed carries the slow and the phase bonus, so a change to either reaches the agent here
    // on the next frame. Whatever a handler sets on agent->speed lasts only until this line runs
    // again.
    agent->speed = baseSpeed;
    if (agent->isOnNavMesh()) agent->SetVelocity(glm::vec3(0.0f));
  }
  RunBehavior();
  // 16.
  if (isPlayerDetected && !isDetectionAlertActivated) {
    // ShowDetection sets isDetectionAlertActivated itself. For a behaviour without detection it
    // returns early, the flag stays false, and the call is made again next frame without effect.
    ShowDetection(true);
  } else if (!isPlayerDetected && isDetectionAlertActivated) {
    ShowDetection(false);
  }
}

void EnemyAIController::LateUpdate() { FaceCamera(); }

// Reads the velocity left from the last frame, so it has to run before Update clears it. The
// target is the share of full speed, at least minAnimationSpeed, times twice the speed: at speed 3
// a full run aims for 6, and standing with a minimum of 0.1 aims for 0.6. With a blend rate of 10,
// a frame of 0.02 s closes a fifth of the gap; the cap of 1 keeps a long frame from overshooting.
void EnemyAIController::UpdateAnimationSpeed(float dt) {
  engine::Animator* a = animator.Get();
  if (!a || !agent) return;
  const float speed = agent->speed;
  const float ratio = speed > 0.0f ? math::Magnitude(agent->velocity()) / speed : 0.0f;
  const float target = std::max(ratio, minAnimationSpeed) * (2.0f * speed);
  const float current = a->GetFloat(SpeedHash);
  a->SetFloat(SpeedHash, current + (target - current) * std::min(1.0f, Tuning().animationBlendRate * dt));
}

// Pushes add up as vectors, so two opposite ones of equal force cancel. The direction is
// normalised, so force alone sets the strength. The third argument is ignored: the decay in
// ApplyPush decides how long a push lasts.
void EnemyAIController::Push(const glm::vec3& direction, float force, float /*t*/) {
  pushForce += math::Normalized(direction) * force;
  isPushed = true;
}

// Moves the transform directly, because Update clears the agent's velocity. With a push of 10, a
// decay rate of 5 and a frame of 0.02 s, the enemy moves 0.2 units and the push falls to 9. Such a
// decay only approaches zero, so below pushStopSpeed the push is cut off.
void EnemyAIController::ApplyPush(float dt) {
  const EnemyTuning& t = Tuning();
  transform().SetPosition(transform().Position() + pushForce * dt);
  pushForce += (glm::vec3(0.0f) - pushForce) * std::min(1.0f, t.pushDecayRate * dt);
  if (math::Magnitude(pushForce) < t.pushStopSpeed) {
    pushForce = glm::vec3(0.0f);
    isPushed = false;
  }
}

// Leaves the hits in the shared QueryBuffer and returns their number. NearestTrap reads those same
// entries, so no other query may come between the two calls.
int EnemyAIController::FindTraps(float radius) const {
  std::vector<engine::Collider*>& buffer = QueryBuffer();
  return static_cast<int>(engine::PhysicsWorld::Of(scene()).OverlapSphereNonAlloc(
      transform().Position(), radius, std::span<engine::Collider*>(buffer.data(), buffer.size()), trapLayer));
}

// Squared distances give the same order without a square root; height counts here. A count of 0
// gives null, and on a tie the earlier hit stays.
engine::GameObject* EnemyAIController::NearestTrap(int count) const {
  const glm::vec3 position = transform().Position();
  const std::vector<engine::Collider*>& buffer = QueryBuffer();
  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    engine::Collider* c = buffer[static_cast<std::size_t>(i)];
    const float d = math::SqrMagnitude(c->transform().Position() - position);
    if (d < best) {
      best = d;
      nearest = &c->gameObject();
    }
  }
  return nearest;
}

void EnemyAIController::SelectTarget() {
  const EnemyTuning& t = Tuning();
  // Only the behaviours that may go after a trap look for one.
  const bool trapHunter = behavior == EnemyBehavior::Shooting || behavior == EnemyBehavior::ThrowingProjectile ||
                          behavior == EnemyBehavior::Exploding || behavior == EnemyBehavior::Screamer ||
                          behavior == EnemyBehavior::Brute;
  const int traps = trapHunter ? FindTraps(detectionRadius) : 0;
  const float playerDistance = isPlayerDetected && player
                                   ? FlatDistance(transform().Position(), player->transform().Position())
                                   : std::numeric_limits<float>::max();
  // CheckSphere answers as soon as the character's collider touches the sphere, while this test
  // measures to its position over the ground. At the rim the character can be detected and still
  // be out of reach.
  const bool playerInReach = isPlayerDetected && playerDistance <= detectionRadius;
  engine::Random& random = scene().random();

  switch (behavior) {
    case EnemyBehavior::Shooting:
    case EnemyBehavior::ThrowingProjectile:
      // A shooter that has chosen a trap keeps it while the trap exists, even when the character
      // comes near.
      if (currentTarget == TargetPriority::Trap && targetTrap) return;
      if (playerInReach) {
        currentTarget = TargetPriority::Player;
      } else if (traps > 0 && random.Value() < t.shooterTrapChance) {
        // The roll is repeated on each frame with a trap in range and the character out of reach,
        // so the chance is per frame: 0.01 leads to a trap after about 100 frames on average.
        targetTrap = NearestTrap(traps);
        currentTarget = TargetPriority::Trap;
      } else {
        currentTarget = TargetPriority::Player;
      }
      return;
    case EnemyBehavior::Melee:
      // No trap is looked up for this behaviour. With targetTrap empty, TargetPosition falls back
      // to the character.
      currentTarget = playerInReach ? TargetPriority::Player : TargetPriority::Trap;
      return;
    case EnemyBehavior::Exploding:
    case EnemyBehavior::Screamer:
      if (traps > 0) {
        targetTrap = NearestTrap(traps);
        currentTarget = TargetPriority::Trap;
      } else {
        currentTarget = TargetPriority::Player;
      }
      return;
    case EnemyBehavior::Brute:
      // Unlike a shooter, a brute rolls again each frame even after choosing a trap, so its target
      // can change from frame to frame.
      if (traps > 0 && random.Value() < t.bruteTrapChance) {
        targetTrap = NearestTrap(traps);
        currentTarget = TargetPriority::Trap;
      } else {
        currentTarget = TargetPriority::Player;
      }
      return;
    default:
      currentTarget = TargetPriority::Player;
      return;
  }
}

// A destroyed trap falls through to the character. With no character either, the enemy's own
// position is the answer, which makes DistanceToTarget 0.
glm::vec3 EnemyAIController::TargetPosition() const {
  if (currentTarget == TargetPriority::Trap && targetTrap) return targetTrap->transform().Position();
  if (player) return player->transform().Position();
  return transform().Position();
}

// Measured over the ground: the character stands on a wagon's deck, above an enemy beside the
// wagon or on the deck with it, and a reach measured through that height is never met.
float EnemyAIController::DistanceToTarget() const { return FlatDistance(transform().Position(), targetPosition_); }

void EnemyAIController::RunBehavior() {
  // Tested before the switch, so an enemy that fights by phase is driven by HandleBoss whatever
  // its behaviour says.
  if (FightsByPhase()) {
    HandleBoss();
    return;
  }
  switch (behavior) {
    case EnemyBehavior::Normal:
      Wander();
      break;
    case EnemyBehavior::Running:
      HandleRunning(true);
      break;
    case EnemyBehavior::Melee:
      HandleRunning(false);
      break;
    case EnemyBehavior::Shooting:
      HandleShooting();
      break;
    case EnemyBehavior::ThrowingProjectile:
      HandleThrowing();
      break;
    case EnemyBehavior::Exploding:
      HandleExploding();
      break;
    case EnemyBehavior::Summoner:
      HandleSummoner();
      break;
    case EnemyBehavior::Leaper:
      HandleLeaper();
      break;
    case EnemyBehavior::Screamer:
      HandleScreamer();
      break;
    case EnemyBehavior::Brute:
      HandleBrute();
      break;
    case EnemyBehavior::AcidSpitter:
      HandleAcidSpitter();
      break;
    case EnemyBehavior::Boss:
      HandleBoss();
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Wandering and movement

void EnemyAIController::ChooseWanderDestination() {
  engine::NavigationSystem& navigation = scene().AddSystem<engine::NavigationSystem>();
  const int areas = agent ? agent->areaMask : engine::NavMeshAreas::kAllAreas;
  // Points are drawn around startPosition, not the current place, so the enemy wanders about its
  // home. If no walkable ground is found, a second try uses half the radius, 5 after 10; if that
  // fails too, the destination is home itself.
  float radius = wanderRadius;
  engine::NavMeshHit hit;
  for (int attempt = 0; attempt < 2 && !hit; ++attempt) {
    const glm::vec3 point = startPosition + scene().random().InsideUnitSphere() * radius;
    hit = navigation.SamplePosition(point, radius, areas);
    radius *= 0.5f;
  }
  randomDestination = hit ? hit.position : startPosition;
  destinationTime_ = time().time;
  destinationChosen_ = true;
  MoveTowards(randomDestination);
}

void EnemyAIController::Wander() {
  if (agent && agent->isOnNavMesh()) agent->SetIsStopped(false);
  _IsStopped = false;
  const bool arrived = FlatDistance(transform().Position(), randomDestination) <= Tuning().wanderArriveDistance;
  // A destination the enemy cannot get to would otherwise hold it for ever.
  const bool stale = time().time - destinationTime_ >= Tuning().wanderRetargetTime;
  if (!destinationChosen_ || arrived || stale) {
    ChooseWanderDestination();
  } else {
    MoveTowards(randomDestination);
  }
}

// The velocity set here lasts until Update clears it, so a handler has to call this on each frame
// it wants movement. A stun, a jump that starts now or an agent off the walkable ground ends the
// call without steering.
void EnemyAIController::MoveTowards(const glm::vec3& point) {
  if (IsStunned()) return;
  if (TryJump()) return;
  engine::NavMeshAgent* a = agent.Get();
  if (!a || !a->isOnNavMesh()) return;
  // Both flags have to be set. HoldStill sets only _IsStopped, so an enemy held that way can move
  // at the next call, while Stop halts the agent as well.
  if (a->isStopped() && _IsStopped) return;
  const glm::vec3 offset = Flat(point - transform().Position());
  if (math::Magnitude(offset) <= Tuning().arrivalDistance) {
    a->SetVelocity(glm::vec3(0.0f));
    return;
  }
  const glm::vec3 heading = Flat(Waypoint(*a, point) - transform().Position());
  // Standing exactly on the next corner leaves no heading, so the straight line to the point is
  // used instead.
  a->SetVelocity(math::Normalized(math::Magnitude(heading) > 0.0f ? heading : offset) * a->speed);
}

glm::vec3 EnemyAIController::Waypoint(engine::NavMeshAgent& a, const glm::vec3& goal) {
  engine::NavMeshSurface* surface = a.Surface();
  if (!surface) return goal;
  const EnemyTuning& t = Tuning();
  const double now = time().time;
  // A straight line into an edge of the walkable ground pushes into it for ever: the way round
  // it is asked for now and then, and whenever the goal has moved on.
  if (!hasPath_ || pathSurface_.Get() != surface || now - pathTime_ >= t.pathRefreshInterval ||
      FlatDistance(goal, pathGoal_) > t.pathGoalTolerance) {
    // Set even if the search finds nothing, so a failed search also waits for the refresh interval
    // instead of running each frame.
    hasPath_ = true;
    pathTime_ = now;
    pathGoal_ = goal;
    pathSurface_ = surface;
    // Corner 0 is where the path begins, so the first one to walk to is 1.
    pathCorner_ = 1;
    if (surface->CalculatePath(a.Position(), goal, t.pathGoalReach, a.areaMask, path_)) {
      // Corners are kept in the surface's own space and turned back when read, so a path on a
      // moving surface moves along with it.
      for (glm::vec3& corner : path_) corner = surface->WorldToLocal(corner);
    } else {
      path_.clear();
    }
  }
  const glm::vec3 here = transform().Position();
  // Several corners close together can be passed in one frame. An empty path fails the first test
  // at once, since pathCorner_ is already 1, and the goal is returned.
  while (pathCorner_ < path_.size() &&
         FlatDistance(here, surface->LocalToWorld(path_[pathCorner_])) <= t.pathCornerReach) {
    ++pathCorner_;
  }
  // Past the last corner the enemy heads straight for the goal, even one it cannot walk to: so it
  // faces the wagon that carries the goal and may jump onto it.
  return pathCorner_ < path_.size() ? surface->LocalToWorld(path_[pathCorner_]) : goal;
}

void EnemyAIController::Stop() {
  if (agent && agent->isOnNavMesh()) agent->SetIsStopped(true);
  // Records that the enemy itself wants to stand, apart from the agent's flag, which a stun sets
  // too. EndStun reads it to decide whether to release the agent.
  _IsStopped = true;
}

void EnemyAIController::Resume() {
  // A stunned enemy's agent stays stopped until the stun is over.
  if (agent && agent->isOnNavMesh() && !IsStunned()) agent->SetIsStopped(false);
  _IsStopped = false;
}

// The stun that ends later wins. One of 2 s at time 10 lasts until 12; another 1 s at 10.5 would
// end at 11.5 and is ignored, while 3 s at 10.5 extends it to 13.5. The earlier EndStun is then
// stopped, or it would release the agent at 12.
void EnemyAIController::Stun(float duration) {
  if (isDead || !(duration > 0.0f)) return;
  const double until = time().time + duration;
  if (until <= stunnedUntil_) return;
  stunnedUntil_ = until;
  if (agent) agent->SetIsStopped(true);
  StopSequence(stunSequence_);
  stunSequence_ = StartSequence(EndStun(duration));
}

engine::Sequence EnemyAIController::EndStun(float duration) {
  co_await engine::Wait(duration);
  if (agent && !_IsStopped) agent->SetIsStopped(false);
}

bool EnemyAIController::IsStunned() const { return time().time < stunnedUntil_; }

// A jump under way is cancelled first, or its sequence would go on writing its own positions. The
// result is false for a dead enemy or when an enabled agent cannot be warped to the point;
// startPosition, the centre of wandering, changes only on success.
bool EnemyAIController::Relocate(const glm::vec3& position) {
  if (isDead) return false;
  if (_IsJumping) {
    StopSequence(jumpSequence_);
    jumpPending_ = false;
    _IsJumping = false;
  }
  LeaveTrainUnit();
  pushForce = glm::vec3(0.0f);
  isPushed = false;
  transform().SetPosition(position);
  if (engine::NavMeshAgent* a = agent.Get()) {
    // Jump switches the agent off, and a cancelled jump no longer switches it on again. During a
    // pause it stays off until OnGameResume.
    if (!gamePaused && !a->enabled()) a->SetEnabled(true);
    if (!a->Warp(position) && a->enabled()) return false;
  }
  startPosition = position;
  // The path and the destination belong to the old place and are worked out again at the next
  // move.
  hasPath_ = false;
  destinationChosen_ = false;
  return true;
}

void EnemyAIController::HoldStill() {
  if (agent && agent->isOnNavMesh()) agent->SetVelocity(glm::vec3(0.0f));
  _IsStopped = true;
}

void EnemyAIController::Turn(float dt) {
  // Only the direction over the ground counts, so the enemy stays upright when its target stands
  // higher. With no such direction there is nothing to look along and the rotation stays.
  const glm::vec3 direction = Flat(targetPosition_ - transform().Position());
  if (math::Magnitude(direction) <= 0.0f) return;
  const glm::quat look = math::LookRotation(direction, math::kUp);
  transform().SetRotation(math::Slerp(transform().Rotation(), look, Tuning().turnRate * dt));
}

// Unlike Turn, this turns at once and keeps the difference in height, so the enemy also tilts up
// or down towards its target.
void EnemyAIController::FaceTargetFully() {
  const glm::vec3 direction = targetPosition_ - transform().Position();
  if (math::Magnitude(direction) <= 0.0f) return;
  transform().SetRotation(math::LookRotation(direction, math::kUp));
}

void EnemyAIController::SetBool(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void EnemyAIController::SetTrigger(int id) {
  if (animator) animator->SetTrigger(id);
}

// The interface pointer cannot tell whether its object still exists, so a reference to the
// component is kept beside it. The cast gives null for a null unit and for a unit that is not a
// component.
void EnemyAIController::AssignTrainUnit(ITrainUnit* unit) {
  assignedUnit_ = unit;
  auto* component = dynamic_cast<engine::Component*>(unit);
  assignedUnitIsComponent_ = component != nullptr;
  assignedUnitComponent_ = component;
}

// Asks through AssignedTrainUnit, so a destroyed wagon is not called. The unit is cleared
// afterwards, and a second call finds nothing to remove.
void EnemyAIController::LeaveTrainUnit() {
  if (ITrainUnit* unit = AssignedTrainUnit()) unit->RemoveCargo(transform());
  AssignTrainUnit(nullptr);
}

// Returns true only when a jump starts, and MoveTowards then leaves off steering. The next check
// time is set before the ray is cast, so a miss also waits out _jumpCheckInterval.
bool EnemyAIController::TryJump() {
  if (_IsJumping) return false;
  const double now = time().time;
  if (now < _nextJumpCheckTime) return false;
  _nextJumpCheckTime = now + _jumpCheckInterval;

  const EnemyTuning& t = Tuning();
  const glm::vec3 origin = transform().Position() + math::kUp * t.jumpRayHeight;
  const auto hit =
      engine::PhysicsWorld::Of(scene()).Raycast(origin, transform().Forward(), t.jumpRayLength, _PlatformLayer);
  if (!hit || !hit->transform) return false;
  if (TrainController::IsInstanceNull()) return false;
  const TrainUnitHandler& handler = TrainController::Instance()->TrainUnitHandler();
  // The wagon of the hit part: the part itself or the nearest of its parents in the chain.
  ITrainUnit* unit = nullptr;
  for (engine::Transform* part = hit->transform; part && !unit; part = part->Parent())
    unit = handler.GetSpecificUnit(*part);
  // The ray can also hit the wagon the enemy already rides, which is no reason to jump.
  if (!unit || unit->HasSpecificEnemy(transform())) return false;
  // A wagon with no room changes nothing: the enemy stays counted where it rides.
  if (!unit->HasSpace()) return false;
  LeaveTrainUnit();
  // Assigned before the sequence is started, because Jump reads the unit to tie its landing point
  // to the wagon.
  AssignTrainUnit(unit);
  unit->AddCargo(transform());
  jumpSequence_ = StartSequence(Jump(hit->point + math::kUp * t.jumpTargetLift));
  RunTally::Count("wagonBoardings");
  return true;
}

// The landing point is kept in the wagon's space and turned back into world space on each frame,
// so the jump ends on a wagon that moves meanwhile. The agent is off during the flight, since the
// sequence writes the position itself.
engine::Sequence EnemyAIController::Jump(glm::vec3 target) {
  _IsJumping = true;
  jumpPending_ = true;
  if (agent) agent->SetEnabled(false);
  const glm::vec3 start = transform().Position();
  ITrainUnit* unit = AssignedTrainUnit();
  engine::Ref<engine::GameObject> platform = unit ? &unit->Transform().gameObject() : nullptr;
  const glm::vec3 localTarget = platform ? platform->transform().InverseTransformPoint(target) : target;
  const EnemyTuning& tune = Tuning();

  auto landingNow = [&]() {
    const glm::vec3 lift = math::kUp * tune.jumpTargetLift + transform().Forward() * jumpDistance;
    if (platform) return platform->transform().TransformPoint(localTarget) + lift;
    return target + lift;
  };
  // The landing height is the character's, asked for anew each time. The height of the landing
  // point counts only when there is no character.
  auto playerHeight = [&]() {
    if (!LevelSystem::IsInstanceNull()) {
      if (engine::GameObject* p = LevelSystem::Instance()->Player()) return p->transform().Position().y;
    }
    return player ? player->transform().Position().y : landingNow().y;
  };

  float elapsed = 0.0f;
  while (elapsed < jumpDuration) {
    const glm::vec3 landing = landingNow();
    // Remembered on each frame, so a pause in mid-flight can set the enemy down here.
    jumpLanding_ = glm::vec3(landing.x, playerHeight(), landing.z);
    const float t = math::Clamp01(elapsed / jumpDuration);
    glm::vec3 p = math::Lerp(start, landing, t);
    // A straight climb plus an arc that is 0 at both ends and highest halfway: from height 0 to 2
    // with a jumpHeight of 3, the middle lies at 1 + 3 = 4.
    p.y = math::Lerp(start.y, playerHeight(), t) + std::sin(math::kPi * t) * jumpHeight;
    transform().SetPosition(p);
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
  }
  const glm::vec3 landing = landingNow();
  // The loop ends without drawing t = 1, so the exact landing is set here.
  transform().SetPosition({landing.x, playerHeight(), landing.z});
  jumpPending_ = false;
  if (agent && !gamePaused) agent->SetEnabled(true);
  _IsJumping = false;
}

// ---------------------------------------------------------------------------------------------
// Markers and bar

void EnemyAIController::ShowDetection(bool show) {
  if (!IsDetectableBehavior(behavior) || !isUIInitialized || show == isDetected) return;
  isDetected = show;
  isDetectionAlertActivated = show;
  detectionUISequence.Kill();
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::CanvasGroup* group = detectedCanvasGroup.Get();
  if (!group) return;
  tweens.Kill(*group);
  const float fade = Tuning().markerFadeDuration;
  detectionUISequence = tweens.Sequence(*this);
  if (show) {
    // On showing, the pop waits until the fade is done; on hiding, the fold and the fade start
    // together.
    detectionUISequence.Append(FadeGroup(tweens, *group, 1.0f, fade));
    detectionUISequence.AppendCallback([this] {
      if (detectedAnimation_) detectedAnimation_.PlayForward();
    });
  } else {
    if (detectedAnimation_) detectedAnimation_.PlayBackwards();
    detectionUISequence.Append(FadeGroup(tweens, *group, 0.0f, fade));
  }
}

// The running fade, scaling and sequence are killed before new ones start. Otherwise a quick
// change of target would leave two animations pulling the same values in opposite directions.
void EnemyAIController::TargetEnemy(bool targeted) {
  if (!isUIInitialized || !targetedCanvasGroup) return;
  isTargeted = targeted;
  isEnemyTargeted = targeted;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::CanvasGroup& group = *targetedCanvasGroup;
  tweens.Kill(group);
  targetedSequence_.Kill();
  const EnemyTuning& t = Tuning();
  engine::Transform* marker = _targetedImage ? &_targetedImage->transform() : nullptr;
  if (marker) tweens.Kill(*marker);
  if (targeted) {
    if (marker) tweens.Scale(*marker, 1.0f, t.markerFadeDuration).From(glm::vec3(t.targetedMarkerStartScale));
    FadeGroup(tweens, group, 1.0f, t.markerFadeDuration);
  } else {
    // Scaling and fade run side by side. The callback then puts the scale back to 1 while the
    // marker is invisible.
    targetedSequence_ = tweens.Sequence(*this);
    if (marker) targetedSequence_.Append(tweens.Scale(*marker, t.targetedMarkerStartScale, t.markerFadeDuration));
    targetedSequence_.Join(FadeGroup(tweens, group, 0.0f, t.markerFadeDuration));
    targetedSequence_.AppendCallback([marker] {
      if (marker) marker->SetLocalScale(glm::vec3(1.0f));
    });
  }
}

// The slider takes the new health at once and the image beneath follows more slowly, so the lost
// part stays visible for a moment. 30 of 120 health gives a fill of 0.25; health below 0 gives 0,
// and so does a maxHealth of 0, which could not be divided by.
void EnemyAIController::UpdateHealthBar() {
  if (healthSlider) healthSlider->SetValue(currentHealth);
  if (engine::Image* under = healthSliderSubstract.Get()) {
    engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
    tweens.Kill(*under);
    const float fill = maxHealth > 0.0f ? std::max(0.0f, currentHealth / maxHealth) : 0.0f;
    tweens
        .Float(
            *under, [under] { return under->FillAmount(); }, [under](float f) { under->SetFillAmount(f); }, fill,
            Tuning().healthBarCatchUpDuration)
        .SetEase(engine::Ease::InOutCubic);
  }
}

void EnemyAIController::FaceCamera() {
  engine::GameObject* bar = healthBarRoot.Get();
  if (!bar) return;
  // The camera is looked up for all enemies at once, and without one only now and then: the
  // search walks every component of the scene.
  static engine::Ref<engine::Camera> camera;
  static std::int64_t nextLookUp = 0;
  const std::int64_t frame = time().frameCount;
  // The last test catches a frame counter that has started again, since these statics outlive a
  // scene. With nextLookUp at 5000 and the frame at 10, 10 is below 4970 and the search runs now
  // instead of 4990 frames later.
  if (!camera && (frame >= nextLookUp || frame < nextLookUp - kCameraLookUpFrames)) {
    nextLookUp = frame + kCameraLookUpFrames;
    camera = scene().FindObjectOfType<engine::Camera>();
  }
  bar->transform().SetRotation(camera ? camera->transform().Rotation() : math::kIdentity);
}

void EnemyAIController::ShowFloatingText(float damage, bool isCritical) {
  if (!FloatingText || !*FloatingText) return;
  const EnemyTuning& t = Tuning();
  // The spread is drawn from cosmeticRandom, not from the generator that rolls targets and passive
  // criticals, so showing a text takes no number from those rolls.
  const glm::vec3 position =
      transform().Position() + scene().cosmeticRandom().InsideUnitSphere() * t.floatingTextSpread;
  engine::GameObject& text = scene().Instantiate(*FloatingText, position, math::kIdentity);
  // The game:: is needed because the member FloatingText hides the type of that name here.
  if (auto* floating = text.GetComponent<game::FloatingText>()) {
    const glm::vec4 color = isCritical ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f);
    floating->SetUp("- " + UITools::ConvertDecimalValue(damage), color,
                    isCritical ? t.floatingTextCriticalScale : t.floatingTextScale);
  }
}

// ---------------------------------------------------------------------------------------------
// Damage intake

void EnemyAIController::TakeDamage(float damage, bool isCritical) {
  // The negated test refuses NaN along with 0 and negative damage.
  if (!(damage > 0.0f) || isDead) return;
  const EnemyTuning& t = Tuning();
  // The critical factor comes before the armour: 20 damage with a multiplier of 2 and an armour of
  // 4 costs a brute 10 health. Other behaviours ignore the armour.
  float d = isCritical ? damage * t.criticalDamageMultiplier : damage;
  if (behavior == EnemyBehavior::Brute && armorMultiplier > 0.0f) d /= armorMultiplier;
  currentHealth -= d;

  ShowFloatingText(d, isCritical);
  if (animator && hasHitAnimation) SetTrigger(HitHash);
  if (propertySetter) {
    propertySetter->ActivateDamageEffect(glm::vec4(1.0f), t.hitFlashDuration, t.hitFlashIntensity);
    propertySetter->ActivateDeformationEffect(std::nullopt, std::nullopt, t.hitSquashDuration);
  }
  CreateEffect(HitFX, transform().Position() + math::kUp * t.hitFXLift, t.effectLifetime);
  UpdateHealthBar();

  if (currentHealth <= 0.0f) {
    Die();
  } else {
    ReactToHit(d);
  }
}

// Slows neither stack nor renew: while one is active, another is ignored whatever its strength or
// length.
void EnemyAIController::ApplySlowEffect(float duration, float slowMultiplier) {
  if (isSlowEffectActive || isDead) return;
  slowEffectSequence.Stop();
  slowEffectSequence = StartSequence(SlowEffect(duration, slowMultiplier));
}

// The speed from before the slow is stored and put back, not divided out, so a baseSpeed of 4 with
// a multiplier of 0.5 goes to 2 and back to 4, and even a multiplier of 0 can be undone.
engine::Sequence EnemyAIController::SlowEffect(float duration, float slowMultiplier) {
  isSlowEffectActive = true;
  slowRememberedSpeed_ = baseSpeed;
  baseSpeed *= slowMultiplier;
  if (slowFX && *slowFX) {
    engine::GameObject& fx = scene().Instantiate(*slowFX, transform().Position(), transform().Rotation(), &transform());
    fx.transform().SetLocalScale(fx.transform().LocalScale() * Tuning().slowFXScale);
    slowEffect_ = &fx;
  }
  co_await engine::Wait(duration);
  EndSlow();
}

// Called at the end of the sequence and by a pause. Without the test of the flag, a pause with no
// slow active would write an old remembered speed over baseSpeed.
void EnemyAIController::EndSlow() {
  if (!isSlowEffectActive) return;
  baseSpeed = slowRememberedSpeed_;
  isSlowEffectActive = false;
  if (slowEffect_) scene().Destroy(*slowEffect_);
  slowEffect_.Reset();
}

void EnemyAIController::ApplyPassiveDamage(float duration, float interval, float amount) {
  if (isApplyingPassiveDamage || isDead) return;
  passiveDamageSequence.Stop();
  if (currentPassiveDamageEffect) scene().Destroy(*currentPassiveDamageEffect);
  currentPassiveDamageEffect.Reset();
  passiveDamageSequence = StartSequence(PassiveDamage(duration, interval, amount));
}

// The first tick comes at once and the last before the time is up: 3 s with an interval of 1 s
// hurts at 0, 1 and 2. Each tick goes through TakeDamage, so it can be critical, and a brute's
// armour counts. A tick that kills sets isDead, which ends the loop.
engine::Sequence EnemyAIController::PassiveDamage(float duration, float interval, float amount) {
  isApplyingPassiveDamage = true;
  const Weapon* weapon = DataManager::GetWeapon(WeaponsManager::_equipedWeapon);
  const engine::ObjectTemplate* fx = weapon ? weapon->weaponData.passiveDamageFX : nullptr;
  if (fx && *fx) {
    engine::GameObject& effect = scene().Instantiate(*fx, transform().Position(), transform().Rotation(), &transform());
    effect.transform().SetLocalScale(effect.transform().LocalScale() * Tuning().passiveDamageFXScale);
    std::vector<engine::ParticleSystem*> systems;
    effect.GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (engine::ParticleSystem* p : systems) p->Play(false);
    currentPassiveDamageEffect = &effect;
  }
  float elapsed = 0.0f;
  // A tick of no time at all would never end.
  const float step = std::max(interval, time().kStep);
  while (elapsed < duration && !isDead) {
    TakeDamage(amount, scene().random().Range(0.0f, 100.0f) < Tuning().passiveCriticalChance);
    co_await engine::Wait(step);
    elapsed += step;
  }
  EndPassiveDamage();
}

void EnemyAIController::EndPassiveDamage() {
  isApplyingPassiveDamage = false;
  if (currentPassiveDamageEffect) scene().Destroy(*currentPassiveDamageEffect);
  currentPassiveDamageEffect.Reset();
}

// ---------------------------------------------------------------------------------------------
// Death

void EnemyAIController::Die() {
  if (isDead) return;
  // Set before the death is announced, so a listener or a further hit that leads back here returns
  // at once and nothing is counted twice.
  isDead = true;
  LeaveTrainUnit();
  if (enemyVariant == EnemyVariant::Zombie_Summoner) RemoveSummonEffects();
  if (agent) agent->SetEnabled(false);
  if (rootCollider) rootCollider->SetEnabled(false);

  // Raised while the enemy still has its fields and components, before FinishDeath hands out the
  // loot and destroys the object.
  OnEnemyDeath.Raise(*this);
  OnEnemyDeathGlobal.Raise(*this);
  RunTally::Count("enemiesKilled");
  if (data) data->IncrementKillsByType(enemyVariant, enemyColorType);

  if (animator && hasDeathAnimation) {
    if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Explosion);
    HapticManager::Haptic(engine::HapticKind::HeavyImpact);
    SetTrigger(DeathHash);
    if (propertySetter && propertySetter->ActivateDeathEffect() && enemyObject) {
      // The model outlives the enemy for as long as its death colouring and fade take.
      engine::GameObject& model = *enemyObject;
      // Detached with its place in the world kept; as a child it would be destroyed together with
      // the enemy in FinishDeath.
      model.transform().SetParent(nullptr, true);
      scene().Destroy(model, propertySetter->DeathEffectLength());
    }
  }
  FinishDeath();
}

void EnemyAIController::FinishDeath() {
  if (DeathFX && *DeathFX) {
    const glm::vec3 p = transform().Position();
    // The effect is placed at height 0 whatever height the enemy died at, such as on a wagon's
    // deck.
    engine::GameObject& fx = scene().Instantiate(*DeathFX, {p.x, 0.0f, p.z}, math::kIdentity);
    fx.transform().SetLocalScale(transform().LocalScale());
  }
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Explosion);
  if (enemyResourcesManager) enemyResourcesManager->Death();
  scene().Destroy(gameObject());
}

// Die and OnDestroy both call this for a summoner. The references are emptied, so the second call
// has nothing left to destroy.
void EnemyAIController::RemoveSummonEffects() {
  if (mainSummonVFX) scene().Destroy(*mainSummonVFX);
  mainSummonVFX.Reset();
  for (engine::Ref<engine::GameObject>& fx : activeSummonVFXList) {
    if (fx) scene().Destroy(*fx);
  }
  activeSummonVFXList.clear();
}

// ---------------------------------------------------------------------------------------------
// Pause

void EnemyAIController::OnGamePause() {
  gamePaused = true;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // The marker fades are only paused, and OnGameResume plays them on from where they stood.
  if (detectedCanvasGroup) tweens.Pause(*detectedCanvasGroup);
  if (targetedCanvasGroup) tweens.Pause(*targetedCanvasGroup);
  if (agent) agent->SetEnabled(false);
  if (animator) animator->SetSpeed(0.0f);
  canAttack = false;
  // The sequences are stopped before they are settled, or one still running could go on from the
  // settled state and finish a second time.
  StopAllSequences();
  SettleInterruptedSequences();
}

// EndSlow has to come before the phase bonus, because it writes the remembered speed back. A
// baseSpeed of 4 slowed to 2 returns to 4, and a phase factor of 1.5 then makes it 6; the other
// way round the bonus would be overwritten.
void EnemyAIController::SettleInterruptedSequences() {
  // What each stopped sequence would have done at its end, so that nothing stays half done.
  EndSlow();
  EndPassiveDamage();
  if (jumpPending_) {
    jumpPending_ = false;
    // Sets the enemy down at the last landing point worked out, so it does not hang in the air
    // during the pause.
    transform().SetPosition(jumpLanding_);
    _IsJumping = false;
  }
  // A phase change cut short still gives its bonus, and clearing the flag keeps a later pause from
  // giving it again.
  if (phaseBonusPending_) {
    phaseBonusPending_ = false;
    const EnemyTuning& t = Tuning();
    attackDamage *= t.phaseDamageMultiplier;
    moveSpeed *= t.phaseSpeedMultiplier;
    baseSpeed *= t.phaseSpeedMultiplier;
  }
  isChangingPhase = false;
  // Pending summons are already in the count but will not arrive now, so they are taken off: a
  // count of 5 with 2 pending becomes 3.
  currentSummonCount = std::max(0, currentSummonCount - pendingSummons_);
  pendingSummons_ = 0;
  for (engine::Ref<engine::GameObject>& fx : activeSummonVFXList) {
    if (fx) scene().Destroy(*fx);
  }
  activeSummonVFXList.clear();
  isSummoning = false;
  // With their sequences stopped, nothing else would allow summoning and screaming again after the
  // pause.
  canSummon = true;
  canScream = true;
}

void EnemyAIController::OnGameResume() {
  gamePaused = false;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  if (detectedCanvasGroup) tweens.Play(*detectedCanvasGroup);
  if (targetedCanvasGroup) tweens.Play(*targetedCanvasGroup);
  // Die switched the agent off for good, so a dead enemy's stays off.
  if (agent && !isDead) agent->SetEnabled(true);
  if (animator) animator->SetSpeed(1.0f);
  canAttack = true;
  // An enemy not yet initialised has no startPosition to wander around, so it is left to
  // Initialize.
  if (_isInitialized && !isDead) ChooseWanderDestination();
}

}  // namespace game
