#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyMaterialLibrary.h"
#include "game/enemies/EnemyTuning.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/level/ModelPart.h"
#include "game/rooms/eDifficulty.h"

namespace engine {
class GameObject;
struct ObjectTemplate;
}  // namespace engine

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

class EnemiesData;
class TemplateRegistry;

// The object templates of the enemies, read from content/enemy_templates.json and registered by
// the names the catalogue uses: the generic enemy and its minion, a model per variant (a body of
// primitive meshes, the parts dressed with the enemy's colour marked as skin, its launch points,
// its animator), the projectiles, acid shots and pools, bombs and blasts, and the effects. It
// also holds the enemies' materials, animator controllers and tuning.
//
// The descriptions are kept for the templates' lifetime: the templates build from them.
class EnemyTemplateContent {
 public:
  static constexpr const char* kFile = "content/enemy_templates.json";
  static constexpr const char* kEnemyTemplate = "Enemy";

  struct Effect {
    std::string name;
    std::vector<ModelPart> parts;
    std::vector<engine::ParticleSystem::Burst> bursts;
    std::optional<engine::ParticleRange> lifetimeRange, speedRange, sizeRange;
    std::optional<engine::ParticleColor> color;
    bool hasParticles = false;
    float duration = 1.0f;
    bool looping = false;
    float rate = 0.0f;
    engine::ParticleSystem::Shape shape = engine::ParticleSystem::Shape::Sphere;
    float shapeRadius = 0.5f;
    float shapeAngle = 25.0f;
    float gravity = 0.0f;
    int maxParticles = 200;
    bool worldSpace = true;
    bool hasTrail = false;
    float trailTime = 0.4f;
    float trailWidth = 0.3f;
    glm::vec4 trailColor{1.0f};
    float lifetime = 0.0f;  // removes itself after this long; 0: its creator removes it
  };
  struct SpawnPoint {
    std::string name;
    glm::vec3 position{0.0f};
  };
  struct Appearance {
    bool useDamageEmissionEffect = true;
    glm::vec4 damageEmissionColor{1.0f};
    float damageEffectDuration = 0.3f;
    float emissionIntensity = 0.8f;
    bool useDeformationEffect = true;
    float squashStrength = 0.25f;
    float stretchStrength = 0.25f;
    float deformationDuration = 0.2f;
    float bounceBackStrength = 0.12f;
    engine::Ease squashEase = engine::Ease::OutQuint;
    bool useDeathEffect = true;
    glm::vec4 deathColor{0.5f, 0.5f, 0.5f, 1.0f};
    float deathEffectDuration = 1.5f;
    bool fadeOutOnDeath = true;
    float fadeOutDuration = 1.0f;
    engine::Ease deathColorEase = engine::Ease::InOutQuad;
  };
  struct Model {
    std::string name;
    std::vector<ModelPart> skin;     // dressed with the enemy's material and colour
    std::vector<ModelPart> details;  // keep their own colours
    std::vector<SpawnPoint> spawnPoints;
    std::string controller = "Enemy";
    Appearance appearance;
  };
  struct Projectile {
    std::string name;
    float radius = 0.15f;
    float lifetime = 5.0f;
    std::vector<ModelPart> parts;
    const engine::ObjectTemplate* impactParticle = nullptr;
    const engine::ObjectTemplate* bloodParticle = nullptr;
    const engine::ObjectTemplate* metalParticle = nullptr;
    const engine::ObjectTemplate* fireTrail = nullptr;
    const engine::ObjectTemplate* explosionParticle = nullptr;
  };
  struct AcidShot {
    std::string name;
    float radius = 0.15f;
    float lifetime = 10.0f;
    float mass = 0.2f;
    std::vector<ModelPart> parts;
    const engine::ObjectTemplate* impactVFX = nullptr;
  };
  struct AcidPool {
    std::string name;
    float radius = 2.0f;
    float growDuration = 0.5f;
    float fadeTime = 1.0f;
    std::vector<ModelPart> parts;
  };
  struct DamageArea {
    std::string name;
    engine::LayerMask playerLayers = 0;
    engine::LayerMask enemyLayers = 0;
    float lifetime = 0.5f;
    float criticalChance = 1.0f;
  };
  struct Bomb {
    std::string name;
    float radius = 0.25f;
    float mass = 1.0f;
    bool instantExplosion = false;
    float delayBeforeExplosion = 1.0f;
    int pushForce = 0;
    // The blast's scale (its radius is half of it); an exploding enemy sets its own instead.
    int explosionSize = 4;
    std::vector<ModelPart> parts;
    const engine::ObjectTemplate* damageArea = nullptr;
    const engine::ObjectTemplate* explosionFX = nullptr;
  };
  struct HealthBar {
    float height = 2.4f;
    glm::vec2 size{1.2f, 0.14f};
    glm::vec4 fillColor{0.36f, 0.84f, 0.36f, 1.0f};
    glm::vec4 catchUpColor{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 0.8f};
    glm::vec4 eliteHealthColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    glm::vec4 bossHealthColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::string detectedSprite;
    std::string targetedSprite;
    glm::vec4 detectedColor{1.0f, 0.3f, 0.2f, 1.0f};
    glm::vec4 targetedColor{1.0f, 0.85f, 0.2f, 1.0f};
    float markerSize = 0.35f;
  };
  struct Enemy {
    std::string name = kEnemyTemplate;
    float maxHealth = 100.0f;
    float colliderRadius = 0.45f;
    float colliderHeight = 1.8f;
    glm::vec3 colliderCenter{0.0f, 0.9f, 0.0f};
    bool colliderIsTrigger = false;  // a solid body: thrown bombs and acid shots bounce off it
    float agentRadius = 0.45f;
    float agentHeight = 1.8f;
    float agentBaseOffset = 0.0f;
    float agentAngularSpeed = 540.0f;
    float jumpDuration = 0.6f;
    float jumpHeight = 2.0f;
    float jumpDistance = 0.2f;
    float jumpCheckInterval = 0.5f;
    float trapCheckRadius = 2.0f;
    float minAnimationSpeed = 0.3f;
    EnemyBehavior bossStyle = EnemyBehavior::Melee;
    bool hasPhases = true;
    int phaseCount = 3;
    std::vector<float> phaseHealthThresholds{0.7f, 0.3f};
    std::vector<const engine::ObjectTemplate*> phaseTransitionFX;
    const engine::ObjectTemplate* deathFX = nullptr;
    const engine::ObjectTemplate* hitFX = nullptr;
    const engine::ObjectTemplate* slowFX = nullptr;
    bool hasDeathAnimation = true;
    bool hasIdleAnimation = true;
    bool hasAttackAnimation = true;
    bool hasHitAnimation = true;
    bool hasSpecialAnimation = true;
    engine::LayerMask playerLayer = engine::Layers::MaskOf(engine::Layers::kPlayer);
    engine::LayerMask trapLayer = engine::Layers::MaskOf(engine::Layers::kTrap);
    engine::LayerMask platformLayer = engine::Layers::MaskOf(engine::Layers::kPlatform);
    HealthBar healthBar;
    float XPToGive = 1.0f;
    std::vector<EnemyResourcesManager::ResourceStock> ResourcesToGive;
    const engine::ObjectTemplate* cargoTrailFX = nullptr;  // flies from the dead enemy to the character
    glm::vec4 placeholderColor{0.6f, 0.6f, 0.6f, 1.0f};
  };
  struct Minion {
    std::string name;
    EnemyVariant enemyVariant = EnemyVariant::Zombie_Melee;
    EnemyColorType enemyColorType = EnemyColorType::Type1;
    eDifficulty enemyDifficulty = eDifficulty::Easy;
  };

