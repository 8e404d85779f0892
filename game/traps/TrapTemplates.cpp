/*
 * Assembles traps, their projectiles, explosive props and damage areas out of content settings,
 * each on a root object supplied by the caller. The builders add the components and child objects,
 * copy the settings into them and connect the parts by pointer; they run no game logic. In
 * BuildTrap the controller comes before the collider and the health component, because both use
 * it. Templates, stat tables and combat tuning are referenced in the content, not copied, so the
 * content must outlive what is built here.
 */
#include "game/traps/TrapTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/render/ParentConstraint.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/Projectile.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/TrapContent.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapEffectTemplates.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapParticles.h"
#include "game/traps/TrapProjectile.h"
#include "game/traps/TrapUnitAssigner.h"

namespace game {

namespace {

// World units per canvas unit of the trap's bar.
constexpr float kUnitsPerCanvasUnit = 0.01f;
// The bar's inner parts sit this many canvas units inside its frame.
constexpr float kBarInset = 3.0f;

// The child is created in the parent's own scene, and the position is relative to the parent.
engine::GameObject& Child(engine::GameObject& parent, const char* name, const glm::vec3& localPosition = glm::vec3(0.0f)) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

// The anchors span the whole parent and the offsets pull each side in by `inset`, so the part
// follows the parent's size. An inset of 3 in a parent of 100 by 12 gives 94 by 6.
engine::RectTransform& UiChild(engine::GameObject& parent, const char* name, float inset) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  engine::RectTransform& rect = engine::RectTransform::Of(child);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetOffsetMin({inset, inset});
  rect.SetOffsetMax({-inset, -inset});
  return rect;
}

// A filled image shows only a horizontal share of itself, set by its fill amount; this is what
// lets the bar and the progress display grow and shrink.
engine::Image& FilledImage(engine::GameObject& object, const glm::vec4& color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  return image;
}

// Builds a bar in world space above the trap and hands its parts to the health component, which
// drives them from then on.
void BuildHealthBar(const TrapHealthBarSettings& bar, TrapHealth& health, engine::GameObject& root) {
  engine::GameObject& canvasObject = Child(root, "HealthCanvas", {0.0f, bar.height, 0.0f});
  canvasObject.transform().SetLocalScale(glm::vec3(kUnitsPerCanvasUnit));
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  // The size is given in world units and the canvas is scaled down by the same constant, so the
  // two cancel out: a width of 1.2 becomes 120 canvas units, shown 1.2 wide. The inset can thus be
  // given in canvas units.
  engine::RectTransform::Of(canvasObject).SetSizeDelta(bar.size / kUnitsPerCanvasUnit);

  UiChild(canvasObject, "Background", 0.0f).gameObject().AddComponent<engine::Image>().SetColor(bar.backgroundColor);
  engine::RectTransform& sliderRect = UiChild(canvasObject, "HealthBar", kBarInset);
  auto& slider = sliderRect.gameObject().AddComponent<engine::Slider>();
  // The slider only displays health; the player must not be able to drag it.
  slider.SetInteractable(false);
  engine::RectTransform& fillRect = UiChild(sliderRect.gameObject(), "Fill", 0.0f);
  engine::Image& fill = FilledImage(fillRect.gameObject(), bar.firstLevelColor);
  // The slider resizes this part as its value changes, so the fill has to be a child of the
  // slider.
  slider.SetFillRect(&fillRect);
  engine::Image& progress =
      FilledImage(UiChild(canvasObject, "ReactivationProgress", kBarInset).gameObject(), bar.progressColor);
  // Starts empty, so no progress shows over a new trap's bar.
  progress.SetFillAmount(0.0f);

  // These parts are children of the same root as the health component that points to them.
  health.healthCanvas = &canvas;
  health.healthSlider = &slider;
  health.healthFill = &fill;
  health.reactivationProgressImage = &progress;
  health.firstLevelColor = bar.firstLevelColor;
  health.secondLevelColor = bar.secondLevelColor;
  health.barVisibleTime = bar.visibleTime;
  health.barFadeTime = bar.fadeTime;
  health.barRotation = bar.rotation;
}

}  // namespace

