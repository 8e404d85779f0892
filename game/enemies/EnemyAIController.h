#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/physics/Layers.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyTargetPriority.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/eDifficulty.h"

namespace engine {
class Animator;
class CanvasGroup;
class Collider;
class GameObject;
class Image;
class NavMeshAgent;
class NavMeshSurface;
class Canvas;
class Slider;
class Transform;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class EnemiesData;
class EnemyAnimationEvents;
class EnemyPropertySetter;
class EnemyResourcesManager;
class ITrainUnit;
struct EnemyAnimationSet;
struct EnemyTuning;

// The brain and body of one enemy. Every enemy is made from the generic enemy template; its
// creator (a room, the level's spawner, a summoner) sets its rank, variant, colour and
// difficulty, and when it first runs it builds its model and its values from the catalogue.
// From then on, each frame: it looks for the character, picks its target (the character or a
// trap), runs its behaviour's handler (moving toward the target on the navigation mesh,
// turning, starting attacks), jumps onto wagons it runs into and shows its markers. It takes
// damage, pushes, slows and damage over time, and at zero health it dies: it reports its death,
// counts the kill, drops its loot and is removed.
//
// The attacks, the hit reactions and the boss phases are in EnemyAIControllerAttacks.cpp.
class EnemyAIController : public engine::Component {
 public:
  using TargetPriority = EnemyTargetPriority;
  using OnEnemyDeathHandler = std::function<void(EnemyAIController&)>;

  // ---- identity, set by the creator before the enemy first runs
  EnemyType enemyType = EnemyType::Normal;
  EnemyBehavior behavior = EnemyBehavior::Normal;  // from the catalogue
  EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
  EnemyColorType enemyColorType = EnemyColorType::Type1;
  eDifficulty enemyDifficulty = eDifficulty::Easy;

  // ---- core values
  float maxHealth = 100.0f;
  float moveSpeed = 5.0f;
  float playerDetectedSpeedMultiplier = 1.0f;  // carried; not applied
  float wanderRadius = 10.0f;
  float detectionRadius = 10.0f;
  float attackRange = 2.0f;

  // ---- layers, set on the template
  engine::LayerMask playerLayer = engine::Layers::MaskOf(engine::Layers::kPlayer);
  engine::LayerMask trapLayer = engine::Layers::MaskOf(engine::Layers::kTrap);

  // ---- jumping onto wagons
  float jumpDuration = 0.6f;
  float jumpHeight = 2.0f;
  float jumpDistance = 0.2f;
  double _nextJumpCheckTime = 0.0;
  float _jumpCheckInterval = 0.5f;
  engine::LayerMask _PlatformLayer = engine::Layers::MaskOf(engine::Layers::kPlatform);

  // ---- attack values
  float attackDamage = 10.0f;
  float timeBetweenAttacks = 1.0f;

  // ---- behaviour values (from the catalogue)
  const engine::ObjectTemplate* projectileTemplate = nullptr;
  const engine::ObjectTemplate* throwableTemplate = nullptr;
  engine::Ref<engine::GameObject> projectileSpawnPoint;
  float projectileSpeed = 20.0f;
  bool projectileHoming = false;
  float projectileHomingDuration = 4.0f;
  float projectileHomingSpeed = 20.0f;
  float explosionRadius = 3.0f;
  float explosionDamage = 30.0f;
  const engine::ObjectTemplate* explosionFX = nullptr;
  const engine::ObjectTemplate* summonedEnemyTemplate = nullptr;
  int maxSummonCount = 3;
  float summonCooldown = 8.0f;
  const engine::ObjectTemplate* summonVFX = nullptr;
  float screamRadius = 10.0f;
  float trapDisableDuration = 3.0f;
  const engine::ObjectTemplate* screamFX = nullptr;
  float leapDistance = 5.0f;  // carried; the leaper fights as a melee enemy
  float leapCooldown = 5.0f;
  float leapHeight = 2.0f;
  float acidDuration = 5.0f;
  float acidDamagePerSecond = 5.0f;
  const engine::ObjectTemplate* acidPoolTemplate = nullptr;
  float armorMultiplier = 2.0f;
  float knockbackForce = 5.0f;  // carried; not used