  EnemyMaterialLibrary materials;
  engine::AnimationLibrary animations;
  EnemyTuning tuning;
  std::vector<Effect> effects;
  std::vector<DamageArea> damageAreas;
  std::vector<Bomb> bombs;
  std::vector<AcidPool> acidPools;
  std::vector<AcidShot> acidShots;
  std::vector<Projectile> projectiles;
  std::vector<Model> models;
  Enemy enemy;
  std::vector<Minion> minions;
  // Set by whoever owns the loot's looks: dresses the enemy's loot and its panel above the health
  // bar (the bar's world-space canvas); nothing when unset.
  std::function<void(engine::GameObject& healthBar, EnemyResourcesManager& loot)> dressLoot;

  // Reads the file's root object and registers every template it describes in `registry`
  // (replacing the placeholders of those names). Templates named by others must be described
  // earlier in the file's order of sections: effects, damage areas, bombs, acid pools, acid shots,
  // projectiles, models, the enemy, minions. Every problem is reported with its field.
  void Load(const engine::content::Field& root, TemplateRegistry& registry);

  // Cross-checks against the catalogue: its materials exist, every model, projectile, bomb, pool,
  // minion and effect it names is described here (not a placeholder), and every launch point an
  // entry names is a point of its variant's model.
  void Check(const EnemiesData& catalogue, const TemplateRegistry& registry,
             engine::content::ContentDiagnostics& diagnostics) const;

  // Template builders, also for tests that describe their own.
  void BuildEffect(const Effect& effect, engine::GameObject& root) const;
  void BuildModel(const Model& model, engine::GameObject& root) const;
  void BuildProjectile(const Projectile& projectile, engine::GameObject& root) const;
  void BuildAcidShot(const AcidShot& shot, engine::GameObject& root) const;
  void BuildAcidPool(const AcidPool& pool, engine::GameObject& root) const;
  void BuildDamageArea(const DamageArea& area, engine::GameObject& root) const;
  void BuildBomb(const Bomb& bomb, engine::GameObject& root) const;
  void BuildEnemy(engine::GameObject& root) const;
  void BuildMinion(const Minion& minion, engine::GameObject& root) const;
};

}  // namespace game
