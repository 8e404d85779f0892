/*
 * Fills the character's scene settings from a tree of content fields and checks the values while
 * reading them. Load is the way in: it hands each section to a reader that writes over what the
 * settings already hold, so as a rule a missing key keeps its default, while lists are replaced.
 * Checks that span sections, such as an effect named by the health section, come last because they
 * need the lists already filled. The readers return no success flag, so problems show only in the
 * fields' diagnostics, and reading goes on after them.
 */
#include "game/player/PlayerSceneSettings.h"

#include <set>

#include "engine/content/Field.h"

namespace game {

namespace {

using engine::content::Field;

// Reads one number in place; a missing key leaves the value alone and skips the range check, so
// defaults are not checked here. The check runs on the field after the value is stored and does
// not clamp it: a radius of -1 read as positive is reported, yet -1 is what the settings then
// hold.
void ReadFloat(const Field& f, std::string_view key, float& value, bool positive = false, bool nonNegative = false) {
  if (!f.Has(key)) return;
  value = f[key].Float(value);
  if (positive) f[key].Positive();
  if (nonNegative) f[key].AtLeast(0.0);
}

// Works like ReadFloat, with an inclusive lower bound: a minimum of 1 accepts 1 and reports 0.
void ReadInt(const Field& f, std::string_view key, int& value, double minimum) {
  if (!f.Has(key)) return;
  value = f[key].Int(value);
  f[key].AtLeast(minimum);
}

void ReadColor(const Field& f, std::string_view key, glm::vec4& value) { value = f.Color(key, value); }

// Load calls this even when the file has no body section, so each read here must cope with an
// absent parent field.
void ReadBody(const Field& f, PlayerSceneSettings::Body& b) {
  b.name = f.String("name", b.name);
  b.tag = f.String("tag", b.tag);
  // The file gives the layer by name and the settings keep its index. An unknown name is reported
  // and the earlier index stays, so the body never ends up with a negative layer from here.
  if (f.Has("layer")) {
    const std::string layer = f["layer"].String();
    const int index = engine::Layers::NameToLayer(layer);
    if (index < 0) {
      f["layer"].Error("no layer named \"" + layer + "\"");
    } else {
      b.layer = index;
    }
  }
  // The current list is not passed along as a fallback, so the result replaces whatever parts were
  // there.
  b.parts = ModelPart::LoadList(f["parts"], true);
  const Field collider = f["collider"];
  ReadFloat(collider, "radius", b.colliderRadius, true);
  ReadFloat(collider, "height", b.colliderHeight, true);
  b.colliderCenter = collider.Vec3("center", b.colliderCenter);
  const Field agent = f["agent"];
  ReadFloat(agent, "speed", b.agentSpeed, true);
  ReadFloat(agent, "radius", b.agentRadius, true);
  ReadFloat(agent, "height", b.agentHeight, true);
  ReadFloat(agent, "baseOffset", b.agentBaseOffset);
  b.animatorController = f.String("animatorController", b.animatorController);
}

void ReadController(const Field& f, PlayerSceneSettings::Controller& c) {
  ReadFloat(f, "maxMoveSpeed", c.maxMoveSpeed, true);
  c.cameraZoomOutWhenPlayerMoving = f.Bool("cameraZoomOutWhenPlayerMoving", c.cameraZoomOutWhenPlayerMoving);
  ReadFloat(f, "minZoomValue", c.minZoomValue);
  ReadFloat(f, "maxZoomValue", c.maxZoomValue);
  // Runs after both limits are read, so the maximum is compared with the file's minimum or,
  // failing that, the default. With the default minimum of 0, a maximum of -1 is reported; equal
  // limits pass.
  if (f.Has("maxZoomValue"))
    f["maxZoomValue"].Require(c.maxZoomValue >= c.minZoomValue, "must not be below minZoomValue");
  ReadFloat(f, "zoomInSpeed", c.zoomInSpeed, true);
  ReadFloat(f, "zoomOutSpeed", c.zoomOutSpeed, true);
  ReadFloat(f, "zoomThreshold", c.zoomThreshold, false, true);
  ReadFloat(f, "moveMagnetude", c.moveMagnetude, false, true);
  ReadFloat(f, "zoomTransitionDuration", c.zoomTransitionDuration, true);
  if (f.Has("zoomInEase")) c.zoomInEase = PlayerSceneSettings::ReadCurve(f["zoomInEase"]);
  if (f.Has("zoomOutEase")) c.zoomOutEase = PlayerSceneSettings::ReadCurve(f["zoomOutEase"]);
}

// The traversal list is rebuilt from the file on each call, while the scalar settings keep their
// values when their keys are missing.
void ReadLinkMover(const Field& f, PlayerSceneSettings::LinkMover& l) {
  if (f.Has("DefaultMoveMethod")) {
    l.defaultMoveMethod = f["DefaultMoveMethod"].Enum(EnumTraits<OffMeshLinkMoveMethod>::names, l.defaultMoveMethod);
  }
  ReadFloat(f, "ParabolaHeight", l.parabolaHeight, false, true);
  if (f.Has("Curve")) l.curve = PlayerSceneSettings::ReadCurve(f["Curve"]);
  ReadFloat(f, "speedMultiplier", l.speedMultiplier, true);
  ReadFloat(f, "linkDetectRadius", l.linkDetectRadius, true);
  ReadFloat(f, "delayToMoveBack", l.delayToMoveBack, false, true);
  l.traversal.clear();
  // Area numbers seen so far, used only to spot repeats.
  std::set<int> areas;
  for (const Field& e : f["traversal"].Items()) {
    AgentLinkMover::LinkTraversalConfiguration c;
    c.AreaType = e["AreaType"].Int();
    e["AreaType"].AtLeast(0.0);
    c.MoveMethod = e["MoveMethod"].Enum(EnumTraits<OffMeshLinkMoveMethod>::names, c.MoveMethod);
    // insert gives false for an area already in the set. The repeat is reported but still stored
    // below; the mover takes the first entry for an area, so a later one has no effect on the
    // crossing.
    if (!areas.insert(c.AreaType).second) e["AreaType"].Error("area listed twice (only the first entry is used)");
    l.traversal.push_back(c);
  }
}

// The effect names are only copied here. Load checks them against the effects list later, since
// that list is read after this section.
void ReadHealth(const Field& f, PlayerSceneSettings::Health& h) {
  ReadFloat(f, "healRate", h.healRate, true);
  ReadColor(f, "HealthBarColor", h.healthBarColor);
  ReadColor(f, "ShieldBarColor", h.shieldBarColor);
  ReadColor(f, "shieldVignetteColor", h.shieldVignetteColor);
  h.floatingText = f.String("FloatingText", h.floatingText);
  h.reviveFx = f.String("ReviveFX", h.reviveFx);
  h.damageEffect = f.String("damageEffect", h.damageEffect);
  h.shieldEffect = f.String("shieldEffect", h.shieldEffect);
  PlayerStates::Settings& s = h.settings;
  ReadFloat(f, "hitShakeDuration", s.hitShakeDuration, false, true);
  ReadFloat(f, "hitShakeAmplitude", s.hitShakeAmplitude, false, true);
  ReadFloat(f, "hitShakeFrequency", s.hitShakeFrequency, false, true);
  ReadFloat(f, "deathShakeDuration", s.deathShakeDuration, false, true);
  ReadFloat(f, "deathShakeAmplitude", s.deathShakeAmplitude, false, true);
  ReadFloat(f, "deathShakeFrequency", s.deathShakeFrequency, false, true);
  ReadFloat(f, "vignetteMaxOpacity", s.vignetteMaxOpacity, false, true);
  ReadFloat(f, "vignetteFadeIn", s.vignetteFadeIn, false, true);
  ReadFloat(f, "vignetteFadeOut", s.vignetteFadeOut, false, true);
  ReadFloat(f, "barBaseScale", s.barBaseScale, true);
  ReadFloat(f, "barPunchStrength", s.barPunchStrength, false, true);
  ReadFloat(f, "barPunchDuration", s.barPunchDuration, true);
  ReadFloat(f, "floatingTextSpread", s.floatingTextSpread, false, true);
  ReadFloat(f, "damageTextScale", s.damageTextScale, true);
  ReadFloat(f, "healTextScale", s.healTextScale, true);
  ReadFloat(f, "healingWindowDuration", s.healingWindowDuration, false, true);
  ReadFloat(f, "levelFailedDelay", s.levelFailedDelay, false, true);
  ReadFloat(f, "reviveDelay", s.reviveDelay, false, true);
  // Together with the check below, this accepts fractions above 0 and up to 1: 0.5 and 1 pass,
  // while 0 and 1.2 are reported.
  ReadFloat(f, "reviveHealthFraction", s.reviveHealthFraction, true);
  if (f.Has("reviveHealthFraction"))
    f["reviveHealthFraction"].Require(s.reviveHealthFraction <= 1.0f, "expected at most 1");
}

void ReadBars(const Field& f, PlayerSceneSettings::Bars& b) {
  b.offset = f.Vec3("offset", b.offset);
  ReadFloat(f, "unitsPerMeter", b.unitsPerMeter, true);
  // Both sides must be above zero, so a size of 100 by 0 is reported. The check sits inside the
  // key test, as the default size needs none.
  if (f.Has("barSize")) {
    b.barSize = f["barSize"].Vec2(b.barSize);
    f["barSize"].Require(b.barSize.x > 0.0f && b.barSize.y > 0.0f, "expected a positive width and height");
  }
  ReadFloat(f, "spacing", b.spacing, false, true);
  ReadColor(f, "backgroundColor", b.backgroundColor);
  ReadColor(f, "textColor", b.textColor);
  ReadInt(f, "fontSize", b.fontSize, 1.0);
  ReadColor(f, "ammoColor", b.ammoColor);
  ReadColor(f, "reloadColor", b.reloadColor);
  ReadColor(f, "rangeColor", b.rangeColor);
  b.rangeSprite = f.String("rangeSprite", b.rangeSprite);
  b.eulerAngles = f.Vec3("eulerAngles", b.eulerAngles);
  b.faceCamera = f.Bool("faceCamera", b.faceCamera);
}

void ReadWeapons(const Field& f, PlayerSceneSettings::Weapons& w) {
  ReadFloat(f, "enemyDetectionRadius", w.enemyDetectionRadius, false, true);
  if (f.Has("enemyLayers")) {
    // A given list replaces the default mask instead of adding to it. Starting from 0, each known
    // name sets its own bit, so layers 3 and 5 would give 8 | 32 = 40. An empty list, or one with
    // only unknown names, leaves 0, which selects no layer.
    w.enemyLayer = 0;
    const Field layers = f["enemyLayers"];
    const std::vector<std::string> names = layers.Strings();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int index = engine::Layers::NameToLayer(names[i]);
      if (index < 0) {
        // The error goes to the list item, not the whole list, so the location points at the wrong
        // name. The other names still count.
        layers[i].Error("no layer named \"" + names[i] + "\"");
      } else {
        w.enemyLayer |= engine::Layers::MaskOf(index);
      }
    }
  }
  ReadInt(f, "maxBullets", w.maxBullets, 1.0);
  w.enableBulletRegeneration = f.Bool("enableBulletRegeneration", w.enableBulletRegeneration);
  ReadFloat(f, "bulletRegenerationRate", w.bulletRegenerationRate, true);
  ReadInt(f, "bulletsPerRegeneration", w.bulletsPerRegeneration, 1.0);
  WeaponsManager::Settings& s = w.settings;
  ReadFloat(f, "shotShakeDuration", s.shotShakeDuration, false, true);
  ReadFloat(f, "shotShakeFrequency", s.shotShakeFrequency, false, true);
  ReadFloat(f, "criticalChance", s.criticalChance, false, true);
  // The chance is a percentage, not a fraction: 25 means 25, and 0.25 would pass the check as a
  // quarter of one percent.
  if (f.Has("criticalChance"))
    f["criticalChance"].Require(s.criticalChance <= 100.0f, "expected a percentage (0 to 100)");
  ReadFloat(f, "passiveDamageDuration", s.passiveDamageDuration, false, true);
  ReadFloat(f, "maxedDamageBonus", s.maxedDamageBonus, false, true);
  ReadFloat(f, "pickupShakeDuration", s.pickupShakeDuration, false, true);
  ReadFloat(f, "pickupShakeAmplitude", s.pickupShakeAmplitude, false, true);
  ReadFloat(f, "pickupShakeFrequency", s.pickupShakeFrequency, false, true);
  // Emptied first, so loading again does not append a second set of models.
  w.models.clear();
  for (const Field& m : f["models"].Items()) {
    PlayerSceneSettings::WeaponModel model;
    model.weaponType = m["weaponType"].Enum(EnumTraits<eWeapon>::names, model.weaponType);
    model.parts = ModelPart::LoadList(m["parts"], true);
    model.muzzlePosition = m.Vec3("muzzlePosition", model.muzzlePosition);
    ReadColor(m, "muzzleColor", model.muzzleColor);
    if (m.Has("muzzleFlash")) {
      // The optional must hold an object before Load can fill it. Without the key it stays empty,
      // which tells the user of the model to make the plain burst instead.
      model.muzzleFlash.emplace();
      model.muzzleFlash->Load(m["muzzleFlash"]);
    }
    w.models.push_back(std::move(model));
  }
}

// The name is required because weapons refer to a projectile by it. An entry without one is
// reported here but still returned to Load, which keeps it in the list.
void ReadProjectile(const Field& f, PlayerSceneSettings::ProjectileLook& p) {
  p.name = f["name"].String();
  f["name"].Require(!p.name.empty(), "a projectile needs a name");
  ReadFloat(f, "radius", p.radius, true);
  ReadFloat(f, "lifetime", p.lifetime, true);
  p.parts = ModelPart::LoadList(f["parts"], false);
  ReadColor(f, "trailColor", p.trailColor);
  ReadFloat(f, "trailTime", p.trailTime, false, true);
  ReadFloat(f, "trailWidth", p.trailWidth, false, true);
}

void ReadEffect(const Field& f, PlayerSceneSettings::EffectLook& e) {
  e.name = f["name"].String();
  f["name"].Require(!e.name.empty(), "an effect needs a name");
  ReadFloat(f, "lifetime", e.lifetime, true);
  ReadInt(f, "count", e.count, 1.0);
  ReadColor(f, "color", e.color);
  // Falls back to the colour read just above, not to the default white, so this line must follow
  // that one. An effect that gives only a red color gets red for both and shows no mix.
  e.color2 = f.Color("color2", e.color);
  ReadFloat(f, "speedMin", e.speedMin, false, true);
  ReadFloat(f, "speedMax", e.speedMax, false, true);
  if (f.Has("speedMax")) f["speedMax"].Require(e.speedMax >= e.speedMin, "must not be below speedMin");
  // Sizes must be above zero, whereas the speeds above may be 0 for particles that stay where they
  // appear.
  ReadFloat(f, "sizeMin", e.sizeMin, true);
  ReadFloat(f, "sizeMax", e.sizeMax, true);
  if (f.Has("sizeMax")) f["sizeMax"].Require(e.sizeMax >= e.sizeMin, "must not be below sizeMin");
  ReadFloat(f, "particleLifetime", e.particleLifetime, true);
  ReadFloat(f, "radius", e.radius, false, true);
  ReadFloat(f, "gravity", e.gravity);
  e.playOnAwake = f.Bool("playOnAwake", e.playOnAwake);
}

}  // namespace