  // ---- boss phases
  bool hasPhases = true;
  int phaseCount = 3;
  std::vector<float> phaseHealthThresholds{0.7f, 0.3f};
  std::vector<const engine::ObjectTemplate*> phaseTransitionFX;  // by phase; entries may be none
  // How an enemy of behaviour Boss fights (Melee, Shooting or Summoner), set on the template.
  EnemyBehavior bossStyle = EnemyBehavior::Melee;

  // ---- effect templates, set on the template
  const engine::ObjectTemplate* DeathFX = nullptr;
  const engine::ObjectTemplate* HitFX = nullptr;
  const engine::ObjectTemplate* slowFX = nullptr;

  // ---- slow and jump state
  engine::SequenceHandle slowEffectSequence;
  bool isSlowEffectActive = false;
  bool _IsJumping = false;
  bool _IsStopped = false;  // holding still

  // ---- markers and bar, set on the template
  engine::Ref<engine::Canvas> _canvas;  // the markers' canvas
  engine::Ref<engine::Image> _detectedImage;
  engine::Ref<engine::Image> _targetedImage;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Image> healthSliderSubstract;  // under the bar, catching up
  engine::Ref<engine::Image> healthSliderBackground;
  engine::Ref<engine::GameObject> healthBarRoot;  // kept facing the camera
  glm::vec4 eliteHealthColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  glm::vec4 bossHealthColor{1.0f, 0.0f, 0.0f, 1.0f};

  // ---- animation
  bool hasDeathAnimation = false;
  bool hasIdleAnimation = false;
  bool hasAttackAnimation = false;
  bool hasHitAnimation = false;
  bool hasSpecialAnimation = false;
  float minAnimationSpeed = 0.3f;
  engine::Ref<EnemyAnimationEvents> animationEvents;
  const EnemyAnimationSet* animationSet = nullptr;
  engine::Ref<engine::Animator> animator;

  // Animator parameter identifiers.
  static const int SpeedHash;
  static const int AttackHash;
  static const int HitHash;
  static const int DeathHash;
  static const int SpecialHash;
  static const int PhaseHash;

  // ---- marker state
  bool isTargeted = false;
  bool isDetected = false;
  engine::Tween targetedAnimation;
  engine::Ref<engine::CanvasGroup> targetedCanvasGroup;
  engine::Ref<engine::CanvasGroup> detectedCanvasGroup;
  bool isUIInitialized = false;
  engine::TweenSequence detectionUISequence;

  // ---- push
  glm::vec3 pushForce{0.0f};
  bool isPushed = false;

  const engine::ObjectTemplate* FloatingText = nullptr;  // from the character's health
  bool isEnemyTargeted = false;
  bool _isInitialized = false;

  // ---- references
  engine::Ref<engine::GameObject> trainTransform;  // the scene object tagged "Train"
  engine::Ref<engine::GameObject> targetTrap;
  const EnemiesData* data = nullptr;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> player;
  glm::vec3 startPosition{0.0f};
  engine::Ref<EnemyResourcesManager> enemyResourcesManager;
  engine::Ref<EnemyPropertySetter> propertySetter;
  // Set on the template: the model container (the root's first child), the placeholder mesh,
  // the root collider and the tuning (the game's defaults when none).
  engine::Ref<engine::GameObject> modelContainer;
  engine::Ref<engine::Component> placeholderRenderer;  // a mesh renderer
  engine::Ref<engine::Collider> rootCollider;
  const EnemyTuning* tuning = nullptr;

