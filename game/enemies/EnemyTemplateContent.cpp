/*
 * Reads the enemy template content and registers, for each named description, a builder that
 * assembles the game object on demand. Load validates the sections in a fixed order, keeps the
 * descriptions in this object's vectors and gives the registry closures that refer back to them;
 * the Build functions later turn one description into components and children. Check compares the
 * loaded descriptions with the enemy catalogue, so it needs both to be loaded. The closures, and
 * the material and tuning pointers given to built objects, refer to this object, which must
 * therefore outlive them and stay at its address.
 */
#include "game/enemies/EnemyTemplateContent.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyAnimationEvents.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyRendering.h"
#include "game/enemies/KnownFields.h"
#include "game/enemies/Projectile.h"
#include "game/scene/TemplateRegistry.h"
#include "game/traps/ExplosiveProps.h"

namespace game {

namespace {

using engine::content::Field;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// ---- reading helpers

void ReadBool(const Field& f, std::string_view key, bool& value) { value = f.Bool(key, value); }

// The current value doubles as the fallback, so an absent key leaves the default that the
// description struct was created with.
void ReadColor(const Field& f, std::string_view key, glm::vec4& value) { value = f.Color(key, value); }

// An unknown name is reported and then treated like an absent key: the fallback is returned, so
// the caller always gets a usable ease. The error is limited to strings, so a value of another
// type is not described as an unknown ease.
engine::Ease ReadEase(const Field& f, std::string_view key, engine::Ease fallback) {
  if (!f.Has(key)) return fallback;
  const std::string name = f[key].String();
  if (auto ease = engine::EaseFromName(name)) return *ease;
  if (f[key].IsString()) f[key].Error("unknown ease " + Quoted(name));
  return fallback;
}

// A plain number gives a constant and a pair gives a range: 2 stays 2, while [1, 3] spans 1 to 3.
// An absent key or an array of another length yields no value, which lets BuildEffect keep the
// particle system's own default.
std::optional<engine::ParticleRange> ReadRange(const Field& f, std::string_view key) {
  if (!f.Has(key)) return std::nullopt;
  const Field v = f[key];
  if (v.IsNumber()) return engine::ParticleRange(v.Float());
  const std::vector<float> pair = v.Floats();
  if (pair.size() != 2) {
    if (v.IsArray()) v.Error("expected a number or [min, max]");
    return std::nullopt;
  }
  // Equal ends are accepted. Reversed ends, such as [3, 1], are reported, but the pair is still
  // passed on in the order written.
  if (pair[0] > pair[1]) v.Error("the minimum is above the maximum");
  return engine::ParticleRange(pair[0], pair[1]);
}

std::optional<engine::ParticleColor> ReadColorRange(const Field& f, std::string_view key) {
  if (!f.Has(key)) return std::nullopt;
  const Field v = f[key];
  // Two elements alone do not make a colour range: the first must also be a string, as in a pair
  // of colour names or codes. Any other value, including an array of numbers, is handed to Color()
  // whole as a single colour.
  if (v.IsArray() && v.Size() == 2 && v[std::size_t{0}].IsString()) {
    return engine::ParticleColor(v[std::size_t{0}].Color(), v[std::size_t{1}].Color());
  }
  return engine::ParticleColor(v.Color());
}

// Builds a mask by joining the bits of the named layers. A list replaces the fallback instead of
// adding to it, so an empty list gives a mask of 0, which matches no layer. An unknown name is
// reported and left out while the others still count; a value that is not an array gives the
// fallback.
engine::LayerMask ReadLayers(const Field& f, std::string_view key, engine::LayerMask fallback) {
  if (!f.Has(key)) return fallback;
  engine::LayerMask mask = 0;
  const Field list = f[key];
  const std::vector<Field> items = list.Items();
  for (const Field& item : items) {
    const std::string name = item.String();
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) {
      if (item.IsString()) item.Error("no layer named " + Quoted(name));
      continue;
    }
    mask |= engine::Layers::MaskOf(layer);
  }
  return list.IsArray() ? mask : fallback;
}

std::vector<ModelPart> ReadParts(const Field& f, std::string_view key, bool required) {
  return ModelPart::LoadList(f[key], required);
}

// A template named by `key` that must already be registered; none when absent.
const engine::ObjectTemplate* ReadTemplate(const Field& f, std::string_view key, const TemplateRegistry& registry) {
  // Lookup happens at once, so the sections read earlier in Load must already have registered what
  // later ones refer to. An unknown name is reported and gives null; the entry that named it is
  // still kept and registered, just without that reference.
  if (!f.Has(key)) return nullptr;
  const Field v = f[key];
  const std::string name = v.String();
  if (!v.IsString() || name.empty()) return nullptr;
  const engine::ObjectTemplate* t = registry.FindTemplate(name);
  if (!t) v.Error("no object template named " + Quoted(name) + " (described earlier in this file or elsewhere)");
  return t;
}

// Returns an empty string when the entry cannot be registered: its name is missing, not a string,
// empty or already in `seen`. Callers take that as the sign to skip the entry, but read its other
// fields first so that mistakes there are reported in the same run.
std::string ReadName(const Field& f, std::set<std::string>& seen) {
  const Field v = f["name"];
  std::string name = v.String();
  if (!v.IsString()) return {};
  if (name.empty()) {
    v.Error("must not be empty");
    return {};
  }
  // The set is shared by the sections of Load, so an effect and a bomb cannot carry the same name
  // either. insert() both tests and records: its second result is false when the name was already
  // there.
  if (!seen.insert(name).second) {
    v.Error("template " + Quoted(name) + " is described twice (only the first is used)");
    return {};
  }
  return name;
}

// Registers `build` under `name`; a real template of that name registered elsewhere wins.
void Register(TemplateRegistry& registry, const Field& f, const std::string& name,
              std::function<void(engine::GameObject&)> build) {
  // A refused registration is reported, but the description stays in its vector. Check searches
  // those vectors by name, so it still sees the entry.
  if (!registry.Register(engine::ObjectTemplate(name, std::move(build))))
    f["name"].Error("another subsystem already registers a template named " + Quoted(name));
}

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
  return parent.scene().CreateObject(std::move(name), &parent.transform());
}