// Turns a field into a curve by its form: a string picks a ready-made curve, anything else is read
// as a list of keys. An unknown name is reported and yields a default-constructed curve, so
// callers get a usable object in either case.
engine::AnimationCurve PlayerSceneSettings::ReadCurve(const Field& field) {
  if (field.IsString()) {
    const std::string name = field.String();
    if (name == "EaseInOut") return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    if (name == "Linear") return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    field.Error("unknown curve \"" + name + "\" (expected EaseInOut, Linear or a list of keys)");
    return engine::AnimationCurve();
  }
  std::vector<engine::CurveKey> keys;
  for (const Field& k : field.Items(true)) {
    engine::CurveKey key;
    // The short form [0.5, 1] sets time 0.5 and value 1 and leaves the tangents as CurveKey
    // initialises them. The object form below also reads tangents, taking 0 (level) for a missing
    // one.
    if (k.IsArray()) {
      k.Require(k.Size() == 2, "expected [time, value]");
      key.time = k[std::size_t{0}].Float();
      key.value = k[std::size_t{1}].Float();
    } else {
      key.time = k["time"].Float();
      key.value = k["value"].Float();
      key.inTangent = k.Float("inTangent", 0.0f);
      key.outTangent = k.Float("outTangent", 0.0f);
    }
    keys.push_back(key);
  }
  return engine::AnimationCurve(std::move(keys));
}

