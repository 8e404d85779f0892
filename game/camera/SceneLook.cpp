/*
 * Reads partial looks, layers them and writes the result to the render settings and the sun. Each
 * field is optional, and an empty one means "not specified", which lets a lower layer show
 * through. LookLibrary::Load reads the palettes first and the base look second, because the base
 * may itself name a palette. Resolve then stacks a level's own fields over its palette and that
 * over the base. ApplyTo comes last and fills what is still empty in the settings from engine
 * defaults.
 */
#include "game/camera/SceneLook.h"

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

// A missing key leaves `out` as it was, so an unset colour stays unset. The alpha of the colour
// read is dropped.
void ReadRgb(const Field& f, std::string_view key, std::optional<glm::vec3>& out) {
  if (f.Has(key)) out = glm::vec3(f[key].Color(glm::vec4(out.value_or(glm::vec3(1.0f)), 1.0f)));
}

void ReadAtLeast(const Field& f, std::string_view key, double minimum, std::optional<float>& out) {
  if (!f.Has(key)) return;
  const Field v = f[key];
  const float value = v.Float(out.value_or(0.0f));
  // A value below the minimum is not stored, so the field keeps what it had, or stays empty.
  if (v.AtLeast(minimum)) out = value;
}

// Tests whether the field is set, not its value: a fogStart of 0 counts as given and is not
// replaced by the base.
template <class T>
void Take(std::optional<T>& field, const std::optional<T>& base) {
  if (!field) field = base;
}

}  // namespace

void SceneLook::Load(const Field& f, std::string_view extra) {
  if (!f.IsObject()) {
    f.Error("expected a look object (sun, sky, ambient, fog, rim, shadowStrength, ground)");
    return;
  }
  // `extra` admits one more key that the caller reads itself; without it, that key is rejected as
  // unknown.
  if (extra.empty()) {
    RejectUnknownFields(f, {"comment", "sun", "sky", "ambient", "fog", "rim", "shadowStrength", "ground"});
  } else {
    RejectUnknownFields(f, {"comment", "sun", "sky", "ambient", "fog", "rim", "shadowStrength", "ground", extra});
  }
  if (const Field sun = f["sun"]; sun.Exists()) {
    RejectUnknownFields(sun, {"eulerAngles", "color", "intensity"});
    if (sun.Has("eulerAngles")) sunEulerAngles = sun["eulerAngles"].Vec3(sunEulerAngles.value_or(glm::vec3(50, 0, 0)));
    if (sun.Has("color")) sunColor = sun["color"].Color(sunColor.value_or(glm::vec4(1.0f)));
    ReadAtLeast(sun, "intensity", 0.0, sunIntensity);
  }
  if (const Field sky = f["sky"]; sky.Exists()) {
    RejectUnknownFields(sky, {"zenith", "horizon", "ground"});
    ReadRgb(sky, "zenith", skyZenith);
    ReadRgb(sky, "horizon", skyHorizon);
    ReadRgb(sky, "ground", skyGround);
  }
  if (const Field ambient = f["ambient"]; ambient.Exists()) {
    RejectUnknownFields(ambient, {"sky", "ground"});
    ReadRgb(ambient, "sky", ambientSky);
    ReadRgb(ambient, "ground", ambientGround);
  }
  if (const Field fog = f["fog"]; fog.Exists()) {
    RejectUnknownFields(fog, {"color", "start", "end"});
    ReadRgb(fog, "color", fogColor);
    ReadAtLeast(fog, "start", 0.0, fogStart);
    ReadAtLeast(fog, "end", 0.0, fogEnd);
    // An end equal to the start is refused too: start 20 with end 20 is an error. The comparison
    // needs both values in this look, so one that gives only the start is not compared with an end
    // from a lower layer.
    if (fogStart && fogEnd && *fogEnd <= *fogStart && fog.Has("end")) fog["end"].Error("must be beyond the start");
  }
  if (const Field rim = f["rim"]; rim.Exists()) {
    RejectUnknownFields(rim, {"color", "strength"});
    ReadRgb(rim, "color", rimColor);
    ReadAtLeast(rim, "strength", 0.0, rimStrength);
  }
  if (f.Has("shadowStrength")) {
    const Field v = f["shadowStrength"];
    const float value = v.Float(0.0f);
    // Unlike the other numbers this one has an upper limit as well; a value outside the range is
    // reported and not stored.
    if (v.Require(value >= 0.0f && value <= 1.0f, "must lie within [0, 1]")) shadowStrength = value;
  }
  if (f.Has("ground")) ground = f["ground"].Color(ground.value_or(glm::vec4(1.0f)));
}

