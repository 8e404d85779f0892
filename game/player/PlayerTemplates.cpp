/*
 * Turns the player scene settings into object templates for the character, its projectiles and its
 * effects. Each template wraps a lambda that keeps a pointer into the settings and runs when an
 * object is built, so the settings must not move, nor their projectile and effect lists be
 * resized, while a template is in use. The character is assembled in one pass: components go on
 * the root, children carry the visuals, and references between them are wired as the parts appear.
 * Small helpers make the interface elements and particle bursts that the larger builders share.
 */
#include "game/player/PlayerTemplates.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/Projectile.h"
#include "game/player/AgentLinkMover.h"
#include "game/player/FaceCamera.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSceneSettings.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

using Settings = PlayerSceneSettings;

const char* const kFile = "content/player_scene.json";

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
  return parent.scene().CreateObject(std::move(name), &parent.transform());
}

// An interface element centred at `position` (canvas units) in its parent's rectangle.
engine::RectTransform& Element(engine::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  engine::GameObject& object = Child(parent, std::move(name));
  engine::RectTransform& rect = engine::RectTransform::Of(object);
  // Both anchors sit on the parent's centre, so the size delta is the element's full size and
  // resizing the parent leaves it unchanged.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// An element filling its parent's rectangle.
engine::RectTransform& Stretched(engine::GameObject& parent, std::string name) {
  engine::GameObject& object = Child(parent, std::move(name));
  engine::RectTransform& rect = engine::RectTransform::Of(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  // With the anchors on opposite corners the size delta is added to the parent's size, so zero
  // means an exact fit.
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

engine::Image& FilledImage(engine::GameObject& object, const glm::vec4& color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// Spans the whole parent and keeps its text on one line, since wrapping is off. Callers add it
// after the other children so that it lies over them.
engine::Text& Label(engine::GameObject& parent, const Settings::Bars& bars, std::string name) {
  engine::GameObject& object = Stretched(parent, std::move(name)).gameObject();
  auto& text = object.AddComponent<engine::Text>();
  text.SetFontSize(bars.fontSize);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetWordWrap(false);
  text.SetColor(bars.textColor);
  text.SetRaycastTarget(false);
  return text;
}

struct BarParts {
  engine::Slider* slider;
  engine::Text* label;
};

// A bar: a background, a filled image that follows the value, and a label over it.
BarParts Bar(engine::GameObject& canvas, const Settings& s, std::string name, float y, const glm::vec4& color) {
  const Settings::Bars& bars = s.bars;
  engine::RectTransform& rect = Element(canvas, std::move(name), {0.0f, y}, bars.barSize);
  engine::GameObject& object = rect.gameObject();
  // Rests at the scale a punch starts from, so a punch begins without a jump in size. At 1.6 a
  // 100-unit bar covers 160 units of the panel.
  object.transform().SetLocalScale(glm::vec3(s.health.settings.barBaseScale));
  auto& background = object.AddComponent<engine::Image>();
  background.SetColor(bars.backgroundColor);
  background.SetRaycastTarget(false);
  engine::RectTransform& fill = Stretched(object, "Fill");
  FilledImage(fill.gameObject(), color);
  auto& slider = object.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&fill);
  return {&slider, &Label(object, bars, "Label")};
}

// Sets up a one-shot system: the continuous rate is zero, so the burst at time 0 is the sole
// source, and the particle cap equals its count.
engine::ParticleSystem& AddBurst(engine::GameObject& object, const Settings::EffectLook& look) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.looping = false;
  particles.playOnAwake = look.playOnAwake;
  particles.duration = look.particleLifetime;
  particles.rateOverTime = 0.0f;
  particles.bursts = {engine::ParticleSystem::Burst{0.0f, look.count, 1, 0.01f}};
  particles.startLifetime = engine::ParticleRange(look.particleLifetime);
  particles.startSpeed = engine::ParticleRange(look.speedMin, look.speedMax);
  particles.startSize = engine::ParticleRange(look.sizeMin, look.sizeMax);
  particles.startColor = engine::ParticleColor(look.color, look.color2);
  particles.gravityModifier = look.gravity;
  particles.shape = engine::ParticleSystem::Shape::Sphere;
  particles.shapeRadius = look.radius;
  // World space leaves particles where they were emitted instead of dragging them along with a
  // moving character.
  particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  particles.maxParticles = look.count;
  return particles;
}

// The world-space panel above the character; fills in the health's and the bullets' references.
void BuildStatusPanel(engine::GameObject& root, const Settings& s, PlayerStates& health, PlayerBullet& bullets) {
  const Settings::Bars& bars = s.bars;
  engine::GameObject& panel = Child(root, "StatusPanel");
  panel.transform().SetLocalPosition(bars.offset);
  // Turns canvas units into metres: at 100 units per metre, a 160-unit bar spans 1.6 m before any
  // scale on the root.
  panel.transform().SetLocalScale(glm::vec3(1.0f / bars.unitsPerMeter));
  auto& canvas = panel.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  const float scale = s.health.settings.barBaseScale;
  // Distance between row centres. With a bar height of 20, a scale of 1.6 and a spacing of 4 it is
  // 36, so the rows sit at 36, 0 and -36 and the panel is 108 high.
  const float step = bars.barSize.y * scale + bars.spacing;
  engine::RectTransform::Of(panel).SetSizeDelta({bars.barSize.x * scale, 3.0f * step});
  auto& face = panel.AddComponent<FaceCamera>();
  face.faceCamera = bars.faceCamera;
  face.eulerAngles = bars.eulerAngles;

  const BarParts shield = Bar(panel, s, "ShieldBar", step, s.health.shieldBarColor);
  const BarParts life = Bar(panel, s, "HealthBar", 0.0f, s.health.healthBarColor);
  health.shieldSlider = shield.slider;
  health.currentShieldText = shield.label;
  health.healthSlider = life.slider;
  health.currentHealthText = life.label;

  // Bullets: the count over a thin refill bar; while reloading, the reload bar and its progress.
  const glm::vec2 size{bars.barSize.x, bars.barSize.y};
  // The group has the size and scale of a bar, and Reload below takes the same place, so just one
  // of the two should be visible at a time.
  engine::RectTransform& group = Element(panel, "Bullets", {0.0f, -step}, size);
  group.gameObject().transform().SetLocalScale(glm::vec3(scale));
  // A strip along the bottom edge: for a height of 20 it is 6 high and centred at -7, covering -10
  // to -4.
  engine::RectTransform& refill =
      Element(group.gameObject(), "Refill", {0.0f, -0.35f * size.y}, {size.x, 0.3f * size.y});
  auto& refillImage = FilledImage(refill.gameObject(), bars.ammoColor);
  engine::Text& count = Label(group.gameObject(), bars, "Count");
  count.SetColor(bars.ammoColor);

  engine::RectTransform& reload = Element(panel, "Reload", {0.0f, -step}, size);
  reload.gameObject().transform().SetLocalScale(glm::vec3(scale));
  auto& reloadBackground = reload.gameObject().AddComponent<engine::Image>();
  reloadBackground.SetColor(bars.backgroundColor);
  reloadBackground.SetRaycastTarget(false);
  engine::RectTransform& reloadFill = Stretched(reload.gameObject(), "Fill");
  auto& reloadImage = FilledImage(reloadFill.gameObject(), bars.reloadColor);
  engine::Text& progress = Label(reload.gameObject(), bars, "Progress");
  // Starts hidden because it would cover the Bullets group in the same row.
  reload.gameObject().SetActive(false);

  bullets.bulletsGroup = &group.gameObject();
  bullets.reloadGroup = &reload.gameObject();
  bullets.reloadFill = &reloadImage;
  bullets.reloadProgressText = &progress;
  bullets.bulletsText = &count;
  bullets.regenerationFill = &refillImage;
}

// The attack range: a ring on the ground, sized by the health's radius loading.
void BuildRangeCircle(engine::GameObject& root, const Settings& s, PlayerStates& health) {
  engine::GameObject& ground = Child(root, "AttackRange");
  // Raised 0.05 above the root's origin so that it does not share a plane with the ground and
  // flicker.
  ground.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  ground.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& canvas = ground.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  engine::RectTransform::Of(ground).SetSizeDelta({1.0f, 1.0f});
  engine::RectTransform& ring = Element(ground, "Circle", {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& image = ring.gameObject().AddComponent<engine::Image>();
  image.SetSprite(s.bars.rangeSprite);
  image.SetColor(s.bars.rangeColor);
  image.SetRaycastTarget(false);
  health.circleRadius = &image;
}

// Builds one child per weapon model and appends its parts to availableWeaponsObjects, tagged with
// the weapon type. Every model is left active here. Calling it twice for one manager would list
// each weapon twice.
void BuildWeaponModels(engine::GameObject& root, const Settings& s, WeaponsManager& weapons) {
  for (const Settings::WeaponModel& model : s.weapons.models) {
    engine::GameObject& object = Child(root, "Weapon_" + EnumName(model.weaponType));
    ModelPart::BuildAll(model.parts, object.transform());
    engine::GameObject& muzzle = Child(object, "Muzzle");
    muzzle.transform().SetLocalPosition(model.muzzlePosition);
    engine::ParticleSystem* flashSystem = nullptr;
    if (model.muzzleFlash) {
      flashSystem = &muzzle.AddComponent<engine::ParticleSystem>();
      model.muzzleFlash->ApplyTo(*flashSystem, model.muzzleColor);
      // Set after ApplyTo so that it overrides whatever the authored effect asks for; the flash
      // must not go off when the character appears.
      flashSystem->playOnAwake = false;
    } else {
      // Default flash for a model without its own: six particles that live 0.12 s at a start speed
      // of up to 2.5, so they travel about 0.3 units at most before they vanish.
      Settings::EffectLook flash;
      flash.count = 6;
      flash.color = flash.color2 = model.muzzleColor;
      flash.speedMin = 1.0f;
      flash.speedMax = 2.5f;
      flash.sizeMin = 0.08f;
      flash.sizeMax = 0.18f;
      flash.particleLifetime = 0.12f;
      flash.radius = 0.05f;
      flash.playOnAwake = false;
      flashSystem = &AddBurst(muzzle, flash);
    }
    engine::ParticleSystem& particles = *flashSystem;
    WeaponsManager::WeaponsObjects entry;
    entry.weaponType = model.weaponType;
    entry.weaponObject = &object;
    entry.weaponMuzzle = &particles;
    // The muzzle object carries the flash and also marks the spawn point, so shots and flash share
    // one position.
    entry.projectileSpawnPos = &muzzle;
    weapons.availableWeaponsObjects.push_back(entry);
  }
}

// Builds an effect that stays on the character and waits to be played. An unknown name yields
// null, which leaves the matching PlayerStates reference empty.
engine::ParticleSystem* BuildInPlaceEffect(engine::GameObject& root, const Settings& s, const std::string& name,
                                           const glm::vec3& at) {
  const Settings::EffectLook* look = s.FindEffect(name);
  if (!look) return nullptr;
  engine::GameObject& object = Child(root, name);
  object.transform().SetLocalPosition(at);
  // Works on a copy, because the settings are const and MakeEffect reads the same looks for its
  // self-playing version.
  Settings::EffectLook inPlace = *look;
  inPlace.playOnAwake = false;
  return &AddBurst(object, inPlace);
}

// Adds the parts in dependency order: the agent, animator and weapons exist before the controller
// that points at them, and the health and bullets before the panel and range circle that fill in
// their references. The registry may be null.
void BuildCharacter(engine::GameObject& root, const Settings& s, const TemplateRegistry* registry) {
  const Settings::Body& b = s.body;
  root.SetName(b.name);
  root.SetTag(b.tag);
  root.SetLayer(b.layer);

  engine::GameObject& body = Child(root, "Body");
  ModelPart::BuildAll(b.parts, body.transform());

  auto& agent = root.AddComponent<engine::NavMeshAgent>();
  agent.speed = b.agentSpeed;
  agent.radius = b.agentRadius;
  agent.height = b.agentHeight;
  agent.baseOffset = b.agentBaseOffset;
  // The agent moves the character but does not turn it, leaving the facing to other code.
  agent.updateRotation = false;
  agent.autoTraverseOffMeshLink = false;
  // The link mover alone crosses links: an agent that entered one by itself would stand stuck
  // at its end, steered sideways, until pulled back.
  int linkAreas = engine::NavMeshAreas::MaskOf(engine::NavMeshAreas::kJump);
  // Gathers the jump area and each area with a configured traversal. Walkable is skipped, since
  // removing it below would bar the agent from ordinary ground.
  for (const AgentLinkMover::LinkTraversalConfiguration& c : s.linkMover.traversal) {
    if (c.AreaType != engine::NavMeshAreas::kWalkable) linkAreas |= engine::NavMeshAreas::MaskOf(c.AreaType);
  }
  agent.areaMask = engine::NavMeshAreas::kAllAreas & ~linkAreas;
  root.AddComponent<engine::CapsuleCollider>(b.colliderRadius, b.colliderHeight, b.colliderCenter);
  auto& animator = root.AddComponent<engine::Animator>();
  if (auto controller = s.animations.FindController(b.animatorController)) animator.SetController(controller);

  auto& health = root.AddComponent<PlayerStates>();
  health.healRate = s.health.healRate;
  health.HealthBarColor = s.health.healthBarColor;
  health.ShieldBarColor = s.health.shieldBarColor;
  health.shieldVignetteColor = s.health.shieldVignetteColor;
  // Copied by value, so tuning a live character does not write back to the settings, and later
  // settings changes reach only characters built afterwards.
  health.settings = s.health.settings;
  if (registry) {
    // A placeholder counts as no floating text, so the pointer stays null.
    if (!registry->IsPlaceholder(s.health.floatingText))
      health.FloatingText = registry->FindTemplate(s.health.floatingText);
    health.ReviveFX = registry->FindTemplate(s.health.reviveFx);
  }
  const glm::vec3 chest = b.colliderCenter;
  health.damageEffect = BuildInPlaceEffect(root, s, s.health.damageEffect, chest);
  health.shieldEffect = BuildInPlaceEffect(root, s, s.health.shieldEffect, chest);

  auto& weapons = root.AddComponent<WeaponsManager>();
  weapons.enemyDetectionRadius = s.weapons.enemyDetectionRadius;
  weapons.enemyLayer = s.weapons.enemyLayer;
  weapons.maxBullets = s.weapons.maxBullets;
  weapons.enableBulletRegeneration = s.weapons.enableBulletRegeneration;
  weapons.bulletRegenerationRate = s.weapons.bulletRegenerationRate;
  weapons.bulletsPerRegeneration = s.weapons.bulletsPerRegeneration;
  weapons.settings = s.weapons.settings;
  BuildWeaponModels(root, s, weapons);

  auto& controller = root.AddComponent<PlayerController>();
  const Settings::Controller& c = s.controller;
  controller.agent = &agent;
  controller.m_Animator = &animator;
  controller.weaponsManager = &weapons;
  controller.maxMoveSpeed = controller.currentSpeed = c.maxMoveSpeed;
  controller.cameraZoomOutWhenPlayerMoving = c.cameraZoomOutWhenPlayerMoving;
  controller.minZoomValue = c.minZoomValue;
  controller.maxZoomValue = c.maxZoomValue;
  controller.zoomInSpeed = c.zoomInSpeed;
  controller.zoomOutSpeed = c.zoomOutSpeed;
  controller.zoomThreshold = c.zoomThreshold;
  controller.moveMagnetude = c.moveMagnetude;
  controller.zoomTransitionDuration = c.zoomTransitionDuration;
  controller.zoomInEase = c.zoomInEase;
  controller.zoomOutEase = c.zoomOutEase;
  controller.currentZoomValue = c.minZoomValue;

  auto& mover = root.AddComponent<AgentLinkMover>();
  const Settings::LinkMover& l = s.linkMover;
  mover.DefaultMoveMethod = l.defaultMoveMethod;
  mover.ParabolaHeight = l.parabolaHeight;
  mover.Curve = l.curve;
  // The same list shaped the agent's area mask above. Keep them in step, or the agent could enter
  // a link the mover is meant to handle.
  mover.traversalConfigurations = l.traversal;
  mover.speedMultiplier = l.speedMultiplier;
  mover.linkDetectRadius = l.linkDetectRadius;
  mover.delayToMoveBackSeconds = l.delayToMoveBack;

  root.AddComponent<PlayerManager>();

  auto& bullets = root.AddComponent<PlayerBullet>();
  bullets.weaponsManager = &weapons;
  BuildStatusPanel(root, s, health, bullets);
  BuildRangeCircle(root, s, health);
}

}  // namespace

// Keeps the address of the settings, so a temporary must not be passed. The values are read anew
// at each build, and a null registry is allowed.
engine::ObjectTemplate PlayerTemplates::MakeCharacter(const PlayerSceneSettings& settings,
                                                      const TemplateRegistry* registry) {
  const PlayerSceneSettings* s = &settings;
  return engine::ObjectTemplate(settings.templateName,
                                [s, registry](engine::GameObject& root) { BuildCharacter(root, *s, registry); });
}

// The index is not checked and must be below the number of projectiles. The name is handed over
// now; the rest of the look is read at each build.
engine::ObjectTemplate PlayerTemplates::MakeProjectile(const PlayerSceneSettings& settings, std::size_t index) {
  const PlayerSceneSettings::ProjectileLook* look = &settings.projectiles[index];
  return engine::ObjectTemplate(look->name, [look](engine::GameObject& root) {
    root.SetTag("Bullet");
    ModelPart::BuildAll(look->parts, root.transform());
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Without gravity or rotation a shot flies straight and keeps its heading.
    body.SetUseGravity(false);
    body.SetFreezeRotation(true);
    auto& collider = root.AddComponent<engine::SphereCollider>(look->radius);
    collider.SetTrigger(true);
    root.AddComponent<Projectile>();
    if (look->trailTime > 0.0f) {
      auto& trail = root.AddComponent<engine::TrailRenderer>();
      trail.time = look->trailTime;
      trail.startWidth = look->trailWidth;
      trail.endWidth = 0.0f;
      trail.startColor = look->trailColor;
      // Same colour with zero alpha, so the tail fades out without shifting in hue.
      trail.endColor = glm::vec4(glm::vec3(look->trailColor), 0.0f);
    }
    // A shot that hits nothing does not fly forever.
    root.scene().Destroy(root, look->lifetime);
  });
}

engine::ObjectTemplate PlayerTemplates::MakeEffect(const PlayerSceneSettings& settings, std::size_t index) {
  const PlayerSceneSettings::EffectLook* look = &settings.effects[index];
  return engine::ObjectTemplate(look->name, [look](engine::GameObject& root) {
    PlayerSceneSettings::EffectLook once = *look;
    // Forced on whatever the look says, because a spawned effect has to start by itself.
    once.playOnAwake = true;
    AddBurst(root, once);
    // The object's lifetime is set apart from the particles' own; if it is the shorter of the two,
    // it cuts the burst off.
    root.scene().Destroy(root, look->lifetime);
  });
}

// Returns false if any name was refused, yet tries them all, so one run reports each clash.
// Templates accepted before or after a clash stay registered.
bool PlayerTemplates::Register(const PlayerSceneSettings& settings, TemplateRegistry& registry,
                               engine::content::ContentDiagnostics& diagnostics) {
  bool ok = true;
  auto add = [&](engine::ObjectTemplate tmpl, const std::string& path) {
    // Copied first, because the move below may empty the template's name before the message needs
    // it.
    const std::string name = tmpl.name;
    if (registry.Register(std::move(tmpl))) return;
    diagnostics.Error(kFile, path, "a template named \"" + name + "\" is already registered");
    ok = false;
  };
  // Effects first: the character's template looks its revive effect up when it is built.
  for (std::size_t i = 0; i < settings.effects.size(); ++i) {
    add(MakeEffect(settings, i), "effects[" + std::to_string(i) + "].name");
  }
  for (std::size_t i = 0; i < settings.projectiles.size(); ++i) {
    add(MakeProjectile(settings, i), "projectiles[" + std::to_string(i) + "].name");
  }
  add(MakeCharacter(settings, &registry), "templateName");
  return ok;
}

}  // namespace game
