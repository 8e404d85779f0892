/*
 * Reads the effects document into plain values, section by section, and can copy the manager's
 * part into a live effects manager. Loading from a directory opens the document and passes its
 * root to the other Load, which resets everything to the defaults, lays the sections over them and
 * ends with the particle effects. The small readers at the top share one pattern: a missing key or
 * a value out of range yields the default that was passed in, so one bad field does not spoil its
 * neighbours.
 */
#include "game/camera/EffectsContent.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"

namespace game {

namespace {

using engine::content::Field;
using Options = VisualsEffectsManager::DeathEffectOptions;

// Reports every member whose key is not in the list, so a misspelt key does not pass unnoticed as
// a default. It only reports, and loading goes on. The key "comment" is accepted in each object
// checked, which leaves room for notes in the content. A new field has to be added to the list of
// its section as well as read.
void CheckKeys(const Field& object, std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.Members()) {
    bool found = key == "comment";
    for (std::string_view k : known) found = found || k == key;
    if (!found) value.Error("unknown field");
  }
}

// A missing key returns the default before any check, so leaving a field out is not a problem. A
// negative value is replaced, not raised to 0: -0.5 with a default of 0.1 gives 0.1.
float NonNegative(const Field& object, std::string_view key, float byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const float v = f.Float(byDefault);
  return f.AtLeast(0.0) ? v : byDefault;
}

// The stricter form of NonNegative, for values where 0 is not acceptable either.
float Positive(const Field& object, std::string_view key, float byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const float v = f.Float(byDefault);
  return f.Positive() ? v : byDefault;
}

// Both ends are allowed. A value outside is not clamped but gives way to the default: 1.5 with a
// default of 0.3 gives 0.3, not 1.
float Unit(const Field& object, std::string_view key, float byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const float v = f.Float(byDefault);
  return f.Require(v >= 0.0f && v <= 1.0f, "must lie within [0, 1]") ? v : byDefault;
}

// "All", "None", one option's name, or a list of names.
Options ReadOptions(const Field& f, Options byDefault) {
  // Reads a single name. No result means that the item names no option, which the callers below
  // treat differently from None.
  auto one = [](const Field& item) -> std::optional<Options> {
    const std::string name = item.String();
    if (name == "All") return Options::All;
    if (name == "None") return Options::None;
    // The position of a name in the table is its bit: index 0 gives 1, index 2 gives 4. The table
    // must therefore stay in the order of the enum's flags.
    for (std::size_t i = 0; i < kDeathEffectOptionNames.size(); ++i) {
      if (kDeathEffectOptionNames[i] == name) return static_cast<Options>(1 << i);
    }
    // Only a string can be an unknown name; for an item of another type this message would
    // mislead.
    if (item.IsString()) {
      item.Error("unknown effect \"" + name +
                 "\" (expected All, None, Vignette, ChromaticAberration, LensDistortion, TimeSlowing or CameraShake)");
    }
    return std::nullopt;
  };
  // A single value that cannot be read keeps the default. A list starts from None instead, so an
  // empty list switches all effects off, and an unknown name in it drops out while the others
  // still count.
  if (!f.IsArray()) return one(f).value_or(byDefault);
  Options out = Options::None;
  for (const Field& item : f.Items()) {
    if (auto o = one(item)) out = out | *o;
  }
  return out;
}

}  // namespace

// Copies field by field, so a new member of ManagerDefaults reaches the manager only when it gets
// a line here too.
void EffectsContent::ManagerDefaults::ApplyTo(VisualsEffectsManager& m) const {
  m.m_DefaultDeathEffects = m_DefaultDeathEffects;
  m.defaultTimeScale = defaultTimeScale;
  m.defaultTimeSlowDuration = defaultTimeSlowDuration;
  m.defaultTimeReturnDuration = defaultTimeReturnDuration;
  m.defaultVignetteColor = defaultVignetteColor;
  m.defaultVignetteMaxOpacity = defaultVignetteMaxOpacity;
  m.defaultVignetteFadeInDuration = defaultVignetteFadeInDuration;
  m.defaultVignetteFadeOutDuration = defaultVignetteFadeOutDuration;
  m.defaultChromaticIntensity = defaultChromaticIntensity;
  m.defaultChromaticFadeInDuration = defaultChromaticFadeInDuration;
  m.defaultChromaticFadeOutDuration = defaultChromaticFadeOutDuration;
  m.defaultLensDistortionIntensity = defaultLensDistortionIntensity;
  m.defaultLensDistortionFadeInDuration = defaultLensDistortionFadeInDuration;
  m.defaultLensDistortionFadeOutDuration = defaultLensDistortionFadeOutDuration;
  m.defaultShakeIntensity = defaultShakeIntensity;
  m.defaultShakeDuration = defaultShakeDuration;
  m.defaultShakeVibrato = defaultShakeVibrato;
}