// Order matters: projectiles, effects and animations must be in place before the checks at the end
// look names up in them.
void PlayerSceneSettings::Load(const Field& root) {
  templateName = root.String("templateName", templateName);
  fallbackPosition = root.Vec3("fallbackPosition", fallbackPosition);
  ReadBody(root["body"], body);
  if (root.Has("controller")) ReadController(root["controller"], controller);
  if (root.Has("linkMover")) ReadLinkMover(root["linkMover"], linkMover);
  if (root.Has("health")) ReadHealth(root["health"], health);
  if (root.Has("bars")) ReadBars(root["bars"], bars);
  if (root.Has("weapons")) ReadWeapons(root["weapons"], weapons);

  // The character, projectiles and effects share one set of template names, so an effect called
  // "Player" clashes with the default character name just as two equal projectiles would. Empty
  // names are passed over, since their readers have already reported them.
  std::set<std::string> names{templateName};
  auto unique = [&names](const Field& name, const std::string& value) {
    if (!value.empty() && !names.insert(value).second) name.Error("template name \"" + value + "\" is used twice");
  };
  projectiles.clear();
  for (const Field& p : root["projectiles"].Items()) {
    ProjectileLook look;
    ReadProjectile(p, look);
    // Must come before the move below, which may leave look.name empty.
    unique(p["name"], look.name);
    projectiles.push_back(std::move(look));
  }
  effects.clear();
  for (const Field& e : root["effects"].Items()) {
    EffectLook look;
    ReadEffect(e, look);
    unique(e["name"], look.name);
    effects.push_back(std::move(look));
  }
  if (root.Has("animations")) animations.Load(root["animations"]);
  // Checked only when the file has an animations section, so a file without one may keep the
  // default controller name without an error.
  if (!body.animatorController.empty() && root.Has("animations") &&
      !animations.FindController(body.animatorController)) {
    root["body"]["animatorController"].Error("no animator controller named \"" + body.animatorController + "\"");
  }
  // Pairs each key with the setting it fills, so that an error lands on the right key of the
  // health section.
  const std::pair<const char*, const std::string*> named[] = {
      {"ReviveFX", &health.reviveFx}, {"damageEffect", &health.damageEffect}, {"shieldEffect", &health.shieldEffect}};
  for (const auto& [key, effect] : named) {
    // An empty name means no effect and is skipped. Names left at their defaults are checked as
    // well as those from the file.
    if (!effect->empty() && !FindEffect(*effect))
      root["health"][key].Error("no effect named \"" + *effect + "\" in effects");
  }
}

// Linear search; the first match wins and an unknown name gives null. The pointer refers into the
// effects vector, so it stops being valid when Load runs again or the list is changed.
const PlayerSceneSettings::EffectLook* PlayerSceneSettings::FindEffect(const std::string& name) const {
  for (const EffectLook& e : effects) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace game
