/*
 * Reads the scene-wide light, shadow, outline and look settings, and applies them when the sun is
 * built. Values that are absent or out of range leave the current setting in place, so the
 * struct's defaults act as fallbacks. Load must run before BuildSun, which only copies what Load
 * stored.
 */
#include "game/scene/GameSceneSettings.h"

#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

void ReadShadows(const Field& f, engine::RenderSettings::Shadows& s) {
  if (!f.Exists()) return;
  RejectUnknownFields(f, {"enabled", "resolution", "distance", "softness", "bias"});
  s.enabled = f.Bool("enabled", s.enabled);
  if (f.Has("resolution")) {
    const Field r = f["resolution"];
    const int value = r.Int(s.resolution);
    // A resolution of 32 is reported and the old value stays; 64 and 8192 are both accepted.
    if (r.Require(value >= 64 && value <= 8192, "must lie within [64, 8192] texels")) s.resolution = value;
  }
  f.ReadPositive("distance", s.distance);
  f.ReadAtLeast("softness", s.softness, 0.0);
  f.ReadAtLeast("bias", s.bias, 0.0);
}

void ReadOutline(const Field& f, engine::RenderSettings::Outline& o) {
  if (!f.Exists()) return;
  RejectUnknownFields(f, {"color", "width"});
  // The outline has no alpha: it is added as 1 for the reader and dropped again.
  o.color = glm::vec3(f.Color("color", glm::vec4(o.color, 1.0f)));
  f.ReadAtLeast("width", o.width, 0.0);
}

}  // namespace

void GameSceneSettings::Load(const Field& root) {
  RejectUnknownFields(root, {"comment", "sun", "shadows", "outline", "look", "palettes"});
  const Field s = root["sun"];
  // The sun is required. Without it Load stops here, and shadows, outline and looks keep what they
  // had.
  if (!s.Require(s.IsObject(), "expected an object with eulerAngles, color and intensity")) return;
  sun.eulerAngles = s["eulerAngles"].Vec3(sun.eulerAngles);
  sun.color = s["color"].Color(sun.color);
  const Field intensity = s["intensity"];
  const float value = intensity.Float(sun.intensity);
  // Stored only after the check, so a negative intensity is reported but never reaches the light.
  if (intensity.AtLeast(0.0)) sun.intensity = value;
  ReadShadows(root["shadows"], shadows);
  ReadOutline(root["outline"], outline);
  looks.Load(root);
  // The scene's sun is where a look that does not place the sun leaves it.
  SceneLook sunLook;
  sunLook.sunEulerAngles = sun.eulerAngles;
  sunLook.sunColor = sun.color;
  sunLook.sunIntensity = sun.intensity;
  // A base look that sets only the sun's colour keeps it and takes angles and intensity from the
  // scene's sun. This must follow looks.Load, which reads the base.
  looks.base = looks.base.Over(sunLook);
}

engine::Light& BuildSun(engine::Scene& scene, const GameSceneSettings& settings) {
  engine::GameObject& object = scene.CreateObject("Sun");
  object.transform().SetEulerAngles(settings.sun.eulerAngles);
  auto& light = object.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.color = settings.sun.color;
  light.intensity = settings.sun.intensity;
  engine::RenderSettings& render = engine::RenderSettings::For(scene);
  render.shadows = settings.shadows;
  render.outline = settings.outline;
  // Applied last, because assigning the whole shadows struct afterwards would wipe the strength
  // that comes with the look.
  settings.looks.base.ApplyTo(render, &light);
  return light;
}

}  // namespace game