// Starts from a fresh object, so a second load keeps nothing of the first. From then on the
// current value of each member is its default, which is why the readers below are given the very
// member they fill.
void EffectsContent::Load(const Field& root) {
  EffectsContent defaults;
  *this = std::move(defaults);
  CheckKeys(root, {"VisualsEffectsManager", "vignettes", "postProcessing", "floatingText", "particleEffects",
                   "enemyDeathBurst"});

  const Field m = root["VisualsEffectsManager"];
  if (m.Exists()) {
    CheckKeys(m, {"m_DefaultDeathEffects", "defaultTimeScale", "defaultTimeSlowDuration", "defaultTimeReturnDuration",
                  "defaultVignetteColor", "defaultVignetteMaxOpacity", "defaultVignetteFadeInDuration",
                  "defaultVignetteFadeOutDuration", "defaultChromaticIntensity", "defaultChromaticFadeInDuration",
                  "defaultChromaticFadeOutDuration", "defaultLensDistortionIntensity",
                  "defaultLensDistortionFadeInDuration", "defaultLensDistortionFadeOutDuration",
                  "defaultShakeIntensity", "defaultShakeDuration", "defaultShakeVibrato"});
    ManagerDefaults& d = manager;
    if (m.Has("m_DefaultDeathEffects"))
      d.m_DefaultDeathEffects = ReadOptions(m["m_DefaultDeathEffects"], d.m_DefaultDeathEffects);
    d.defaultTimeScale = Unit(m, "defaultTimeScale", d.defaultTimeScale);
    d.defaultTimeSlowDuration = NonNegative(m, "defaultTimeSlowDuration", d.defaultTimeSlowDuration);
    d.defaultTimeReturnDuration = NonNegative(m, "defaultTimeReturnDuration", d.defaultTimeReturnDuration);
    d.defaultVignetteColor = m.Color("defaultVignetteColor", d.defaultVignetteColor);
    d.defaultVignetteMaxOpacity = Unit(m, "defaultVignetteMaxOpacity", d.defaultVignetteMaxOpacity);
    d.defaultVignetteFadeInDuration = NonNegative(m, "defaultVignetteFadeInDuration", d.defaultVignetteFadeInDuration);
    d.defaultVignetteFadeOutDuration =
        NonNegative(m, "defaultVignetteFadeOutDuration", d.defaultVignetteFadeOutDuration);
    d.defaultChromaticIntensity = Unit(m, "defaultChromaticIntensity", d.defaultChromaticIntensity);
    d.defaultChromaticFadeInDuration =
        NonNegative(m, "defaultChromaticFadeInDuration", d.defaultChromaticFadeInDuration);
    d.defaultChromaticFadeOutDuration =
        NonNegative(m, "defaultChromaticFadeOutDuration", d.defaultChromaticFadeOutDuration);
    // Distortion may go either way from 0, so it cannot use Unit and has its own range check.
    if (m.Has("defaultLensDistortionIntensity")) {
      const Field f = m["defaultLensDistortionIntensity"];
      const float value = f.Float(d.defaultLensDistortionIntensity);
      if (f.Require(value >= -1.0f && value <= 1.0f, "must lie within [-1, 1]"))
        d.defaultLensDistortionIntensity = value;
    }
    d.defaultLensDistortionFadeInDuration =
        NonNegative(m, "defaultLensDistortionFadeInDuration", d.defaultLensDistortionFadeInDuration);
    d.defaultLensDistortionFadeOutDuration =
        NonNegative(m, "defaultLensDistortionFadeOutDuration", d.defaultLensDistortionFadeOutDuration);
    d.defaultShakeIntensity = NonNegative(m, "defaultShakeIntensity", d.defaultShakeIntensity);
    d.defaultShakeDuration = NonNegative(m, "defaultShakeDuration", d.defaultShakeDuration);
    if (m.Has("defaultShakeVibrato")) {
      const Field f = m["defaultShakeVibrato"];
      const int v = f.Int(d.defaultShakeVibrato);
      if (f.Require(v >= 0, "must not be negative")) d.defaultShakeVibrato = v;
    }
  }

  const Field v = root["vignettes"];
  if (v.Exists()) {
    CheckKeys(v, {"sortingOrder", "sprite"});
    vignettes.sortingOrder = v.Int("sortingOrder", vignettes.sortingOrder);
    vignettes.sprite = v.String("sprite", vignettes.sprite);
  }

  // A list in the document replaces the default pair instead of adding to it, so an empty list
  // leaves no full-screen effects. Without the key the pair stays.
  if (root.Has("postProcessing")) {
    postEffects.clear();
    for (const Field& item : root["postProcessing"].Items()) {
      const auto kind = ReadKnownEnum<PostEffectKind>(item);
      if (!kind) continue;
      bool listed = false;
      for (PostEffectKind k : postEffects) listed = listed || k == *kind;
      // The first mention keeps its place in the order; the repeated one is reported and dropped.
      if (listed) {
        item.Error("\"" + EnumName(*kind) + "\" is listed twice");
      } else {
        postEffects.push_back(*kind);
      }
    }
  }

  const Field t = root["floatingText"];
  if (t.Exists()) {
    CheckKeys(t, {"fadeDuration", "riseHeight", "riseDuration", "punchDuration", "lifetime", "faceCamera", "fontSize",
                  "bold", "size", "unitsPerMeter", "outlineColor", "outlineWidth"});
    FloatingTextLook& f = floatingText;
    f.fadeDuration = NonNegative(t, "fadeDuration", f.fadeDuration);
    f.riseHeight = t.Float("riseHeight", f.riseHeight);
    f.riseDuration = NonNegative(t, "riseDuration", f.riseDuration);
    f.punchDuration = NonNegative(t, "punchDuration", f.punchDuration);
    f.lifetime = NonNegative(t, "lifetime", f.lifetime);
    f.faceCamera = t.Bool("faceCamera", f.faceCamera);
    if (t.Has("fontSize")) {
      const Field fs = t["fontSize"];
      const int size = fs.Int(f.fontSize);
      if (fs.Require(size >= 1, "must be at least 1")) f.fontSize = size;
    }
    f.bold = t.Bool("bold", f.bold);
    if (t.Has("size")) {
      const Field s = t["size"];
      const glm::vec2 size = s.Vec2(f.size);
      // The two sides are accepted or refused together: 300 by 0 keeps the whole default of 480 by
      // 140, not a mix of both.
      if (s.Require(size.x > 0.0f && size.y > 0.0f, "must be positive")) f.size = size;
    }
    f.unitsPerMeter = Positive(t, "unitsPerMeter", f.unitsPerMeter);
    f.outlineColor = t.Color("outlineColor", f.outlineColor);
    f.outlineWidth = NonNegative(t, "outlineWidth", f.outlineWidth);
  }
  LoadParticleEffects(root);
}