  // ---- live values
  float currentHealth = 0.0f;
  float originalMaxHealth = 0.0f;
  float originalAttackDamage = 0.0f;
  bool isPlayerDetected = false;
  bool canAttack = true;
  glm::vec3 randomDestination{0.0f};
  float baseSpeed = 0.0f;
  int currentBossPhase = 0;
  bool isChangingPhase = false;
  bool isLeaping = false;
  bool canSummon = true;
  bool canScream = true;
  bool canLeap = true;
  int currentSummonCount = 0;
  bool gamePaused = false;
  bool isDetectionAlertActivated = false;
  bool isDead = false;
  bool isExploding = false;
  bool isSummoning = false;
  bool hasAttackedTrain = false;
  engine::Ref<engine::GameObject> enemyObject;  // the created model
  TargetPriority currentTarget = TargetPriority::Train;
  bool isApplyingPassiveDamage = false;
  engine::SequenceHandle passiveDamageSequence;

  // ---- events
  engine::Event<EnemyAIController&> OnEnemyDeath;
  static inline engine::StaticEvent<EnemyAIController&> OnEnemyDeathGlobal;

  float trapCheckRadius = 2.0f;
  engine::Ref<engine::GameObject> mainSummonVFX;
  std::vector<engine::Ref<engine::GameObject>> activeSummonVFXList;
  engine::Ref<engine::GameObject> currentPassiveDamageEffect;

  // ---- called by others
  void TakeDamage(float damage, bool isCritical);
  // pushForce += the unit direction × force; `t` is not used.
  void Push(const glm::vec3& direction, float force, float t);
  // Ignored while a slow runs.
  void ApplySlowEffect(float duration, float slowMultiplier);
  // Ignored while one runs.
  void ApplyPassiveDamage(float duration, float interval, float amount);
  void TargetEnemy(bool targeted);
  // The attack animation's hit moment: the melee damage lands.
  void OnAttackAnimationHit();
  void OnGamePause();
  void OnGameResume();
  bool IsMaxLife() const { return currentHealth >= maxHealth; }
  bool isSpecialEnemy() const { return enemyType == EnemyType::Elite || enemyType == EnemyType::Boss; }
  void Die();
  // Holds the enemy where it stands for `duration` seconds of game time: it still turns and
  // attacks what is in reach, but neither walks nor jumps. A longer stun replaces a shorter one.
  void Stun(float duration);
  bool IsStunned() const;
  // Brings the enemy back into the fight at `position`, a point of the navigation mesh: it
  // leaves the wagon it rode and takes the new place as its post. False when its agent finds no
  // surface there.
  bool Relocate(const glm::vec3& position);

