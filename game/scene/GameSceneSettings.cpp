/*
 * Reads the sun's settings from content and later turns them into a directional light. Loading
 * overwrites the defaults field by field, so the builder can use the settings even when content
 * was incomplete.
 */
#include "game/scene/GameSceneSettings.h"

#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace game {

void GameSceneSettings::Load(const engine::content::Field& root) {
  const engine::content::Field s = root["sun"];
  // Without a sun object the function leaves here and all three current values stay.
  if (!s.Require(s.IsObject(), "expected an object with eulerAngles, color and intensity")) return;
  sun.eulerAngles = s["eulerAngles"].Vec3(sun.eulerAngles);
  sun.color = s["color"].Color(sun.color);
  const engine::content::Field intensity = s["intensity"];
  const float value = intensity.Float(sun.intensity);
  // The value is stored only after the range check passes: an intensity of -1 leaves the default
  // 1.0 in place.
  if (intensity.AtLeast(0.0)) sun.intensity = value;
}

engine::Light& BuildSun(engine::Scene& scene, const GameSceneSettings& settings) {
  engine::GameObject& object = scene.CreateObject("Sun");
  object.transform().SetEulerAngles(settings.sun.eulerAngles);
  auto& light = object.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.color = settings.sun.color;
  light.intensity = settings.sun.intensity;
  return light;
}

}  // namespace game