// The size is a difference from the span of the anchors. With anchors at opposite corners, zero
// fills the parent and {-4, -4} makes the child 4 units smaller in each direction; with both
// anchors at one point, it is the size itself.
engine::RectTransform& UiChild(engine::GameObject& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                               glm::vec2 position, glm::vec2 size) {
  engine::GameObject& object = Child(parent, std::move(name));
  engine::RectTransform& rect = engine::RectTransform::Of(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// An empty sprite name leaves the image with its plain colour. Raycasts are turned off because
// these pictures float over enemies and must not catch pointer input meant for what lies behind
// them.
engine::Image& Picture(engine::RectTransform& rect, const glm::vec4& color, const std::string& sprite = {}) {
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetColor(color);
  if (!sprite.empty()) image.SetSprite(sprite);
  image.SetRaycastTarget(false);
  return image;
}

// ---- sections

EnemyTemplateContent::Effect ReadEffect(const Field& f) {
  // The name is not read here although it is an accepted key: Load reads it through ReadName,
  // which needs the set of names already used.
  EnemyTemplateContent::Effect e;
  RejectUnknownFields(f, {"name", "parts", "particles", "trail", "lifetime"});
  e.parts = ReadParts(f, "parts", false);
  // Zero is allowed and has a meaning of its own: BuildEffect then schedules no removal, and the
  // effect stays until something else destroys it.
  f.ReadAtLeast("lifetime", e.lifetime, 0.0);
  if (f.Has("particles")) {
    const Field p = f["particles"];
    RejectUnknownFields(p, {"duration", "looping", "lifetime", "speed", "size", "color", "rate", "bursts", "shape",
                            "radius", "angle", "gravity", "maxParticles", "space"});
    // Only an object counts as a particle description. For a value of another type the flag stays
    // false and BuildEffect adds no particle system.
    e.hasParticles = p.IsObject();
    p.ReadPositive("duration", e.duration);
    ReadBool(p, "looping", e.looping);
    // These four stay optional instead of carrying defaults of their own. BuildEffect assigns just
    // the ones that were given, so the rest follow the particle system's settings.
    e.lifetimeRange = ReadRange(p, "lifetime");
    e.speedRange = ReadRange(p, "speed");
    e.sizeRange = ReadRange(p, "size");
    e.color = ReadColorRange(p, "color");
    p.ReadAtLeast("rate", e.rate, 0.0);
    // Bursts come on top of the steady rate. One without a time fires at 0, the start of the
    // effect.
    for (const Field& b : p["bursts"].Items()) {
      RejectUnknownFields(b, {"time", "count"});
      engine::ParticleSystem::Burst burst;
      burst.time = b.Float("time", 0.0f);
      b.ReadAtLeast("count", burst.count, 1);
      e.bursts.push_back(burst);
    }
    if (p.Has("shape")) {
      const std::string shape = p["shape"].String();
      static constexpr std::array<std::string_view, 4> kShapes{"Sphere", "Hemisphere", "Cone", "Point"};
      e.shape = p["shape"].Enum(kShapes, e.shape);
      (void)shape;
    }
    p.ReadAtLeast("radius", e.shapeRadius, 0.0);
    p.ReadAtLeast("angle", e.shapeAngle, 0.0);
    e.gravity = p.Float("gravity", e.gravity);
    p.ReadAtLeast("maxParticles", e.maxParticles, 1);
    if (p.Has("space")) {
      static constexpr std::array<std::string_view, 2> kSpaces{"Local", "World"};
      // Enum gives the position in kSpaces, so "Local" is 0 and yields false, while "World" is 1
      // and yields true. The order of the two names must therefore stay as it is; the fallback 1
      // is world space.
      e.worldSpace = p["space"].Enum(kSpaces, 1) == 1;
    }
  }
  if (f.Has("trail")) {
    const Field t = f["trail"];
    RejectUnknownFields(t, {"time", "width", "color"});
    e.hasTrail = t.IsObject();
    t.ReadPositive("time", e.trailTime);
    t.ReadPositive("width", e.trailWidth);
    ReadColor(t, "color", e.trailColor);
  }
  // Checked last because any one of the three is enough. The effect is still returned after the
  // error, and Load registers it if it has a name.
  if (e.parts.empty() && !e.hasParticles && !e.hasTrail)
    f.Error("an effect needs parts, particles or a trail to be seen");
  return e;
}

EnemyTemplateContent::Appearance ReadAppearance(const Field& f) {
  EnemyTemplateContent::Appearance a;
  // A model without an "appearance" keeps the defaults of the Appearance struct, and no field is
  // looked at.
  if (!f.Exists()) return a;
  RejectUnknownFields(f, {"useDamageEmissionEffect", "damageEmissionColor", "damageEffectDuration", "emissionIntensity",
                          "useDeformationEffect", "squashStrength", "stretchStrength", "deformationDuration",
                          "bounceBackStrength", "squashEase", "useDeathEffect", "deathColor", "deathEffectDuration",
                          "fadeOutOnDeath", "fadeOutDuration", "deathColorEase"});
  ReadBool(f, "useDamageEmissionEffect", a.useDamageEmissionEffect);
  ReadColor(f, "damageEmissionColor", a.damageEmissionColor);
  f.ReadPositive("damageEffectDuration", a.damageEffectDuration);
  f.ReadAtLeast("emissionIntensity", a.emissionIntensity, 0.0);
  ReadBool(f, "useDeformationEffect", a.useDeformationEffect);
  f.ReadAtLeast("squashStrength", a.squashStrength, 0.0);
  f.ReadAtLeast("stretchStrength", a.stretchStrength, 0.0);
  f.ReadPositive("deformationDuration", a.deformationDuration);
  f.ReadAtLeast("bounceBackStrength", a.bounceBackStrength, 0.0);
  a.squashEase = ReadEase(f, "squashEase", a.squashEase);
  ReadBool(f, "useDeathEffect", a.useDeathEffect);
  ReadColor(f, "deathColor", a.deathColor);
  f.ReadPositive("deathEffectDuration", a.deathEffectDuration);
  ReadBool(f, "fadeOutOnDeath", a.fadeOutOnDeath);
  f.ReadPositive("fadeOutDuration", a.fadeOutDuration);
  a.deathColorEase = ReadEase(f, "deathColorEase", a.deathColorEase);
  return a;
}

// Copies the settings onto the setter of one built model. A new setting has to be added in three
// places: the accepted keys and the reads in ReadAppearance, and here; if this line is forgotten,
// the content value is read but has no effect on the model.
void ApplyAppearance(const EnemyTemplateContent::Appearance& a, EnemyPropertySetter& s) {
  s.useDamageEmissionEffect = a.useDamageEmissionEffect;
  s.damageEmissionColor = a.damageEmissionColor;
  s.damageEffectDuration = a.damageEffectDuration;
  s.emissionIntensity = a.emissionIntensity;
  s.useDeformationEffect = a.useDeformationEffect;
  s.squashStrength = a.squashStrength;
  s.stretchStrength = a.stretchStrength;
  s.deformationDuration = a.deformationDuration;
  s.bounceBackStrength = a.bounceBackStrength;
  s.squashEase = a.squashEase;
  s.useDeathEffect = a.useDeathEffect;
  s.deathColor = a.deathColor;
  s.deathEffectDuration = a.deathEffectDuration;
  s.fadeOutOnDeath = a.fadeOutOnDeath;
  s.fadeOutDuration = a.fadeOutDuration;
  s.deathColorEase = a.deathColorEase;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

void EnemyTemplateContent::Load(const Field& root, TemplateRegistry& registry) {
  // The sections are processed in the order of the code below, whatever their order in the file.
  // That order carries meaning: bombs name damage areas and effects, shots and projectiles name
  // effects, and the enemy names effects, so those must be registered first. Moving a section up
  // breaks its ReadTemplate lookups.
  RejectUnknownFields(root, {"materials", "tuning", "animator", "effects", "damageAreas", "bombs", "acidPools",
                             "acidShots", "projectiles", "models", "enemy", "minions"});
  std::set<std::string> names;
  // These three come before the templates because the models look up their animator controller
  // while they are read. Tuning and animator are optional and leave the members as they are when
  // absent.
  materials.Load(root["materials"]);
  if (root.Has("tuning")) tuning.Load(root["tuning"]);
  if (root.Has("animator")) animations.Load(root["animator"]);

  for (const Field& f : root["effects"].Items(true)) {
    const std::string name = ReadName(f, names);
    // Read before the name is judged, so an effect with an unusable name still has its contents
    // checked.
    Effect e = ReadEffect(f);
    e.name = name;
    if (name.empty()) continue;
    // The closure keeps an index, not a reference, because a later push_back may move the vector's
    // elements to new memory and a reference would dangle. Entries must consequently never be
    // erased or reordered after registration. The same pattern serves the other lists below.
    const std::size_t i = effects.size();
    effects.push_back(std::move(e));
    Register(registry, f, name, [this, i](engine::GameObject& r) { BuildEffect(effects[i], r); });
  }

  for (const Field& f : root["damageAreas"].Items(true)) {
    RejectUnknownFields(f, {"name", "playerLayers", "enemyLayers", "lifetime", "criticalChance"});
    DamageArea d;
    d.name = ReadName(f, names);
    // The fallback is an empty mask, which would reach nobody. That is why leaving out either list
    // is an error here, while the enemy's own layer masks further down have defaults to fall back
    // on.
    d.playerLayers = ReadLayers(f, "playerLayers", 0);
    d.enemyLayers = ReadLayers(f, "enemyLayers", 0);
    if (!f.Has("playerLayers"))
      f["playerLayers"].Error("missing (the layers a blast against the character's side reaches)");
    if (!f.Has("enemyLayers")) f["enemyLayers"].Error("missing (the layers a blast against the enemies reaches)");
    f.ReadPositive("lifetime", d.lifetime);
    f.ReadAtLeast("criticalChance", d.criticalChance, 0.0);
    if (d.name.empty()) continue;
    const std::size_t i = damageAreas.size();
    // Copied, not moved, so d.name can still be used for the registration on the next line.
    damageAreas.push_back(d);
    Register(registry, f, d.name, [this, i](engine::GameObject& r) { BuildDamageArea(damageAreas[i], r); });
  }

  for (const Field& f : root["bombs"].Items(true)) {
    RejectUnknownFields(f, {"name", "radius", "mass", "instantExplosion", "delayBeforeExplosion", "pushForce",
                            "explosionSize", "parts", "damageArea", "explosionFX"});
    Bomb b;
    b.name = ReadName(f, names);
    f.ReadPositive("radius", b.radius);
    f.ReadPositive("mass", b.mass);
    ReadBool(f, "instantExplosion", b.instantExplosion);
    f.ReadAtLeast("delayBeforeExplosion", b.delayBeforeExplosion, 0.0);
    f.ReadAtLeast("pushForce", b.pushForce, 0);
    // The size is a scale, that is, a diameter: a value of 6 describes a blast with a radius of 3.
    // It has to be written out, since a forgotten one would silently take the struct's default.
    if (!f.Has("explosionSize")) f["explosionSize"].Error("missing (the scale of the blast; its radius is half of it)");
    f.ReadAtLeast("explosionSize", b.explosionSize, 1);
    b.parts = ReadParts(f, "parts", false);
    // Resolves only if the damage area was registered above. When the key is absent the result is
    // null, and the next line reports it, because the blast comes from this template; explosionFX,
    // in contrast, may be left out.
    b.damageArea = ReadTemplate(f, "damageArea", registry);
    if (!f.Has("damageArea")) f["damageArea"].Error("missing (the blast the bomb creates)");
    b.explosionFX = ReadTemplate(f, "explosionFX", registry);
    if (b.name.empty()) continue;
    const std::size_t i = bombs.size();
    bombs.push_back(std::move(b));
    // b has been moved from by now, so the name is taken from the stored element. The sections
    // below that move their entry do the same.
    Register(registry, f, bombs[i].name, [this, i](engine::GameObject& r) { BuildBomb(bombs[i], r); });
  }

  for (const Field& f : root["acidPools"].Items(true)) {
    RejectUnknownFields(f, {"name", "radius", "growDuration", "fadeTime", "parts"});
    AcidPool p;
    p.name = ReadName(f, names);
    f.ReadPositive("radius", p.radius);
    f.ReadPositive("growDuration", p.growDuration);
    f.ReadPositive("fadeTime", p.fadeTime);
    p.parts = ReadParts(f, "parts", true);
    if (p.name.empty()) continue;
    const std::size_t i = acidPools.size();
    acidPools.push_back(std::move(p));
    Register(registry, f, acidPools[i].name, [this, i](engine::GameObject& r) { BuildAcidPool(acidPools[i], r); });
  }

  for (const Field& f : root["acidShots"].Items(true)) {
    RejectUnknownFields(f, {"name", "radius", "lifetime", "mass", "parts", "impactVFX"});
    AcidShot s;
    s.name = ReadName(f, names);
    f.ReadPositive("radius", s.radius);
    f.ReadPositive("lifetime", s.lifetime);
    f.ReadPositive("mass", s.mass);
    s.parts = ReadParts(f, "parts", true);
    s.impactVFX = ReadTemplate(f, "impactVFX", registry);
    if (s.name.empty()) continue;
    const std::size_t i = acidShots.size();
    acidShots.push_back(std::move(s));
    Register(registry, f, acidShots[i].name, [this, i](engine::GameObject& r) { BuildAcidShot(acidShots[i], r); });
  }

  for (const Field& f : root["projectiles"].Items(true)) {
    RejectUnknownFields(f, {"name", "radius", "lifetime", "parts", "impactParticle", "bloodParticle", "metalParticle",
                            "fireTrail", "explosionParticle"});
    Projectile p;
    p.name = ReadName(f, names);
    f.ReadPositive("radius", p.radius);
    f.ReadPositive("lifetime", p.lifetime);
    p.parts = ReadParts(f, "parts", true);
    // Each of the five effects may be left out; its pointer is then null and is passed on like
    // that by BuildProjectile.
    p.impactParticle = ReadTemplate(f, "impactParticle", registry);
    p.bloodParticle = ReadTemplate(f, "bloodParticle", registry);
    p.metalParticle = ReadTemplate(f, "metalParticle", registry);
    p.fireTrail = ReadTemplate(f, "fireTrail", registry);
    p.explosionParticle = ReadTemplate(f, "explosionParticle", registry);
    if (p.name.empty()) continue;
    const std::size_t i = projectiles.size();
    projectiles.push_back(std::move(p));
    Register(registry, f, projectiles[i].name,
             [this, i](engine::GameObject& r) { BuildProjectile(projectiles[i], r); });
  }

  for (const Field& f : root["models"].Items(true)) {
    RejectUnknownFields(f, {"name", "skin", "details", "spawnPoints", "controller", "appearance"});
    Model m;
    m.name = ReadName(f, names);
    // Skin and details are kept apart because BuildModel hands just the skin to the property
    // setter. Parts that should take the enemy's colour and texture belong in the skin; details
    // are built and left as described.
    m.skin = ReadParts(f, "skin", true);
    m.details = ReadParts(f, "details", false);
    for (const Field& p : f["spawnPoints"].Items()) {
      RejectUnknownFields(p, {"name", "position"});
      // Positions are relative to the model's root. A point without a name is dropped, since the
      // catalogue refers to launch points by name and could not reach it.
      SpawnPoint point{p["name"].String(), p.Vec3("position", glm::vec3(0.0f))};
      if (!point.name.empty()) m.spawnPoints.push_back(point);
    }
    m.controller = f.String("controller", m.controller);
    // The name is tested even when it is the default, so a file whose animator section lacks the
    // default controller is reported too. The model is registered all the same, and BuildModel
    // then leaves its animator without a controller.
    if (!animations.FindController(m.controller))
      f["controller"].Error("no animator controller named " + Quoted(m.controller) + " in \"animator\"");
    m.appearance = ReadAppearance(f["appearance"]);
    if (m.name.empty()) continue;
    const std::size_t i = models.size();
    models.push_back(std::move(m));
    Register(registry, f, models[i].name, [this, i](engine::GameObject& r) { BuildModel(models[i], r); });
  }

  // There is one generic enemy, so this is a single object and not a list. Its values go straight
  // into the `enemy` member, over that member's defaults, and BuildEnemy reads them from there.
  const Field e = root["enemy"];
  if (e.IsObject()) {
    RejectUnknownFields(e, {"name",
                            "maxHealth",
                            "collider",
                            "agent",
                            "jumpDuration",
                            "jumpHeight",
                            "jumpDistance",
                            "jumpCheckInterval",
                            "trapCheckRadius",
                            "minAnimationSpeed",
                            "bossStyle",
                            "phases",
                            "DeathFX",
                            "HitFX",
                            "slowFX",
                            "animations",
                            "layers",
                            "healthBar",
                            "loot",
                            "placeholderColor"});
    Enemy& x = enemy;
    x.name = e.String("name", x.name);
    // ReadName is not used because the enemy's name may be left out in favour of a default.
    // Recording it by hand keeps a minion from taking the same name.
    names.insert(x.name);
    e.ReadPositive("maxHealth", x.maxHealth);
    if (e.Has("collider")) {
      const Field c = e["collider"];
      RejectUnknownFields(c, {"radius", "height", "center", "trigger"});
      ReadBool(c, "trigger", x.colliderIsTrigger);
      c.ReadPositive("radius", x.colliderRadius);
      c.ReadPositive("height", x.colliderHeight);
      x.colliderCenter = c.Vec3("center", x.colliderCenter);
    }
    if (e.Has("agent")) {
      const Field a = e["agent"];
      RejectUnknownFields(a, {"radius", "height", "baseOffset", "angularSpeed"});
      a.ReadPositive("radius", x.agentRadius);
      a.ReadPositive("height", x.agentHeight);
      x.agentBaseOffset = a.Float("baseOffset", x.agentBaseOffset);
      a.ReadAtLeast("angularSpeed", x.agentAngularSpeed, 0.0);
    }
    e.ReadPositive("jumpDuration", x.jumpDuration);
    e.ReadAtLeast("jumpHeight", x.jumpHeight, 0.0);
    e.ReadAtLeast("jumpDistance", x.jumpDistance, 0.0);
    e.ReadPositive("jumpCheckInterval", x.jumpCheckInterval);
    e.ReadAtLeast("trapCheckRadius", x.trapCheckRadius, 0.0);
    e.ReadAtLeast("minAnimationSpeed", x.minAnimationSpeed, 0.0);
    if (e.Has("bossStyle")) {
      // Enum accepts the name of any behaviour, so the narrower rule needs the separate test
      // below: "Leaper" is a known name but is still reported for a boss.
      x.bossStyle = e["bossStyle"].Enum(EnumTraits<EnemyBehavior>::names, x.bossStyle);
      if (x.bossStyle != EnemyBehavior::Melee && x.bossStyle != EnemyBehavior::Shooting &&
          x.bossStyle != EnemyBehavior::Summoner)
        e["bossStyle"].Error("a boss fights as Melee, Shooting or Summoner");
    }
    if (e.Has("phases")) {
      const Field p = e["phases"];
      RejectUnknownFields(p, {"hasPhases", "phaseCount", "phaseHealthThresholds", "phaseTransitionFX"});
      ReadBool(p, "hasPhases", x.hasPhases);
      p.ReadAtLeast("phaseCount", x.phaseCount, 1);
      if (p.Has("phaseHealthThresholds")) {
        // The list replaces the default thresholds as a whole. Each value is compared with the one
        // before it: [0.6, 0.3] passes, [0.3, 0.6] is reported at index 1, and equal neighbours
        // are allowed.
        x.phaseHealthThresholds = p["phaseHealthThresholds"].Floats();
        for (std::size_t i = 0; i < x.phaseHealthThresholds.size(); ++i) {
          const float v = x.phaseHealthThresholds[i];
          if (v < 0.0f || v > 1.0f) p["phaseHealthThresholds"][i].Error("a health fraction lies between 0 and 1");
          if (i > 0 && v > x.phaseHealthThresholds[i - 1])
            p["phaseHealthThresholds"][i].Error("thresholds go down from phase to phase");
        }
      }
      // The first phase needs no threshold: three phases need two, one phase needs none, and
      // surplus entries are accepted. The test stands outside the block above, so raising
      // phaseCount alone is checked against the default thresholds. The cast keeps the comparison
      // signed.
      if (static_cast<int>(x.phaseHealthThresholds.size()) < x.phaseCount - 1)
        p["phaseHealthThresholds"].Error("needs at least phaseCount - 1 = " + std::to_string(x.phaseCount - 1) +
                                         " entries");
      // Cleared first, so a "phases" object without this list leaves the enemy with no transition
      // effects instead of the defaults.
      x.phaseTransitionFX.clear();
      const Field fx = p["phaseTransitionFX"];
      for (std::size_t i = 0; i < fx.Size(); ++i) {
        const Field item = fx[i];
        const std::string name = item.String();
        // ReadTemplate is not used here because positions matter: an empty name is a deliberate
        // gap and stores null without an error. An unknown name also stores null after its error,
        // so the entries behind it keep their index.
        const engine::ObjectTemplate* t = name.empty() ? nullptr : registry.FindTemplate(name);
        if (!name.empty() && !t) item.Error("no object template named " + Quoted(name));
        x.phaseTransitionFX.push_back(t);
      }
    }
    x.deathFX = ReadTemplate(e, "DeathFX", registry);
    x.hitFX = ReadTemplate(e, "HitFX", registry);
    x.slowFX = ReadTemplate(e, "slowFX", registry);
    if (e.Has("animations")) {
      const Field a = e["animations"];
      RejectUnknownFields(
          a, {"hasDeathAnimation", "hasIdleAnimation", "hasAttackAnimation", "hasHitAnimation", "hasSpecialAnimation"});
      ReadBool(a, "hasDeathAnimation", x.hasDeathAnimation);
      ReadBool(a, "hasIdleAnimation", x.hasIdleAnimation);
      ReadBool(a, "hasAttackAnimation", x.hasAttackAnimation);
      ReadBool(a, "hasHitAnimation", x.hasHitAnimation);
      ReadBool(a, "hasSpecialAnimation", x.hasSpecialAnimation);
    }
    if (e.Has("layers")) {
      const Field l = e["layers"];
      RejectUnknownFields(l, {"player", "trap", "platform"});
      // Each mask falls back to the enemy's own default. A list in the file replaces that mask
      // completely, so a layer that should remain has to be listed again.
      x.playerLayer = ReadLayers(l, "player", x.playerLayer);
      x.trapLayer = ReadLayers(l, "trap", x.trapLayer);
      x.platformLayer = ReadLayers(l, "platform", x.platformLayer);
    }
    if (e.Has("healthBar")) {
      const Field h = e["healthBar"];
      HealthBar& b = x.healthBar;
      RejectUnknownFields(
          h, {"height", "size", "fillColor", "catchUpColor", "backgroundColor", "eliteHealthColor", "bossHealthColor",
              "detectedSprite", "targetedSprite", "detectedColor", "targetedColor", "markerSize"});
      h.ReadAtLeast("height", b.height, 0.0);
      if (h.Has("size")) b.size = h["size"].Vec2(b.size);
      ReadColor(h, "fillColor", b.fillColor);
      ReadColor(h, "catchUpColor", b.catchUpColor);
      ReadColor(h, "backgroundColor", b.backgroundColor);
      ReadColor(h, "eliteHealthColor", b.eliteHealthColor);
      ReadColor(h, "bossHealthColor", b.bossHealthColor);
      b.detectedSprite = h.String("detectedSprite", b.detectedSprite);
      b.targetedSprite = h.String("targetedSprite", b.targetedSprite);
      ReadColor(h, "detectedColor", b.detectedColor);
      ReadColor(h, "targetedColor", b.targetedColor);
      h.ReadPositive("markerSize", b.markerSize);
    }
    if (e.Has("loot")) {
      const Field l = e["loot"];
      RejectUnknownFields(l, {"XPToGive", "ResourcesToGive", "cargoTrailFX"});
      l.ReadAtLeast("XPToGive", x.XPToGive, 0.0);
      x.cargoTrailFX = ReadTemplate(l, "cargoTrailFX", registry);
      // With a "loot" object present, its resource list is the whole list: leaving ResourcesToGive
      // out means no resources, not the default ones. Without a "loot" object the defaults stay.
      x.ResourcesToGive.clear();
      for (const Field& s : l["ResourcesToGive"].Items()) {
        RejectUnknownFields(s, {"type", "amount"});
        EnemyResourcesManager::ResourceStock stock;
        stock.type = s["type"].Enum(EnumTraits<ResourceType>::names, ResourceType::Coins);
        stock.amount = s["amount"].Float();
        s["amount"].AtLeast(0.0);
        x.ResourcesToGive.push_back(stock);
      }
    }
    ReadColor(e, "placeholderColor", x.placeholderColor);
    // No index is needed, as there is one enemy. The builder reads the member when it runs, so it
    // works with the values as they are then.
    Register(registry, e, x.name, [this](engine::GameObject& r) { BuildEnemy(r); });
  } else {
    e.Members(true);  // reports that it is missing or what it is instead
  }

  for (const Field& f : root["minions"].Items()) {
    RejectUnknownFields(f, {"name", "enemyVariant", "enemyColorType", "enemyDifficulty"});
    Minion m;
    m.name = ReadName(f, names);
    m.enemyVariant = f["enemyVariant"].Enum(EnumTraits<EnemyVariant>::names, m.enemyVariant);
    // Colour and difficulty are optional and keep the defaults of the Minion struct. The variant
    // is read without such a guard, because it decides which catalogue entry the minion is dressed
    // from.
    if (f.Has("enemyColorType"))
      m.enemyColorType = f["enemyColorType"].Enum(EnumTraits<EnemyColorType>::names, m.enemyColorType);
    if (f.Has("enemyDifficulty"))
      m.enemyDifficulty = f["enemyDifficulty"].Enum(EnumTraits<eDifficulty>::names, m.enemyDifficulty);
    if (m.name.empty()) continue;
    const std::size_t i = minions.size();
    minions.push_back(m);
    Register(registry, f, m.name, [this, i](engine::GameObject& r) { BuildMinion(minions[i], r); });
  }
}

void EnemyTemplateContent::Check(const EnemiesData& catalogue, const TemplateRegistry& registry,
                                 engine::content::ContentDiagnostics& diagnostics) const {
  // Nothing is changed here, only reported. Errors are filed under the file that has to be edited:
  // references made by the catalogue under this one, faults of the minions under kFile.
  const std::string catalogueFile = "content/enemies.json";
  // An empty name means that no default material is set and is not an error.
  if (!catalogue.DefaultEnemyMaterial.empty() && !materials.Has(catalogue.DefaultEnemyMaterial))
    diagnostics.Error(catalogueFile, "DefaultEnemyMaterial",
                      "no material named " + Quoted(catalogue.DefaultEnemyMaterial) + " in " + kFile);

  // Every template the catalogue names must be described (not left a placeholder).
  auto described = [&](const engine::ObjectTemplate* t, const std::string& path) {
    // Null is an unset reference and passes. A name that was mentioned but never described is
    // still a placeholder in the registry, which is what this detects; it can be told only after
    // the descriptions have been loaded.
    if (t && registry.IsPlaceholder(t->name))
      diagnostics.Error(catalogueFile, path, "template " + Quoted(t->name) + " is not described in " + kFile);
  };
  for (std::size_t i = 0; i < catalogue.EnemyTypePropertiesDefinition.size(); ++i)
    described(catalogue.EnemyTypePropertiesDefinition[i].LighteningTrailFX,
              "EnemyTypePropertiesDefinition[" + std::to_string(i) + "].LighteningTrailFX");

  for (std::size_t i = 0; i < catalogue.Enemies.size(); ++i) {
    const EnemyData& entry = catalogue.Enemies[i];
    // Start of the path shown in the errors, so the third entry reads like
    // "Enemies[2].enemyProperties.screamFX".
    const std::string at = "Enemies[" + std::to_string(i) + "].";
    described(entry.modelTemplate, at + "modelTemplate");
    const EnemyProperties& p = entry.enemyProperties;
    // Pairs each template pointer of EnemyProperties with its key, so the error can name the
    // field. A template field added to EnemyProperties needs a line here, or its missing
    // description goes unnoticed.
    const std::pair<const engine::ObjectTemplate*, const char*> refs[] = {
        {p.projectileTemplate, "projectileTemplate"},
        {p.throwableTemplate, "throwableTemplate"},
        {p.explosionFX, "explosionFX"},
        {p.summonedEnemyTemplate, "summonedEnemyTemplate"},
        {p.summonVFX, "summonVFX"},
        {p.screamFX, "screamFX"},
        {p.acidPoolTemplate, "acidPoolTemplate"}};
    for (const auto& [t, key] : refs) described(t, at + "enemyProperties." + key);

    for (std::size_t d = 0; d < entry.enemyDefinition.size(); ++d) {
      const EnemyDefinition& def = entry.enemyDefinition[d];
      // The custom material is looked up only when the definition selects it; a name left beside
      // the base material type is ignored. An empty name stands for none and passes.
      if (def.MaterialType == EnemyMaterialType::Custom && !def.customMaterial.empty() &&
          !materials.Has(def.customMaterial))
        diagnostics.Error(catalogueFile, at + "enemyDefinition[" + std::to_string(d) + "].customMaterial",
                          "no material named " + Quoted(def.customMaterial) + " in " + kFile);
    }

    // The launch point is a part of the model.
    if (!p.projectileSpawnPoint.empty() && entry.modelTemplate) {
      // Searches the models described in this content. A model template registered by other code
      // is not in the list, so its launch points are unknown here and the test is skipped rather
      // than reported.
      const auto model = std::find_if(models.begin(), models.end(),
                                      [&](const Model& m) { return m.name == entry.modelTemplate->name; });
      if (model != models.end() && std::none_of(model->spawnPoints.begin(), model->spawnPoints.end(),
                                                [&](const SpawnPoint& s) { return s.name == p.projectileSpawnPoint; }))
        diagnostics.Error(catalogueFile, at + "enemyProperties.projectileSpawnPoint",
                          "model " + Quoted(model->name) + " has no launch point " + Quoted(p.projectileSpawnPoint) +
                              " (its spawnPoints in " + kFile + ")");
    }
  }
  for (std::size_t i = 0; i < minions.size(); ++i) {
    // A negative index means that the catalogue has no entry for the variant, so there would be no
    // model or values to dress the minion with.
    if (catalogue.GetResourceIndexFromType(minions[i].enemyVariant) < 0)
      diagnostics.Error(kFile, "minions[" + std::to_string(i) + "].enemyVariant",
                        "variant " + Quoted(EnumName(minions[i].enemyVariant)) + " has no catalogue entry");
  }
}

// ---------------------------------------------------------------------------------------------
// Builders

void EnemyTemplateContent::BuildEffect(const Effect& effect, engine::GameObject& root) const {
  // Parts, particles and trail are independent and may be combined on one root.
  ModelPart::BuildAll(effect.parts, root.transform());
  if (effect.hasParticles) {
    auto& p = root.AddComponent<engine::ParticleSystem>();
    p.duration = effect.duration;
    p.looping = effect.looping;
    // Assigned only when given, so an omitted range keeps what the component was created with. The
    // plain values below are always written, since the description carries defaults for them.
    if (effect.lifetimeRange) p.startLifetime = *effect.lifetimeRange;
    if (effect.speedRange) p.startSpeed = *effect.speedRange;
    if (effect.sizeRange) p.startSize = *effect.sizeRange;
    if (effect.color) p.startColor = *effect.color;
    p.rateOverTime = effect.rate;
    p.bursts = effect.bursts;
    p.shape = effect.shape;
    p.shapeRadius = effect.shapeRadius;
    p.shapeAngle = effect.shapeAngle;
    p.gravityModifier = effect.gravity;
    p.maxParticles = effect.maxParticles;
    p.simulationSpace = effect.worldSpace ? engine::ParticleSystem::SimulationSpace::World
                                          : engine::ParticleSystem::SimulationSpace::Local;
  }
  // Goes through EnemyRendering because this source includes the collider headers, which cannot be
  // combined with the renderer headers.
  if (effect.hasTrail) EnemyRendering::AddTrail(root, effect.trailTime, effect.trailWidth, effect.trailColor);
  // The delay counts from the moment the effect is built, also for a looping one. A lifetime of 0
  // must not reach Destroy, as it stands for no automatic removal.
  if (effect.lifetime > 0.0f) root.scene().Destroy(root, effect.lifetime);
}

void EnemyTemplateContent::BuildModel(const Model& model, engine::GameObject& root) const {
  std::vector<engine::GameObject*> skin;
  // The order of the skin in the content is kept, because AssignSkin gives the first two parts
  // special roles: the first becomes the setter's main mesh and the second its base.
  for (const ModelPart& part : model.skin) skin.push_back(&part.Build(root.transform()));
  ModelPart::BuildAll(model.details, root.transform());
  // Each launch point becomes an empty child bearing the point's name, which is how a catalogue
  // entry's projectileSpawnPoint can find it.
  for (const SpawnPoint& point : model.spawnPoints)
    Child(root, point.name).transform().SetLocalPosition(point.position);

  auto& animator = root.AddComponent<engine::Animator>();
  // An unknown controller was already reported by Load; the model is then built with an animator
  // that has none assigned.
  if (auto controller = animations.FindController(model.controller)) animator.SetController(controller);
  auto& setter = root.AddComponent<EnemyPropertySetter>();
  ApplyAppearance(model.appearance, setter);
  // A plain pointer into this object, shared by the models built from it. The library must stay
  // alive for as long as a model may still look up its materials.
  setter.materials = &materials;
  setter.animator = &animator;
  EnemyRendering::AssignSkin(setter, skin);
  root.AddComponent<EnemyAnimationEvents>();
}

void EnemyTemplateContent::BuildProjectile(const Projectile& p, engine::GameObject& root) const {
  root.SetTag(std::string(engine::Tags::kBullet));
  ModelPart::BuildAll(p.parts, root.transform());
  auto& body = root.AddComponent<engine::Rigidbody>();
  // Without gravity the projectile does not drop on its way, unlike the acid shot below.
  body.SetUseGravity(false);
  // A trigger reports overlaps without a physical response, so the projectile does not bounce off
  // or push what it touches.
  root.AddComponent<engine::SphereCollider>(p.radius).SetTrigger(true);
  // The qualification is needed: inside this class, plain Projectile means the nested description
  // struct, while game::Projectile is the component. DamageArea and AcidPool are qualified below
  // for the same reason.
  auto& projectile = root.AddComponent<game::Projectile>();
  projectile.impactParticle = p.impactParticle;
  projectile.bloodParticle = p.bloodParticle;
  projectile.metalParticle = p.metalParticle;
  projectile.fireTrail = p.fireTrail;
  projectile.explosionParticle = p.explosionParticle;
  // An upper limit on the flight: a projectile that meets nothing is removed after its lifetime.
  root.scene().Destroy(root, p.lifetime);
}

void EnemyTemplateContent::BuildAcidShot(const AcidShot& s, engine::GameObject& root) const {
  ModelPart::BuildAll(s.parts, root.transform());
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetMass(s.mass);
  // Gravity bends the flight into an arc, and the collider is not made a trigger as the
  // projectile's is. The lifetime is given to the component instead of being scheduled here with
  // Destroy.
  body.SetUseGravity(true);
  root.AddComponent<engine::SphereCollider>(s.radius);
  auto& acid = root.AddComponent<game::AcidProjectile>();
  acid.impactVFX = s.impactVFX;
  acid.lifetime = s.lifetime;
}

void EnemyTemplateContent::BuildAcidPool(const AcidPool& p, engine::GameObject& root) const {
  ModelPart::BuildAll(p.parts, root.transform());
  auto& pool = root.AddComponent<game::AcidPool>();
  pool.radius = p.radius;
  pool.growDuration = p.growDuration;
  pool.fadeTime = p.fadeTime;
}

void EnemyTemplateContent::BuildDamageArea(const DamageArea& d, engine::GameObject& root) const {
  auto& area = root.AddComponent<game::DamageArea>();
  area.playerLayerMask = d.playerLayers;
  area.enemiesLayerMask = d.enemyLayers;
  area.lifetime = d.lifetime;
  area.criticalChance = d.criticalChance;
}

void EnemyTemplateContent::BuildBomb(const Bomb& b, engine::GameObject& root) const {
  ModelPart::BuildAll(b.parts, root.transform());
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetMass(b.mass);
  root.AddComponent<engine::SphereCollider>(b.radius);
  // The bomb does not carry its blast; it holds the templates of the damage area and the effect,
  // together with the size and the delay. Either template may be null if its reference could not
  // be resolved by Load.
  auto& bomb = root.AddComponent<ExplosiveProps>();
  bomb.m_propsType = eExplosiveProps::Bomb;
  bomb.m_InstantExplosion = b.instantExplosion;
  bomb.m_DelayBeforeExplosion = b.delayBeforeExplosion;
  bomb.pushForce = b.pushForce;
  bomb.m_ExplosionSize = b.explosionSize;
  bomb.damageAreaTemplate = b.damageArea;
  bomb.m_ExplosionFX = b.explosionFX;
}

void EnemyTemplateContent::BuildEnemy(engine::GameObject& root) const {
  const Enemy& e = enemy;
  root.SetTag(std::string(engine::Tags::kEnemy));
  root.SetLayer(engine::Layers::kEnemy);

  // Added first but filled in at the end, once the collider, the container and the interface parts
  // that it refers to exist.
  auto& controller = root.AddComponent<EnemyAIController>();
  auto& agent = root.AddComponent<engine::NavMeshAgent>();
  agent.radius = e.agentRadius;
  agent.height = e.agentHeight;
  agent.baseOffset = e.agentBaseOffset;
  agent.angularSpeed = e.agentAngularSpeed;
  auto& collider = root.AddComponent<engine::CapsuleCollider>(e.colliderRadius, e.colliderHeight, e.colliderCenter);
  collider.SetTrigger(e.colliderIsTrigger);
  // Gives the enemy a visible body while it has no model. The component is kept so that the
  // controller can switch it off.
  engine::Component& placeholder = EnemyRendering::AddPlaceholderMesh(root, e.placeholderColor);
  auto& loot = root.AddComponent<EnemyResourcesManager>();
  loot.XPToGive = e.XPToGive;
  loot.ResourcesToGive = e.ResourcesToGive;
  loot.cargoTrailFX = e.cargoTrailFX;

  // An empty holder for the variant's model. Rank scaling is applied to this child, so the health
  // bar, which is its sibling, does not grow along with a boss.
  engine::GameObject& container = Child(root, "Model");

  // The health bar and the markers, on a world-space canvas above the head.
  const HealthBar& h = e.healthBar;
  engine::GameObject& bar = Child(root, "HealthBar");
  bar.transform().SetLocalPosition({0.0f, h.height, 0.0f});
  constexpr float kUnitsPerCanvasUnit = 0.01f;
  bar.transform().SetLocalScale(glm::vec3(kUnitsPerCanvasUnit));
  bar.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  // Sizes in the content are world units, and the canvas is scaled by 0.01, so they are divided by
  // it here. A bar 1.2 wide becomes 120 canvas units, which the scale brings back to 1.2. The same
  // factor must serve both steps.
  const glm::vec2 size = h.size / kUnitsPerCanvasUnit;
  engine::RectTransform::Of(bar).SetSizeDelta(size);
  engine::Image& background = Picture(UiChild(bar, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}), h.backgroundColor);
  // The inset of 4 canvas units, 0.04 in the world, leaves a rim of background visible. The slider
  // uses the same inset, so both bars cover the same area.
  engine::Image& under = Picture(UiChild(bar, "CatchUp", {0, 0}, {1, 1}, {0, 0}, {-4, -4}), h.catchUpColor);
  under.SetType(engine::Image::Type::Filled);
  under.SetFillMethod(engine::Image::FillMethod::Horizontal);
  engine::RectTransform& sliderRect = UiChild(bar, "Slider", {0, 0}, {1, 1}, {0, 0}, {-4, -4});
  auto& slider = sliderRect.gameObject().AddComponent<engine::Slider>();
  // The slider only displays health and must not react to input.
  slider.SetInteractable(false);
  engine::RectTransform& fillRect = UiChild(sliderRect.gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  engine::Image& fill = Picture(fillRect, h.fillColor);
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  slider.SetFillRect(&fillRect);

  // The strip is two markers wide and is anchored to the middle of the bar's top edge. A
  // markerSize of 0.3 gives 30 canvas units: a strip of 60 by 30, moved up by 30. The two pictures
  // are set 15 inward from its left and right ends, so they sit side by side.
  const float marker = h.markerSize / kUnitsPerCanvasUnit;
  engine::RectTransform& markers =
      UiChild(bar, "Markers", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, marker}, {2 * marker, marker});
  // The markers get a canvas of their own, and this is the one that the controller receives as
  // _canvas. What it does to that canvas therefore leaves the health bar alone.
  auto& markerCanvas = markers.gameObject().AddComponent<engine::Canvas>();
  markerCanvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  markers.gameObject().AddComponent<engine::CanvasGroup>();
  engine::Image& detected =
      Picture(UiChild(markers.gameObject(), "Detected", {0, 0.5f}, {0, 0.5f}, {marker * 0.5f, 0}, {marker, marker}),
              h.detectedColor, h.detectedSprite);
  engine::RectTransform& targetedRect =
      UiChild(markers.gameObject(), "Targeted", {1, 0.5f}, {1, 0.5f}, {-marker * 0.5f, 0}, {marker, marker});
  engine::Image& targeted = Picture(targetedRect, h.targetedColor, h.targetedSprite);
  // A group of its own lets the targeted picture be faded apart from the detected one, on top of
  // the group for the whole strip.
  targetedRect.gameObject().AddComponent<engine::CanvasGroup>();

  // The controller's settings.
  controller.maxHealth = e.maxHealth;
  controller.playerLayer = e.playerLayer;
  controller.trapLayer = e.trapLayer;
  controller._PlatformLayer = e.platformLayer;
  controller.jumpDuration = e.jumpDuration;
  controller.jumpHeight = e.jumpHeight;
  controller.jumpDistance = e.jumpDistance;
  controller._jumpCheckInterval = e.jumpCheckInterval;
  controller.trapCheckRadius = e.trapCheckRadius;
  controller.minAnimationSpeed = e.minAnimationSpeed;
  controller.bossStyle = e.bossStyle;
  controller.hasPhases = e.hasPhases;
  controller.phaseCount = e.phaseCount;
  controller.phaseHealthThresholds = e.phaseHealthThresholds;
  controller.phaseTransitionFX = e.phaseTransitionFX;
  controller.DeathFX = e.deathFX;
  controller.HitFX = e.hitFX;
  controller.slowFX = e.slowFX;
  controller.hasDeathAnimation = e.hasDeathAnimation;
  controller.hasIdleAnimation = e.hasIdleAnimation;
  controller.hasAttackAnimation = e.hasAttackAnimation;
  controller.hasHitAnimation = e.hasHitAnimation;
  controller.hasSpecialAnimation = e.hasSpecialAnimation;
  controller.eliteHealthColor = h.eliteHealthColor;
  controller.bossHealthColor = h.bossHealthColor;
  // An optional hook for further dressing of the bar from the loot. It runs once the bar and the
  // loot component are complete; when none is set, the step is skipped.
  if (dressLoot) dressLoot(bar, loot);
  // From here on the controller is connected to parts of its own object. They were created above
  // as the root's components and children, so a part added or renamed there has to be matched
  // here.
  controller._canvas = &markerCanvas;
  controller._detectedImage = &detected;
  controller._targetedImage = &targeted;
  controller.healthSlider = &slider;
  controller.healthSliderSubstract = &under;
  controller.healthSliderBackground = &background;
  controller.healthBarRoot = &bar;
  controller.modelContainer = &container;
  controller.placeholderRenderer = &placeholder;
  controller.rootCollider = &collider;
  // One tuning object is shared by the enemies built here instead of being copied, so it must
  // outlive them, and a change to it reaches the enemies that already exist.
  controller.tuning = &tuning;
}

void EnemyTemplateContent::BuildMinion(const Minion& minion, engine::GameObject& root) const {
  // A minion is the generic enemy with three choices preset, so changes to BuildEnemy reach
  // minions as well. It is called directly, not through the registry, and also attaches the
  // controller, which is why the lookup below is not tested for null.
  BuildEnemy(root);
  auto* controller = root.GetComponent<EnemyAIController>();
  controller->enemyVariant = minion.enemyVariant;
  controller->enemyColorType = minion.enemyColorType;
  controller->enemyDifficulty = minion.enemyDifficulty;
}

}  // namespace game
