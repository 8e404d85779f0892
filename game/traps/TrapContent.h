#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "game/level/ModelPart.h"
#include "game/enemies/EnemyTargetPriority.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapStatChanges.h"
#include "game/traps/TrapType.h"
#include "game/traps/eExplosiveProps.h"

namespace engine {
class Material;
struct ObjectTemplate;
}  // namespace engine
namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

class TemplateRegistry;

// A template named in the content, resolved once every template is registered.
struct TemplateReference {
  std::string name;  // empty: none
  std::string file;  // where it was named, for the report of an unknown name
  std::string path;
  const engine::ObjectTemplate* tmpl = nullptr;
};

// A short burst or a stream of particles.
struct TrapParticleSettings {
  int burst = 0;        // particles at once when it plays
  float rate = 0.0f;    // particles per second while it plays
  float duration = 0.5f;
  bool looping = false;
  bool playOnAwake = true;
  float lifetimeMin = 0.3f, lifetimeMax = 0.3f;
  float speedMin = 2.0f, speedMax = 2.0f;
  float sizeMin = 0.2f, sizeMax = 0.2f;
  glm::vec4 colorA{1.0f}, colorB{1.0f};
  std::string shape = "Sphere";  // Sphere, Hemisphere, Cone, Point
  float radius = 0.2f;
  float angle = 25.0f;
  float gravity = 0.0f;
};

// A line drawn between two points the effect's creator sets (the electric arc).
struct TrapBeamSettings {
  float width = 0.1f;
  glm::vec4 color{1.0f};
  mutable std::shared_ptr<engine::Material> material;  // shared by every copy, made when first built
};

// A trail behind a flying object.
struct TrapTrailSettings {
  float time = 0.2f;
  float width = 0.1f;
  glm::vec4 color{1.0f};
  mutable std::shared_ptr<engine::Material> material;  // shared by every copy, made when first built
};

// A visual effect: particles, a beam and/or meshes, removed after `lifetime` seconds (0: by
// whoever made it). With `warningBeam` it is an explosive's flickering warning sphere.
struct TrapEffectSettings {
  std::string name;
  float lifetime = 0.0f;
  std::optional<TrapParticleSettings> particles;
  std::optional<TrapBeamSettings> beam;
  std::vector<ModelPart> parts;
  bool warningBeam = false;
};

// A blast template for the explosive props and grenades.
struct TrapDamageAreaSettings {
  std::string name;
  engine::LayerMask playerLayers = 0;
  engine::LayerMask enemyLayers = 0;
  float lifetime = 0.5f;
  float criticalChance = 1.0f;
};

// What a trap fires: the shared projectile, a grenade (a bomb-type explosive) or a projectile
// that flies and hits on its own (TrapProjectile).
struct TrapProjectileSettings {
  enum class Kind { Projectile, Grenade, TrapProjectile };
  std::string name;
  Kind kind = Kind::Projectile;
  float radius = 0.15f;
  float lifetime = 3.0f;
  float mass = 1.0f;
  std::vector<ModelPart> parts;
  std::optional<TrapTrailSettings> trail;
  // Grenade.
  float fuse = 1.5f;
  int pushForce = 0;
  int explosionSize = 5;
  TemplateReference damageArea;
  TemplateReference explosionFX;
  // TrapProjectile.
  float damage = 10.0f;
  float speed = 15.0f;
  bool canHitMultipleTargets = false;
  float areaOfEffectRadius = 0.0f;
  float knockbackForce = 0.0f;
  bool applyBurnEffect = false;
  float burnDuration = 3.0f;
  float burnDamagePerSecond = 5.0f;
  TemplateReference onHitVFX;
  TemplateReference trailVFX;
  std::string flySound, impactSound, explosionSound;
};

// An explosive prop of the level: mine or barrel (bombs are projectiles).
struct ExplosivePropSettings {
  std::string name;
  eExplosiveProps kind = eExplosiveProps::Mine;
  float damage = 50.0f;
  int pushForce = 10;
  int explosionSize = 8;
  float respawnDelay = 30.0f;
  bool instantExplosion = false;
  float delayBeforeExplosion = 1.0f;
  TemplateReference redBeam;
  TemplateReference damageArea;
  TemplateReference explosionFX;
  EnemyTargetPriority targetedObject = EnemyTargetPriority::Random;
  float triggerRadius = 1.0f;
  // A solid body (barrels); none for a mine the character walks onto.
  std::optional<glm::vec3> bodySize;
  glm::vec3 bodyCenter{0.0f};
  bool navigationObstacle = false;
  std::vector<ModelPart> parts;
};