// The root carries the components and gets up to three children: the fixed body, the optional
// rotating top and the health canvas.
void TrapTemplates::BuildTrap(const TrapTemplateSettings& s, const TrapContent& content, engine::GameObject& root) {
  root.SetTag(std::string(engine::Tags::kTrap));
  root.SetLayer(engine::Layers::kTrap);

  auto& constraint = root.AddComponent<engine::ParentConstraint>();
  auto& assigner = root.AddComponent<TrapUnitAssigner>();
  // The assigner works through this constraint, and the mount offsets position the trap relative
  // to what it is mounted on.
  assigner._parentConstraint = &constraint;
  assigner._translationOffset = s.mountOffset;
  assigner._rotationOffset = s.mountRotation;
  auto& audio = root.AddComponent<engine::AudioSource>();
  audio.spatialBlend = 1.0f;

  engine::GameObject& body = Child(root, "Body");
  ModelPart::BuildAll(s.body, body.transform());

  auto& trap = root.AddComponent<TrapController>();
  trap.trapType = s.trapType;
  // Kept by pointer for later use; the setup and improvement tables are not applied here.
  trap.typeTables = &s.tables;
  trap.tuning = &content.combat;
  // The base values go in before the collider is made, since a contact trap takes its trigger
  // radius from them.
  s.values.ApplyTo(trap);
  // These settings are optional: one left out keeps the controller's own default.
  if (s.fieldOfViewAngle) trap.fieldOfViewAngle = *s.fieldOfViewAngle;
  if (s.rotationSpeed) trap.rotationSpeed = *s.rotationSpeed;
  if (s.smoothRotation) trap.smoothRotation = *s.smoothRotation;
  if (s.aimThreshold) trap.aimThreshold = *s.aimThreshold;
  if (s.defaultAnimationLength) trap.defaultAnimationLength = *s.defaultAnimationLength;
  trap.targetLayer = s.targetLayers;
  trap.projectileTemplate = s.projectile.tmpl;
  trap.activationVFX = s.activationVFX.tmpl;
  trap.onHitVFX = s.onHitVFX.tmpl;
  trap.disabledVFX = s.disabledVFX.tmpl;
  trap.idleVFX = s.idleVFX.tmpl;
  trap.electricChainVFX = s.electricChainVFX.tmpl;
  trap.activationSound = s.activationSound;
  trap.attackSound = s.attackSound;
  trap.disabledSound = s.disabledSound;

  if (s.hasTop) {
    engine::GameObject& top = Child(root, "Top", s.topPosition);
    ModelPart::BuildAll(s.topParts, top.transform());
    // The spawn point hangs below the top, and the flame below the spawn point, so both turn with
    // the top when it aims.
    engine::GameObject& spawn = Child(top, "SpawnPoint", s.spawnPoint);
    trap.rotatingTop = &top;
    trap.projectileSpawnPoint = &spawn;
    if (s.flame) {
      engine::GameObject& flame = Child(spawn, "Flame");
      auto& particles = flame.AddComponent<engine::ParticleSystem>();
      TrapParticles::Configure(particles, *s.flame);
      // Set after Configure, which copies the setting from the content: the flame must not start
      // with the trap, but wait for the controller.
      particles.playOnAwake = false;
      trap.flameFX = &particles;
    }
  }

  // A contact trap gets a trigger sphere as large as its area of effect, so enemies can walk into
  // it. It is centred on the root sideways, and only the height comes from the settings.
  if (IsContactTrap(s.trapType)) {
    auto& volume = root.AddComponent<engine::SphereCollider>(trap.areaOfEffectRadius,
                                                             glm::vec3(0.0f, s.colliderCenter.y, 0.0f));
    volume.SetTrigger(true);
  } else {
    // The other traps are solid boxes with the size and centre from the settings.
    root.AddComponent<engine::BoxCollider>(s.colliderSize, s.colliderCenter);
  }

  auto& health = root.AddComponent<TrapHealth>();
  health.maxHealth = s.maxHealth;
  health.reactivationTime = s.reactivationTime;
  health.damageFX = s.damageFX.tmpl;
  health.hitSound = s.hitSound;
  // The health component needs the controller to tell it about damage and reactivation.
  health.trapController = &trap;
  BuildHealthBar(content.healthBar, health, root);
}