// Works on a copy, so neither look changes. A new field of SceneLook needs its own line here, or
// it would not be inherited from the base.
SceneLook SceneLook::Over(const SceneLook& base) const {
  SceneLook l = *this;
  Take(l.sunEulerAngles, base.sunEulerAngles);
  Take(l.sunColor, base.sunColor);
  Take(l.sunIntensity, base.sunIntensity);
  Take(l.skyZenith, base.skyZenith);
  Take(l.skyHorizon, base.skyHorizon);
  Take(l.skyGround, base.skyGround);
  Take(l.ambientSky, base.ambientSky);
  Take(l.ambientGround, base.ambientGround);
  Take(l.fogColor, base.fogColor);
  Take(l.fogStart, base.fogStart);
  Take(l.fogEnd, base.fogEnd);
  Take(l.rimColor, base.rimColor);
  Take(l.rimStrength, base.rimStrength);
  Take(l.shadowStrength, base.shadowStrength);
  Take(l.ground, base.ground);
  return l;
}

void SceneLook::ApplyTo(engine::RenderSettings& s, engine::Light* sun) const {
  // Freshly constructed settings supply the defaults. Falling back to them rather than to the
  // present values keeps the previous look's fog or sky from lingering when the new look leaves
  // them out.
  const engine::RenderSettings defaults(s.scene());
  s.skyZenith = skyZenith.value_or(defaults.skyZenith);
  s.skyHorizon = skyHorizon.value_or(defaults.skyHorizon);
  s.skyGround = skyGround.value_or(defaults.skyGround);
  s.ambientSky = ambientSky.value_or(defaults.ambientSky);
  s.ambientGround = ambientGround.value_or(defaults.ambientGround);
  s.fogColor = fogColor.value_or(defaults.fogColor);
  s.fogStart = fogStart.value_or(defaults.fogStart);
  s.fogEnd = fogEnd.value_or(defaults.fogEnd);
  s.rimColor = rimColor.value_or(defaults.rimColor);
  s.rimStrength = rimStrength.value_or(defaults.rimStrength);
  s.shadows.strength = shadowStrength.value_or(defaults.shadows.strength);
  // The sun has no defaults to return to, so an unset field keeps its present value. LookDirector
  // therefore lays each look over the sun as built before applying it.
  if (!sun) return;
  if (sunEulerAngles) sun->transform().SetEulerAngles(*sunEulerAngles);
  if (sunColor) sun->color = *sunColor;
  if (sunIntensity) sun->intensity = *sunIntensity;
}

void LevelLookSpec::Load(const Field& look) {
  if (!look.Exists()) return;
  // The palette key is let through here but not in a plain look, so a palette cannot refer to
  // another palette.
  own.Load(look, "palette");
  if (!look.Has("palette")) return;
  const Field name = look["palette"];
  palette = name.String();
  if (name.IsString() && palette.empty()) name.Error("must not be empty");
  // The place of the name is kept because whether the palette exists is checked only in Resolve,
  // which reports the error there.
  file = name.File();
  path = name.Path();
}

void LookLibrary::Load(const Field& root) {
  palettes.clear();
  for (const auto& [name, f] : root["palettes"].Members()) {
    SceneLook look;
    look.Load(f);
    palettes.emplace(name, look);
  }
  // Resolve reads `base`, so it is emptied first; otherwise the new base would inherit fields from
  // the previous load.
  base = SceneLook{};
  if (const Field look = root["look"]; look.Exists()) {
    LevelLookSpec spec;
    spec.Load(look);
    engine::content::ContentDiagnostics& diagnostics = root.Diagnostics();
    base = Resolve(spec, diagnostics);
  }
}

// The more specific layer wins field by field: if the base has fogEnd 120, the palette 80 and the
// level none, the result is 80; a level's own 60 would beat both.
SceneLook LookLibrary::Resolve(const LevelLookSpec& spec, engine::content::ContentDiagnostics& diagnostics) const {
  SceneLook under = base;
  if (!spec.palette.empty()) {
    auto it = palettes.find(spec.palette);
    if (it != palettes.end()) {
      under = it->second.Over(base);
    } else {
      // An unknown palette is reported with the list of known names, and the look is still built,
      // over the base alone.
      std::string names;
      for (const auto& [name, look] : palettes) names += (names.empty() ? "" : ", ") + name;
      diagnostics.Error(spec.file, spec.path,
                        "no palette named \"" + spec.palette + "\" in content/scene.json (palettes: " + names + ")");
    }
  }
  return spec.own.Over(under);
}

}  // namespace game