  // The enemy's tuning (the game's defaults without one).
  const EnemyTuning& Tuning() const;
  // Where the enemy goes and aims: the target trap for a Trap target when it exists, otherwise
  // the character (the enemy's own position without a character).
  glm::vec3 TargetPosition() const;
  ITrainUnit* AssignedTrainUnit() const;
  // The wandering destination (Normal enemies).
  const glm::vec3& Destination() const { return randomDestination; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Initialisation.
  void Initialize();
  void BuildFromCatalogue();
  void SetUpAnimations();
  void SetUpHealthBar();
  void SetUpMarkers();

  // Per frame.
  void UpdateAnimationSpeed(float dt);
  void ApplyPush(float dt);
  void SelectTarget();
  void RunBehavior();
  int FindTraps(float radius) const;  // into the shared query buffer; returns the count
  engine::GameObject* NearestTrap(int count) const;
  float DistanceToTarget() const;

  // Movement.
  void ChooseWanderDestination();
  void Wander();
  void MoveTowards(const glm::vec3& point);
  // Where to steer for `goal`: the next corner of the way round what blocks the straight line,
  // or the goal itself.
  glm::vec3 Waypoint(engine::NavMeshAgent& a, const glm::vec3& goal);
  bool TryJump();
  engine::Sequence Jump(glm::vec3 target);
  engine::Sequence EndStun(float duration);
  void Stop();
  void Resume();
  void HoldStill();  // marks the enemy holding without touching the agent
  void Turn(float dt);
  void FaceTargetFully();
  void SetBool(const char* name, bool value);
  void SetTrigger(int id);
  void AssignTrainUnit(ITrainUnit* unit);
  void LeaveTrainUnit();

  // Markers and bar.
  void ShowDetection(bool show);
  void UpdateHealthBar();
  void FaceCamera();
  void ShowFloatingText(float damage, bool isCritical);

  // Damage over time and slows.
  engine::Sequence SlowEffect(float duration, float slowMultiplier);
  engine::Sequence PassiveDamage(float duration, float interval, float amount);
  void EndSlow();
  void EndPassiveDamage();
  void FinishDeath();
  void RemoveSummonEffects();
  // What the interrupted sequences leave undone when a pause stops them all.
  void SettleInterruptedSequences();

  // ---- attacks (EnemyAIControllerAttacks.cpp)
  void HandleRunning(bool run);
  void HandleShooting();
  void HandleThrowing();
  void HandleExploding();
  void HandleSummoner();
  void HandleLeaper();
  void HandleScreamer();
  void HandleBrute();
  void HandleAcidSpitter();
  void HandleBoss();
  void HandlePhaseOne(EnemyBehavior style);
  void HandlePhaseThree(EnemyBehavior style);
  void CheckBossPhase();
  void ReactToHit(float damage);
  void Explode();
  void StartScream();
  engine::Sequence MeleeAttack();
  engine::Sequence BruteAttack();
  engine::Sequence Shot();
  engine::Sequence Throw();
  engine::Sequence Summon();
  engine::Sequence Scream();
  engine::Sequence Spit();
  engine::Sequence PhaseChange(int phase);
  engine::Sequence Barrage();
  engine::Sequence SpecialAttack();
  void FireProjectile(const glm::vec3& direction, float damage);
  void SummonMinionsAround(int count);
  engine::GameObject* CreateMinion(const glm::vec3& position, bool tracked);
  engine::GameObject* CreateEffect(const engine::ObjectTemplate* tmpl, const glm::vec3& position, float lifetime);
  glm::vec3 SpawnPointPosition() const;
  bool FightsByPhase() const;

  // The shared buffer of this class's non-allocating physics queries.
  static std::vector<engine::Collider*>& QueryBuffer();

  glm::vec3 targetPosition_{0.0f};
  double destinationTime_ = 0.0;  // when the wandering destination was chosen
  bool destinationChosen_ = false;
  float templateXP_ = 0.0f;  // the loot's experience as the template gave it
  float slowRememberedSpeed_ = 0.0f;
  int pendingSummons_ = 0;          // summons started and not yet resolved
  bool phaseBonusPending_ = false;  // a phase change whose bonus is not yet applied
  bool jumpPending_ = false;
  glm::vec3 jumpLanding_{0.0f};
  engine::Tween detectedAnimation_;
  engine::TweenSequence targetedSequence_;
  engine::Ref<engine::GameObject> slowEffect_;
  engine::Ref<engine::GameObject> bomb_;
  engine::Subscription bombExplodeSubscription_;
  std::vector<engine::Subscription> bombSubscriptions_;
  std::vector<engine::Subscription> minionSubscriptions_;
  engine::Subscription pausedSubscription_;
  engine::Subscription resumedSubscription_;
  ITrainUnit* assignedUnit_ = nullptr;
  engine::Ref<engine::Component> assignedUnitComponent_;
  bool assignedUnitIsComponent_ = false;
  engine::SequenceHandle jumpSequence_;
  double stunnedUntil_ = 0.0;
  engine::SequenceHandle stunSequence_;
  // The way being followed, in the frame of the surface it was found on (a wagon deck moves).
  std::vector<glm::vec3> path_;
  std::size_t pathCorner_ = 0;
  glm::vec3 pathGoal_{0.0f};
  double pathTime_ = 0.0;
  bool hasPath_ = false;
  engine::Ref<engine::NavMeshSurface> pathSurface_;
  engine::SequenceHandle phaseSequence_;
  engine::SequenceHandle summonSequence_;
};

}  // namespace game
