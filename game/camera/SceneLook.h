#pragma once

#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Light;
class RenderSettings;
}  // namespace engine

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

// A palette and time of day: the sun (where it stands, its colour and strength), the sky, the
// light from all around, the distance fog, the rim of light at silhouettes, how dark shadows
// fall and the colour of the level's ground. Every field is optional, so a look can be laid over
// another and change only what it names:
//
//   {"sun": {"eulerAngles": [35, -60, 0], "color": "#FFD2A0", "intensity": 1.1},
//    "sky": {"zenith": "#4F7FC0", "horizon": "#F2C79A", "ground": "#6E5A48"},
//    "ambient": {"sky": "#6A6F80", "ground": "#3A2E26"},
//    "fog": {"color": "#E8C8A8", "start": 45, "end": 170},
//    "rim": {"color": "#FFE2C0", "strength": 0.35},
//    "shadowStrength": 0.6,
//    "ground": "#C98B4F"}
//
// The sun's x angle tilts it down from the horizon (its height in the sky: low at dawn and dusk),
// its y angle turns it round. The ground colour paints a track level's ground slab.
struct SceneLook {
  std::optional<glm::vec3> sunEulerAngles;
  std::optional<glm::vec4> sunColor;
  std::optional<float> sunIntensity;
  std::optional<glm::vec3> skyZenith, skyHorizon, skyGround;
  std::optional<glm::vec3> ambientSky, ambientGround;
  std::optional<glm::vec3> fogColor;
  std::optional<float> fogStart, fogEnd;
  std::optional<glm::vec3> rimColor;
  std::optional<float> rimStrength;
  std::optional<float> shadowStrength;
  std::optional<glm::vec4> ground;

  // Reads the fields `f` has (and only those); problems go to its diagnostics. `extra` names
  // a key the caller reads itself.
  void Load(const engine::content::Field& f, std::string_view extra = {});
  // This look with the fields it leaves unset taken from `base`.
  SceneLook Over(const SceneLook& base) const;
  // Sets the scene's render settings and the sun from this look; what it leaves unset takes the
  // settings' defaults, so one look never leaks into the next.
  void ApplyTo(engine::RenderSettings& settings, engine::Light* sun) const;
};

// A level's own "look": the palette it starts from and what it changes in it, with where it was
// written for messages.
struct LevelLookSpec {
  std::string palette;
  SceneLook own;
  std::string file, path;  // of the palette's name
  // Reads a level's "look" object when there is one.
  void Load(const engine::content::Field& look);
};

// The palettes every level may start from, by name, and the look of the scene itself (before a
// level has its own). From content/scene.json:
//
//   "look": {"palette": "Meadow Noon"},
//   "palettes": {"Meadow Noon": {...a look...}, "Canyon Dusk": {...}}
class LookLibrary {
 public:
  std::map<std::string, SceneLook, std::less<>> palettes;
  SceneLook base;  // the scene's own look, its palette already under it

  // Reads "palettes" and "look" of the document's root.
  void Load(const engine::content::Field& root);
  // The full look of a level: its own fields over its palette over the scene's look. An unknown
  // palette is reported at the level's field.
  SceneLook Resolve(const LevelLookSpec& spec, engine::content::ContentDiagnostics& diagnostics) const;
};

}  // namespace game