// The model and trail are common to all kinds; the kind then decides the physics and the component
// that handles the hit.
void TrapTemplates::BuildProjectile(const TrapProjectileSettings& s, engine::GameObject& root) {
  ModelPart::BuildAll(s.parts, root.transform());
  if (s.trail) TrapEffectTemplates::AddTrail(*s.trail, root);
  switch (s.kind) {
    case TrapProjectileSettings::Kind::Projectile: {
      root.SetTag(std::string(engine::Tags::kBullet));
      auto& body = root.AddComponent<engine::Rigidbody>();
      body.SetUseGravity(false);
      // A trigger reports contacts without bouncing off, and with gravity off the shot keeps a
      // straight line.
      root.AddComponent<engine::SphereCollider>(s.radius).SetTrigger(true);
      root.AddComponent<Projectile>();
      // The time runs from the building of the object, so a shot that hits nothing is removed too.
      root.scene().Destroy(root, s.lifetime);
      break;
    }
    case TrapProjectileSettings::Kind::Grenade: {
      auto& body = root.AddComponent<engine::Rigidbody>();
      body.SetMass(s.mass);
      // Solid, unlike the shot above, so the grenade can land and roll until its fuse runs out.
      // With a fuse of 2 and a lifetime of 3 seconds, the clean-up below comes after 5.
      root.AddComponent<engine::SphereCollider>(s.radius);
      auto& bomb = root.AddComponent<ExplosiveProps>();
      bomb.m_propsType = eExplosiveProps::Bomb;
      bomb.m_InstantExplosion = false;
      bomb.m_DelayBeforeExplosion = s.fuse;
      bomb.pushForce = s.pushForce;
      bomb.m_ExplosionSize = s.explosionSize;
      bomb.damageAreaTemplate = s.damageArea.tmpl;
      bomb.m_ExplosionFX = s.explosionFX.tmpl;
      // A grenade that lands nowhere still goes off; this only clears one that never does.
      root.scene().Destroy(root, s.fuse + s.lifetime);
      break;
    }
    case TrapProjectileSettings::Kind::TrapProjectile: {
      // The collider stays solid because TrapProjectile reacts to collisions, not to triggers. No
      // body is added: TrapProjectile makes its own when it finds none and launches it at `speed`.
      root.AddComponent<engine::SphereCollider>(s.radius);
      auto& p = root.AddComponent<TrapProjectile>();
      p.damage = s.damage;
      p.speed = s.speed;
      p.canHitMultipleTargets = s.canHitMultipleTargets;
      p.areaOfEffectRadius = s.areaOfEffectRadius;
      p.knockbackForce = s.knockbackForce;
      p.applyBurnEffect = s.applyBurnEffect;
      p.burnDuration = s.burnDuration;
      p.burnDamagePerSecond = s.burnDamagePerSecond;
      p.onHitVFX = s.onHitVFX.tmpl;
      p.trailVFX = s.trailVFX.tmpl;
      p.explosionVFX = s.explosionFX.tmpl;
      p.flySound = s.flySound;
      p.impactSound = s.impactSound;
      p.explosionSound = s.explosionSound;
      p.lifetime = s.lifetime;
      break;
    }
  }
}

// A prop has up to two colliders: a solid box, only if a body size is given, and a trigger sphere
// that is there in either case.
void TrapTemplates::BuildProp(const ExplosivePropSettings& s, engine::GameObject& root) {
  root.SetTag(std::string(engine::Tags::kExplosive));
  ModelPart::BuildAll(s.parts, root.transform());
  if (s.bodySize) root.AddComponent<engine::BoxCollider>(*s.bodySize, s.bodyCenter);
  root.AddComponent<engine::SphereCollider>(s.triggerRadius).SetTrigger(true);
  if (s.navigationObstacle) {
    auto& obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle.center = s.bodyCenter;
    // Without a body size the obstacle is as wide as the trigger sphere and one unit high: a
    // radius of 1.5 gives 3 by 1 by 3.
    obstacle.size = s.bodySize ? *s.bodySize : glm::vec3(2.0f * s.triggerRadius, 1.0f, 2.0f * s.triggerRadius);
  }
  auto& prop = root.AddComponent<ExplosiveProps>();
  prop.m_propsType = s.kind;
  prop.damage = s.damage;
  prop.pushForce = s.pushForce;
  prop.m_ExplosionSize = s.explosionSize;
  prop.m_RespawnDelay = s.respawnDelay;
  prop.m_InstantExplosion = s.instantExplosion;
  prop.m_DelayBeforeExplosion = s.delayBeforeExplosion;
  // The flag is derived from the template, so the two cannot disagree.
  prop.m_HasRedBeam = s.redBeam.tmpl != nullptr;
  prop.m_RedBeam = s.redBeam.tmpl;
  prop.damageAreaTemplate = s.damageArea.tmpl;
  prop.m_ExplosionFX = s.explosionFX.tmpl;
  prop.targetedObject = s.targetedObject;
}

// Adds no collider and no model: the area gets only its two layer masks, its lifetime and its
// critical chance.
void TrapTemplates::BuildDamageArea(const TrapDamageAreaSettings& s, engine::GameObject& root) {
  auto& area = root.AddComponent<DamageArea>();
  area.playerLayerMask = s.playerLayers;
  area.enemiesLayerMask = s.enemyLayers;
  area.lifetime = s.lifetime;
  area.criticalChance = s.criticalChance;
}

}  // namespace game
