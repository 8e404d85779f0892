/*
 * Reads the trap content file into plain settings and turns those settings into object templates.
 * Load walks the sections in a fixed order, reports problems to the diagnostics and carries on, so
 * one run can show many mistakes. RegisterTemplates then adds a template for each named entry and
 * resolves the references between them by name. The templates keep pointers to the settings, so
 * loading has to be finished before registering, and this object has to outlive the templates. The
 * lookups at the end serve the code that places traps and props.
 */
#include "game/traps/TrapContent.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"
#include "game/scene/TemplateRegistry.h"
#include "game/traps/TrapEffectTemplates.h"
#include "game/traps/TrapTemplates.h"

namespace game {

namespace {

using engine::content::Field;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Catches misspelled keys, which would otherwise leave a default in place unnoticed. The error is
// put on the unknown field itself, and reading goes on. A field that is not an object is passed
// over here and left to the caller.
void RejectUnknown(const Field& f, std::initializer_list<std::string_view> known) {
  if (!f.IsObject()) return;
  for (const auto& [key, value] : f.Members()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) value.Error("unknown field");
  }
}

// The setting's present value is the fallback, so a missing key keeps the default.
void ReadBool(const Field& f, std::string_view key, bool& out) { out = f.Bool(key, out); }

// An empty result means the key is absent or its value was refused, which lets the caller tell
// "not given" from a real 0. With `positive` a 0 is refused; without it 0 is accepted and only
// negative numbers are refused.
std::optional<float> ReadOptionalFloat(const Field& f, std::string_view key, bool positive) {
  if (!f.Has(key)) return std::nullopt;
  float value = 0.0f;
  const Field v = f[key];
  value = v.Float();
  if (!v.IsNumber() || (positive ? !v.Positive() : !v.AtLeast(0.0))) return std::nullopt;
  return value;
}

// Returns an empty string when the name is unusable, and the callers then drop the entry. The set
// is shared by all the sections that define templates, because their names end up in one registry:
// an effect and a projectile both called "Spark" would clash, and the second one is reported.
std::string ReadName(const Field& f, std::set<std::string>& names) {
  const Field n = f["name"];
  const std::string name = n.String();
  if (!n.IsString()) return {};
  if (name.empty()) {
    n.Error("must not be empty");
    return {};
  }
  if (!names.insert(name).second) {
    n.Error("the name " + Quoted(name) + " is already used in this file");
    return {};
  }
  return name;
}

// Only the name and its place in the file are taken here; `tmpl` is filled later by
// RegisterTemplates. The file and path are kept so that a name that resolves to nothing can be
// reported at the field that gave it. A missing key gives an empty name, which means no reference.
TemplateReference ReadReference(const Field& f, std::string_view key) {
  TemplateReference r;
  if (!f.Has(key)) return r;
  const Field v = f[key];
  r.name = v.String();
  r.file = v.File();
  r.path = v.Path();
  if (v.IsString() && r.name.empty()) v.Error("must not be empty (leave the field out for none)");
  return r;
}

// Combines the named layers into one bit mask. A name that matches no layer is reported and
// skipped while the others still count, and an empty list gives 0, which is no layer at all. The
// fallback is used only when the key is absent or its value is not a list.
engine::LayerMask ReadLayers(const Field& f, std::string_view key, engine::LayerMask fallback) {
  if (!f.Has(key)) return fallback;
  const Field list = f[key];
  engine::LayerMask mask = 0;
  for (const Field& item : list.Items()) {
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

// Accepts one number or a pair: 2 gives lo = hi = 2, and [1, 3] gives lo = 1 and hi = 3. A pair
// such as [3, 1] is reported and leaves both values as they were. [0, 2] passes for speed but not
// for lifetime or size, which ask for `positive`.
void ReadRange(const Field& f, std::string_view key, float& lo, float& hi, bool positive) {
  if (!f.Has(key)) return;
  const Field v = f[key];
  if (v.IsNumber()) {
    float value = lo;
    (positive ? f.ReadPositive(key, value) : f.ReadAtLeast(key, value, 0.0));
    lo = hi = value;
    return;
  }
  const std::vector<float> pair = v.Floats();
  if (!v.IsArray()) return;
  if (pair.size() != 2) {
    v.Error("expected a number or [min, max]");
    return;
  }
  if (pair[0] > pair[1] || pair[0] < 0.0f || (positive && pair[0] <= 0.0f)) {
    v.Error(positive ? "expected 0 < min <= max" : "expected 0 <= min <= max");
    return;
  }
  lo = pair[0];
  hi = pair[1];
}

TrapParticleSettings ReadParticles(const Field& f) {
  TrapParticleSettings p;
  if (!f.IsObject()) {
    f.Error("expected an object of particle settings");
    return p;
  }
  RejectUnknown(f, {"burst", "rate", "duration", "looping", "playOnAwake", "lifetime", "speed", "size", "color",
                    "shape", "radius", "angle", "gravity"});
  f.ReadAtLeast("burst", p.burst, 0);
  f.ReadAtLeast("rate", p.rate, 0.0);
  f.ReadPositive("duration", p.duration);
  ReadBool(f, "looping", p.looping);
  ReadBool(f, "playOnAwake", p.playOnAwake);
  ReadRange(f, "lifetime", p.lifetimeMin, p.lifetimeMax, true);
  ReadRange(f, "speed", p.speedMin, p.speedMax, false);
  ReadRange(f, "size", p.sizeMin, p.sizeMax, true);
  if (f.Has("color")) {
    const Field c = f["color"];
    // A list of two whose first element is not a number is taken as two colours. Anything else is
    // read as one colour used for both ends, so a plain list of channel numbers such as [1, 0, 0]
    // is not mistaken for a pair.
    if (c.IsArray() && c.Size() == 2 && !(*c.Json())[0].is_number()) {
      p.colorA = c[std::size_t{0}].Color(p.colorA);
      p.colorB = c[std::size_t{1}].Color(p.colorB);
    } else {
      p.colorA = p.colorB = c.Color(p.colorA);
    }
  }
  if (f.Has("shape")) {
    const std::string shape = f["shape"].String();
    if (shape == "Sphere" || shape == "Hemisphere" || shape == "Cone" || shape == "Point") {
      p.shape = shape;
    } else if (f["shape"].IsString()) {
      f["shape"].Error("unknown shape " + Quoted(shape) + " (expected Sphere, Hemisphere, Cone or Point)");
    }
  }
  f.ReadAtLeast("radius", p.radius, 0.0);
  f.ReadAtLeast("angle", p.angle, 0.0);
  if (f.Has("gravity")) p.gravity = f["gravity"].Float(p.gravity);
  // Tested on the final values, defaults included: either a burst or a rate above 0 is enough.
  if (p.burst == 0 && p.rate == 0.0f) f.Error("emits nothing: give \"burst\" or \"rate\"");
  return p;
}

TrapTrailSettings ReadTrail(const Field& f) {
  TrapTrailSettings t;
  if (!f.IsObject()) {
    f.Error("expected an object with \"time\", \"width\" and \"color\"");
    return t;
  }
  RejectUnknown(f, {"time", "width", "color"});
  f.ReadPositive("time", t.time);
  f.ReadPositive("width", t.width);
  t.color = f.Color("color", t.color);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- loading

bool TrapContent::Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  // The diagnostics may already hold errors from other content, so success means that none were
  // added here, not that there are none. With 3 errors before and 3 after, the result is true;
  // with 4 after, it is false.
  const std::size_t before = diagnostics.Count();
  const auto doc = engine::content::ContentDocument::Load((contentDir / kFile).string(), diagnostics, file_);
  if (doc.Loaded()) Load(doc.Root());
  return diagnostics.Count() == before;
}

// The order of the sections matters in two places: the names gathered by the earlier sections are
// what the trap templates are checked against, and the props must be read before the level
// placements that look them up.
void TrapContent::Load(const Field& root) {
  if (!root.IsObject()) {
    root.Error("expected an object with \"traps\"");
    return;
  }
  file_ = root.File();
  RejectUnknown(root, {"combat", "healthBar", "traps", "projectiles", "effects", "damageAreas", "props", "levelProps"});
  std::set<std::string> names;

  if (root.Has("combat")) {
    const Field c = root["combat"];
    RejectUnknown(c, {"directCriticalChance", "projectileCriticalChancePercent", "pushTime", "burnTickInterval",
                      "projectileBurnDuration", "grenadeSpeedMultiplier", "grenadeMinAngle", "grenadeAngleRange",
                      "grenadeMinSpeedFactor", "grenadeMinDistance", "onHitEffectLifetime", "chainEffectLifetime",
                      "chainDamageFactor", "activationEffectLifetime", "returnRotationFactor", "shotVolume",
                      "minAnimationSpeed", "maxAnimationSpeed"});
    c.ReadAtLeast("directCriticalChance", combat.directCriticalChance, 0.0);
    c.ReadAtLeast("projectileCriticalChancePercent", combat.projectileCriticalChancePercent, 0.0);
    c.ReadAtLeast("pushTime", combat.pushTime, 0.0);
    c.ReadPositive("burnTickInterval", combat.burnTickInterval);
    c.ReadAtLeast("projectileBurnDuration", combat.projectileBurnDuration, 0.0);
    c.ReadPositive("grenadeSpeedMultiplier", combat.grenadeSpeedMultiplier);
    c.ReadAtLeast("grenadeMinAngle", combat.grenadeMinAngle, 0.0);
    c.ReadAtLeast("grenadeAngleRange", combat.grenadeAngleRange, 0.0);
    c.ReadAtLeast("grenadeMinSpeedFactor", combat.grenadeMinSpeedFactor, 0.0);
    c.ReadPositive("grenadeMinDistance", combat.grenadeMinDistance);
    c.ReadAtLeast("onHitEffectLifetime", combat.onHitEffectLifetime, 0.0);
    c.ReadAtLeast("chainEffectLifetime", combat.chainEffectLifetime, 0.0);
    c.ReadAtLeast("chainDamageFactor", combat.chainDamageFactor, 0.0);
    c.ReadAtLeast("activationEffectLifetime", combat.activationEffectLifetime, 0.0);
    c.ReadAtLeast("returnRotationFactor", combat.returnRotationFactor, 0.0);
    c.ReadAtLeast("shotVolume", combat.shotVolume, 0.0);
    c.ReadPositive("minAnimationSpeed", combat.minAnimationSpeed);
    c.ReadPositive("maxAnimationSpeed", combat.maxAnimationSpeed);
    // The sum is tested after reading, so a file that sets only one of the two angles is checked
    // against the other's default. 40 + 45 = 85 passes, while 40 + 50 = 90 is reported, since that
    // launch would go straight up and cover no distance. The animation speeds below are compared
    // in the same way.
    if (combat.grenadeMinAngle + combat.grenadeAngleRange >= 90.0f)
      c["grenadeAngleRange"].Error("the steepest launch angle must stay below 90 degrees");
    if (combat.minAnimationSpeed > combat.maxAnimationSpeed)
      c["maxAnimationSpeed"].Error("must not be below minAnimationSpeed");
  }

  if (root.Has("healthBar")) {
    const Field h = root["healthBar"];
    RejectUnknown(h, {"height", "size", "backgroundColor", "progressColor", "firstLevelColor", "secondLevelColor",
                      "visibleTime", "fadeTime", "rotation"});
    h.ReadAtLeast("height", healthBar.height, 0.0);
    if (h.Has("size")) {
      const glm::vec2 size = h["size"].Vec2(healthBar.size);
      // Both sides are tested together, so a size such as (1, 0) is reported and the default is
      // kept whole rather than half replaced.
      if (size.x > 0.0f && size.y > 0.0f) {
        healthBar.size = size;
      } else if (h["size"].IsArray()) {
        h["size"].Error("both sides must be greater than 0");
      }
    }
    healthBar.backgroundColor = h.Color("backgroundColor", healthBar.backgroundColor);
    healthBar.progressColor = h.Color("progressColor", healthBar.progressColor);
    healthBar.firstLevelColor = h.Color("firstLevelColor", healthBar.firstLevelColor);
    healthBar.secondLevelColor = h.Color("secondLevelColor", healthBar.secondLevelColor);
    h.ReadAtLeast("visibleTime", healthBar.visibleTime, 0.0);
    h.ReadAtLeast("fadeTime", healthBar.fadeTime, 0.0);
    healthBar.rotation = h.Vec3("rotation", healthBar.rotation);
  }

  for (const Field& f : root["effects"].Items()) {
    RejectUnknown(f, {"name", "lifetime", "particles", "beam", "parts", "warningBeam"});
    TrapEffectSettings e;
    e.name = ReadName(f, names);
    f.ReadAtLeast("lifetime", e.lifetime, 0.0);
    if (f.Has("particles")) e.particles = ReadParticles(f["particles"]);
    if (f.Has("beam")) {
      const Field b = f["beam"];
      RejectUnknown(b, {"width", "color"});
      TrapBeamSettings beam;
      b.ReadPositive("width", beam.width);
      beam.color = b.Color("color", beam.color);
      e.beam = beam;
    }
    e.parts = ModelPart::LoadList(f["parts"], false);
    ReadBool(f, "warningBeam", e.warningBeam);
    if (!e.particles && !e.beam && e.parts.empty()) f.Error("shows nothing: give \"particles\", \"beam\" or \"parts\"");
    // Only an entry without a usable name is dropped. Other mistakes are reported but the entry is
    // kept, so references to it still resolve and do not add errors of their own. The sections for
    // damage areas, projectiles and props work the same way.
    if (!e.name.empty()) effects.push_back(std::move(e));
  }

  for (const Field& f : root["damageAreas"].Items()) {
    RejectUnknown(f, {"name", "playerLayers", "enemyLayers", "lifetime", "criticalChance"});
    TrapDamageAreaSettings d;
    d.name = ReadName(f, names);
    // Both layer lists are required because a missing one would read as mask 0, and a blast with
    // that mask would reach nothing without any message.
    if (!f.Has("playerLayers"))
      f["playerLayers"].Error("missing (the layers a blast against the character's side reaches)");
    if (!f.Has("enemyLayers")) f["enemyLayers"].Error("missing (the layers a blast against the enemies reaches)");
    d.playerLayers = ReadLayers(f, "playerLayers", 0);
    d.enemyLayers = ReadLayers(f, "enemyLayers", 0);
    f.ReadPositive("lifetime", d.lifetime);
    f.ReadAtLeast("criticalChance", d.criticalChance, 0.0);
    if (!d.name.empty()) damageAreas.push_back(d);
  }

  for (const Field& f : root["projectiles"].Items()) {
    RejectUnknown(f, {"name",
                      "kind",
                      "radius",
                      "lifetime",
                      "mass",
                      "parts",
                      "trail",
                      "fuse",
                      "pushForce",
                      "explosionSize",
                      "damageArea",
                      "explosionFX",
                      "damage",
                      "speed",
                      "canHitMultipleTargets",
                      "areaOfEffectRadius",
                      "knockbackForce",
                      "applyBurnEffect",
                      "burnDuration",
                      "burnDamagePerSecond",
                      "onHitVFX",
                      "trailVFX",
                      "flySound",
                      "impactSound",
                      "explosionSound"});
    TrapProjectileSettings p;
    p.name = ReadName(f, names);
    const std::string kind = f["kind"].String();
    // An unknown kind is reported and leaves the default kind in place, so the rest of the entry
    // is still read and checked. The chosen kind decides which of the cross-field checks at the
    // end apply.
    if (kind == "Projectile") {
      p.kind = TrapProjectileSettings::Kind::Projectile;
    } else if (kind == "Grenade") {
      p.kind = TrapProjectileSettings::Kind::Grenade;
    } else if (kind == "TrapProjectile") {
      p.kind = TrapProjectileSettings::Kind::TrapProjectile;
    } else if (f["kind"].IsString()) {
      f["kind"].Error("unknown kind " + Quoted(kind) + " (expected Projectile, Grenade or TrapProjectile)");
    }
    f.ReadPositive("radius", p.radius);
    f.ReadPositive("lifetime", p.lifetime);
    f.ReadPositive("mass", p.mass);
    p.parts = ModelPart::LoadList(f["parts"], true);
    if (f.Has("trail")) p.trail = ReadTrail(f["trail"]);
    f.ReadAtLeast("fuse", p.fuse, 0.0);
    f.ReadAtLeast("pushForce", p.pushForce, 0);
    f.ReadAtLeast("explosionSize", p.explosionSize, 1);
    p.damageArea = ReadReference(f, "damageArea");
    p.explosionFX = ReadReference(f, "explosionFX");
    f.ReadAtLeast("damage", p.damage, 0.0);
    f.ReadPositive("speed", p.speed);
    ReadBool(f, "canHitMultipleTargets", p.canHitMultipleTargets);
    f.ReadAtLeast("areaOfEffectRadius", p.areaOfEffectRadius, 0.0);
    f.ReadAtLeast("knockbackForce", p.knockbackForce, 0.0);
    ReadBool(f, "applyBurnEffect", p.applyBurnEffect);
    f.ReadAtLeast("burnDuration", p.burnDuration, 0.0);
    f.ReadAtLeast("burnDamagePerSecond", p.burnDamagePerSecond, 0.0);
    p.onHitVFX = ReadReference(f, "onHitVFX");
    p.trailVFX = ReadReference(f, "trailVFX");
    p.flySound = f.String("flySound", "");
    p.impactSound = f.String("impactSound", "");
    p.explosionSound = f.String("explosionSound", "");
    // Only the presence of a name is checked here. Whether a template of that name exists is not
    // known until RegisterTemplates has everything registered.
    if (p.kind == TrapProjectileSettings::Kind::Grenade && p.damageArea.name.empty())
      f["damageArea"].Error("missing (a grenade needs the blast it makes)");
    // Needs `canHitMultipleTargets` and the radius to be read already; a radius of 0 would leave
    // the projectile no area in which to find further targets.
    if (p.kind == TrapProjectileSettings::Kind::TrapProjectile && p.canHitMultipleTargets &&
        p.areaOfEffectRadius <= 0.0f)
      f["areaOfEffectRadius"].Error("a projectile that hits several targets needs an area radius above 0");
    if (!p.name.empty()) projectiles.push_back(std::move(p));
  }

  for (const Field& f : root["props"].Items()) {
    RejectUnknown(f, {"name", "kind", "damage", "pushForce", "explosionSize", "respawnDelay", "instantExplosion",
                      "delayBeforeExplosion", "redBeam", "damageArea", "explosionFX", "targetedObject", "triggerRadius",
                      "body", "navigationObstacle", "parts"});
    ExplosivePropSettings p;
    p.name = ReadName(f, names);
    if (const auto kind = ReadKnownEnum<eExplosiveProps>(f["kind"])) {
      p.kind = *kind;
      // Bomb is a valid value of the enum, so the enum reader accepts it and it has to be refused
      // separately.
      if (p.kind == eExplosiveProps::Bomb) f["kind"].Error("bombs are projectiles (\"kind\": \"Grenade\"), not props");
    }
    f.ReadAtLeast("damage", p.damage, 0.0);
    f.ReadAtLeast("pushForce", p.pushForce, 0);
    f.ReadAtLeast("explosionSize", p.explosionSize, 1);
    f.ReadAtLeast("respawnDelay", p.respawnDelay, 0.0);
    ReadBool(f, "instantExplosion", p.instantExplosion);
    f.ReadAtLeast("delayBeforeExplosion", p.delayBeforeExplosion, 0.0);
    p.redBeam = ReadReference(f, "redBeam");
    p.damageArea = ReadReference(f, "damageArea");
    p.explosionFX = ReadReference(f, "explosionFX");
    if (p.damageArea.name.empty()) f["damageArea"].Error("missing (the blast the prop makes)");
    if (f.Has("targetedObject")) {
      if (const auto target = ReadKnownEnum<EnemyTargetPriority>(f["targetedObject"])) p.targetedObject = *target;
    }
    f.ReadPositive("triggerRadius", p.triggerRadius);
    if (f.Has("body")) {
      const Field b = f["body"];
      RejectUnknown(b, {"center", "size"});
      const glm::vec3 size = b["size"].Vec3(glm::vec3(1.0f));
      // One component of 0 or less, as in (1, 0, 1), refuses the whole size and leaves `bodySize`
      // unchanged.
      if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) {
        p.bodySize = size;
      } else if (b["size"].IsArray()) {
        b["size"].Error("every component must be greater than 0");
      }
      p.bodyCenter = b.Vec3("center", p.bodyCenter);
    }
    ReadBool(f, "navigationObstacle", p.navigationObstacle);
    p.parts = ModelPart::LoadList(f["parts"], true);
    if (!p.name.empty()) props.push_back(std::move(p));
  }

  // One entry per trap type, because FindTrap looks a trap up by its type and could only return
  // the first of two. An entry with an unknown or repeated type is skipped at once, so the rest of
  // its fields are not checked.
  std::set<TrapType> types;
  for (const Field& f : root["traps"].Items(true)) {
    RejectUnknown(f, {"trapType", "template", "count", "setup", "improvement", "values", "projectile", "effects",
                      "sounds", "health", "mount", "body", "top", "collider", "flame"});
    TrapTemplateSettings t;
    const auto type = ReadKnownEnum<TrapType>(f["trapType"]);
    if (!type) continue;
    t.trapType = *type;
    if (!types.insert(t.trapType).second) {
      f["trapType"].Error("the type " + Quoted(EnumName(t.trapType)) + " is listed twice");
      continue;
    }
    // Without a "template" field the trap's template takes the name of its type. An empty name is
    // reported and then replaced by the same default, so the checks below have a name to work
    // with.
    t.templateName = f.String("template", EnumName(t.trapType));
    if (t.templateName.empty()) {
      f["template"].Error("must not be empty");
      t.templateName = EnumName(t.trapType);
    }
    // A clash is reported but the trap is kept, unlike the entries named through ReadName, which
    // are dropped.
    if (!names.insert(t.templateName).second)
      f["template"].Error("the name " + Quoted(t.templateName) + " is already used in this file");
    f.ReadAtLeast("count", t.count, 0);
    if (!f.Has("count")) f["count"].Error("missing (how many traps of the type the scene holds)");
    t.tables.setup = TrapStatChanges::Load(f["setup"]);
    t.tables.improvement = TrapStatChanges::Load(f["improvement"]);

    const Field v = f["values"];
    if (f.Has("values")) {
      // The listed keys share the "values" object with the stat changes but are read one by one
      // below, so the stat loader is told about them.
      t.values = TrapStatChanges::Load(v, {"fieldOfViewAngle", "rotationSpeed", "smoothRotation", "aimThreshold",
                                           "defaultAnimationLength", "targetLayers"});
      t.fieldOfViewAngle = ReadOptionalFloat(v, "fieldOfViewAngle", false);
      // A full circle is the widest view; 400 is reported and the value is cleared, which leaves
      // the angle as if it had not been given.
      if (t.fieldOfViewAngle && *t.fieldOfViewAngle > 360.0f) {
        v["fieldOfViewAngle"].Error("must be at most 360 degrees");
        t.fieldOfViewAngle.reset();
      }
      t.rotationSpeed = ReadOptionalFloat(v, "rotationSpeed", false);
      if (v.Has("smoothRotation")) t.smoothRotation = v["smoothRotation"].Bool(true);
      t.aimThreshold = ReadOptionalFloat(v, "aimThreshold", false);
      t.defaultAnimationLength = ReadOptionalFloat(v, "defaultAnimationLength", true);
      t.targetLayers = ReadLayers(v, "targetLayers", t.targetLayers);
    }

    t.projectile = ReadReference(f, "projectile");
    // An aiming trap needs both something to fire and a top that turns; the missing top is
    // reported further down, where "top" is read.
    if (IsAimingTrap(t.trapType) && t.projectile.name.empty())
      f["projectile"].Error("missing (what the " + EnumName(t.trapType) + " fires)");
    if (f.Has("effects")) {
      const Field e = f["effects"];
      RejectUnknown(e, {"activationVFX", "onHitVFX", "disabledVFX", "idleVFX", "electricChainVFX", "damageFX"});
      t.activationVFX = ReadReference(e, "activationVFX");
      t.onHitVFX = ReadReference(e, "onHitVFX");
      t.disabledVFX = ReadReference(e, "disabledVFX");
      t.idleVFX = ReadReference(e, "idleVFX");
      t.electricChainVFX = ReadReference(e, "electricChainVFX");
      t.damageFX = ReadReference(e, "damageFX");
    }
    if (f.Has("sounds")) {
      const Field s = f["sounds"];
      RejectUnknown(s, {"activation", "attack", "disabled", "hit"});
      t.activationSound = s.String("activation", "");
      t.attackSound = s.String("attack", "");
      t.disabledSound = s.String("disabled", "");
      t.hitSound = s.String("hit", "");
    }
    if (f.Has("health")) {
      const Field h = f["health"];
      RejectUnknown(h, {"maxHealth", "reactivationTime"});
      h.ReadPositive("maxHealth", t.maxHealth);
      h.ReadAtLeast("reactivationTime", t.reactivationTime, 0.0);
    }
    if (f.Has("mount")) {
      const Field m = f["mount"];
      RejectUnknown(m, {"offset", "rotation"});
      t.mountOffset = m.Vec3("offset", t.mountOffset);
      t.mountRotation = m.Vec3("rotation", t.mountRotation);
    }
    t.body = ModelPart::LoadList(f["body"], true);
    if (f.Has("top")) {
      const Field top = f["top"];
      RejectUnknown(top, {"position", "parts", "spawnPoint"});
      t.hasTop = true;
      t.topPosition = top.Vec3("position", t.topPosition);
      t.topParts = ModelPart::LoadList(top["parts"], true);
      t.spawnPoint = top.Vec3("spawnPoint", t.spawnPoint);
    } else if (IsAimingTrap(t.trapType)) {
      f["top"].Error("missing (the turning top of the " + EnumName(t.trapType) + ")");
    }
    if (f.Has("collider")) {
      const Field c = f["collider"];
      RejectUnknown(c, {"center", "size"});
      t.colliderCenter = c.Vec3("center", t.colliderCenter);
      const glm::vec3 size = c["size"].Vec3(t.colliderSize);
      if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) {
        t.colliderSize = size;
      } else if (c["size"].IsArray()) {
        c["size"].Error("every component must be greater than 0");
      }
    }
    if (f.Has("flame")) {
      // The particles are read before the type is tested, so a flame on the wrong trap has its own
      // mistakes reported as well.
      t.flame = ReadParticles(f["flame"]);
      if (t.trapType != TrapType::FlameThrower) f["flame"].Error("only the FlameThrower has a flame");
    }
    traps.push_back(std::move(t));
  }

  for (const Field& f : root["levelProps"].Items()) {
    RejectUnknown(f, {"level", "props"});
    LevelPropSettings level;
    level.levelName = f["level"].String();
    // The level names are not known while loading, so the field's path is kept for CheckLevelNames
    // to report against later.
    level.path = f["level"].Path();
    for (const Field& p : f["props"].Items(true)) {
      RejectUnknown(p, {"prop", "distance", "side"});
      PropPlacement placement;
      placement.prop = p["prop"].String();
      placement.distance = p["distance"].Float();
      p["distance"].AtLeast(0.0);
      placement.side = p["side"].Float();
      // Relies on the props section having been read above. A prop that was dropped for a bad name
      // counts as unknown here too. The placement is still added, and the code that places props
      // skips it when no template is found.
      if (p["prop"].IsString() && !FindProp(placement.prop)) p["prop"].Error("no prop named " + Quoted(placement.prop));
      level.props.push_back(placement);
    }
    if (!level.levelName.empty()) levelProps.push_back(std::move(level));
  }
}

// ---------------------------------------------------------------- templates

std::vector<TemplateReference*> TrapContent::References() {
  std::vector<TemplateReference*> out;
  // The result holds pointers into the vectors' elements, so that RegisterTemplates can fill in
  // each `tmpl` in place. They are valid only until one of these vectors grows or is replaced. A
  // reference field added to the settings must be listed here too, or it would stay unresolved.
  for (TrapTemplateSettings& t : traps) {
    for (TemplateReference* r :
         {&t.projectile, &t.activationVFX, &t.onHitVFX, &t.disabledVFX, &t.idleVFX, &t.electricChainVFX, &t.damageFX})
      out.push_back(r);
  }
  for (TrapProjectileSettings& p : projectiles) {
    for (TemplateReference* r : {&p.damageArea, &p.explosionFX, &p.onHitVFX, &p.trailVFX}) out.push_back(r);
  }
  for (ExplosivePropSettings& p : props) {
    for (TemplateReference* r : {&p.redBeam, &p.damageArea, &p.explosionFX}) out.push_back(r);
  }
  return out;
}

// Works in two passes: first everything is registered, then the references are looked up. A trap
// can therefore name a projectile, and a projectile an effect, whatever the order of registration.
// The lookup goes through the registry, so a reference may also name a template that other content
// registered before this call.
bool TrapContent::RegisterTemplates(TemplateRegistry& registry, engine::content::ContentDiagnostics& diagnostics) {
  const std::size_t before = diagnostics.Count();
  // Emptied first so that a second call does not leave entries from the first one in the lookups.
  registered_.clear();
  auto add = [&](const std::string& name, std::function<void(engine::GameObject&)> build) {
    // A refused name is reported and not recorded, so the lookups below return null for it instead
    // of another owner's template.
    if (!registry.Register(engine::ObjectTemplate(name, std::move(build)))) {
      diagnostics.Error(file_, "", "the template name " + Quoted(name) + " is already taken by another template");
      return;
    }
    registered_.emplace_back(name, registry.FindTemplate(name));
  };
  for (const TrapEffectSettings& e : effects) {
    // The builder keeps a pointer to the settings entry and reads it whenever an object is built,
    // not now. The entries must stay at their addresses from here on: adding to one of these
    // vectors could move them and leave the builders pointing at freed memory.
    const TrapEffectSettings* s = &e;
    add(e.name, [s](engine::GameObject& root) { TrapEffectTemplates::BuildEffect(*s, root); });
  }
  for (const TrapDamageAreaSettings& d : damageAreas) {
    const TrapDamageAreaSettings* s = &d;
    add(d.name, [s](engine::GameObject& root) { TrapTemplates::BuildDamageArea(*s, root); });
  }
  for (const TrapProjectileSettings& p : projectiles) {
    const TrapProjectileSettings* s = &p;
    add(p.name, [s](engine::GameObject& root) { TrapTemplates::BuildProjectile(*s, root); });
  }
  for (const ExplosivePropSettings& p : props) {
    const ExplosivePropSettings* s = &p;
    add(p.name, [s](engine::GameObject& root) { TrapTemplates::BuildProp(*s, root); });
  }
  for (const TrapTemplateSettings& t : traps) {
    const TrapTemplateSettings* s = &t;
    // The trap builder is also given the whole content, so this object must not be moved or
    // destroyed while the template is in use.
    const TrapContent* content = this;
    add(t.templateName, [s, content](engine::GameObject& root) { TrapTemplates::BuildTrap(*s, *content, root); });
  }
  for (TemplateReference* r : References()) {
    // An empty name means the field was left out; its `tmpl` is not touched and no error is given.
    if (r->name.empty()) continue;
    r->tmpl = registry.FindTemplate(r->name);
    if (!r->tmpl) diagnostics.Error(r->file, r->path, "no template named " + Quoted(r->name));
  }
  return diagnostics.Count() == before;
}

bool TrapContent::Install(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
                          TemplateRegistry& registry) {
  // Both results are stored before they are combined. Writing the calls directly around && would
  // skip the registration after a failed load, and its errors would show up only on a later run.
  const bool loaded = Load(contentDir, diagnostics);
  const bool registered = RegisterTemplates(registry, diagnostics);
  return loaded && registered;
}

void TrapContent::CheckLevelNames(const std::vector<std::string>& levelNames,
                                  engine::content::ContentDiagnostics& diagnostics) const {
  // Called separately with the names of the track levels, as Load has no access to them. Each
  // mismatch is reported at the path saved while loading.
  for (const LevelPropSettings& level : levelProps) {
    if (std::find(levelNames.begin(), levelNames.end(), level.levelName) == levelNames.end())
      diagnostics.Error(file_, level.path, "no track level is named " + Quoted(level.levelName));
  }
}

// Returns a pointer into `traps`, or null when the content has no entry for the type; it is valid
// as long as the vector is not changed.
const TrapTemplateSettings* TrapContent::FindTrap(TrapType type) const {
  for (const TrapTemplateSettings& t : traps) {
    if (t.trapType == type) return &t;
  }
  return nullptr;
}

const ExplosivePropSettings* TrapContent::FindProp(const std::string& name) const {
  for (const ExplosivePropSettings& p : props) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Goes from the type to its settings, then by template name to the registered template. Null means
// the content has no such trap, its name was refused, or RegisterTemplates has not run yet.
const engine::ObjectTemplate* TrapContent::TrapTemplate(TrapType type) const {
  const TrapTemplateSettings* t = FindTrap(type);
  if (!t) return nullptr;
  for (const auto& [name, tmpl] : registered_) {
    if (name == t->templateName) return tmpl;
  }
  return nullptr;
}

const engine::ObjectTemplate* TrapContent::PropTemplate(const std::string& name) const {
  for (const auto& [n, tmpl] : registered_) {
    // `registered_` mixes effects, blasts, projectiles, props and traps, so the name must also
    // belong to a prop. Asking for an effect's name gives null, although a template of that name
    // is registered.
    if (n == name && FindProp(name)) return tmpl;
  }
  return nullptr;
}

}  // namespace game