// The bar above every trap.
struct TrapHealthBarSettings {
  float height = 2.4f;
  glm::vec2 size{1.4f, 0.16f};
  glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 0.85f};
  glm::vec4 progressColor{0.3f, 0.7f, 1.0f, 1.0f};
  glm::vec4 firstLevelColor{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 secondLevelColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  float visibleTime = 3.0f;
  float fadeTime = 0.5f;
  glm::vec3 rotation{50.0f, 0.0f, 0.0f};
};

// One trap type: its template (look, values, effects) and how many of it the scene holds.
struct TrapTemplateSettings {
  TrapType trapType = TrapType::Turret;
  std::string templateName;
  int count = 0;
  TrapTypeTables tables;
  // The template's own values (before the setup table).
  TrapStatChanges values;
  std::optional<float> fieldOfViewAngle;
  std::optional<float> rotationSpeed;
  std::optional<bool> smoothRotation;
  std::optional<float> aimThreshold;
  std::optional<float> defaultAnimationLength;
  engine::LayerMask targetLayers = engine::Layers::MaskOf(engine::Layers::kEnemy);

  TemplateReference projectile;
  TemplateReference activationVFX, onHitVFX, disabledVFX, idleVFX, electricChainVFX, damageFX;
  std::string activationSound, attackSound, disabledSound, hitSound;

  float maxHealth = 100.0f;
  float reactivationTime = 5.0f;

  glm::vec3 mountOffset{0.0f, 3.0f, 0.0f};
  glm::vec3 mountRotation{0.0f};

  std::vector<ModelPart> body;
  // The turning top, with the point projectiles leave from (in the top's space).
  bool hasTop = false;
  glm::vec3 topPosition{0.0f};
  std::vector<ModelPart> topParts;
  glm::vec3 spawnPoint{0.0f, 0.0f, 1.0f};
  // A solid box around the trap (what enemies and their shots find); contact traps use their
  // trigger sphere of `areaOfEffectRadius` instead.
  glm::vec3 colliderCenter{0.0f, 0.5f, 0.0f};
  glm::vec3 colliderSize{1.0f};
  std::optional<TrapParticleSettings> flame;
};

// Where a level holds its explosive props: along its track, `distance` from its start and
// `side` to the right of it (negative: to the left).
struct PropPlacement {
  std::string prop;
  float distance = 0.0f;
  float side = 0.0f;
};
struct LevelPropSettings {
  std::string levelName;
  std::string path;  // of its "level" field, for reports
  std::vector<PropPlacement> props;
};

// The traps' content (content/traps.json): the combat tuning, every trap type with its
// template and count, what traps fire, their effects, the explosive props and where each level
// holds them. It belongs to the scene's asset set and lives for the whole process; the templates
// built from it point into it, so it never moves.
class TrapContent {
 public:
  static constexpr const char* kFile = "traps.json";

  TrapController::Tuning combat;
  TrapHealthBarSettings healthBar;
  std::vector<TrapTemplateSettings> traps;
  std::vector<TrapProjectileSettings> projectiles;
  std::vector<TrapEffectSettings> effects;
  std::vector<TrapDamageAreaSettings> damageAreas;
  std::vector<ExplosivePropSettings> props;
  std::vector<LevelPropSettings> levelProps;

  TrapContent() = default;
  TrapContent(const TrapContent&) = delete;
  TrapContent& operator=(const TrapContent&) = delete;

  // Reads content/traps.json; every problem goes to `diagnostics` with its field. Returns
  // whether the file was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);
  void Load(const engine::content::Field& root);
  // Registers every template by name and resolves the templates the content names (reporting
  // unknown ones and names another template already has).
  bool RegisterTemplates(TemplateRegistry& registry, engine::content::ContentDiagnostics& diagnostics);
  // Load, then RegisterTemplates.
  bool Install(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
               TemplateRegistry& registry);

  // Reports level props for a level that none of `levelNames` names.
  void CheckLevelNames(const std::vector<std::string>& levelNames, engine::content::ContentDiagnostics& diagnostics) const;

  const TrapTemplateSettings* FindTrap(TrapType type) const;
  const ExplosivePropSettings* FindProp(const std::string& name) const;
  // The registered template of a trap type or prop (after RegisterTemplates); none otherwise.
  const engine::ObjectTemplate* TrapTemplate(TrapType type) const;
  const engine::ObjectTemplate* PropTemplate(const std::string& name) const;

 private:
  std::vector<TemplateReference*> References();
  std::vector<std::pair<std::string, const engine::ObjectTemplate*>> registered_;
  std::string file_ = std::string("content/") + kFile;
};

}  // namespace game