// Appends without clearing, and relies on Load having emptied the list. Called on its own it adds
// to the effects already there, and their names count as taken.
void EffectsContent::LoadParticleEffects(const Field& root) {
  for (const Field& f : root["particleEffects"].Items()) {
    ParticleEffect effect;
    effect.Load(f);
    // An effect without a name could not be referred to by other content, so it is not kept.
    if (effect.name.empty()) continue;
    if (FindEffect(effect.name)) {
      f["name"].Error("effect \"" + effect.name + "\" is described twice (only the first is used)");
      continue;
    }
    particleEffects.push_back(std::move(effect));
  }
  // Comes after the loop because the name is checked against the effects just read. An empty
  // string is accepted and means no burst, while an unknown name is reported and leaves the member
  // as it was.
  if (root.Has("enemyDeathBurst")) {
    const Field v = root["enemyDeathBurst"];
    const std::string value = v.String();
    if (!v.IsString()) return;
    if (!value.empty() && !FindEffect(value)) {
      v.Error("no effect named \"" + value + "\" in particleEffects");
      return;
    }
    enemyDeathBurst = value;
  }
}

// The pointer leads into particleEffects, so it must not be kept across another load or any other
// change to that list.
const ParticleEffect* EffectsContent::FindEffect(std::string_view name) const {
  for (const ParticleEffect& e : particleEffects) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Soundness is judged by whether the count of diagnostics grew during this call, so problems
// already collected from other content do not count against this document.
bool EffectsContent::Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  const std::size_t before = diagnostics.Count();
  const auto doc = engine::content::ContentDocument::Load((contentDir / "effects.json").string(), diagnostics,
                                                          "content/effects.json");
  if (doc.Loaded()) {
    Load(doc.Root());
  } else {
    // A document that did not load leaves the plain defaults, not the values of an earlier load.
    EffectsContent defaults;
    *this = std::move(defaults);
  }
  return diagnostics.Count() == before;
}

}  // namespace game
