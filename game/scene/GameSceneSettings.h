#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"
#include "game/camera/SceneLook.h"

namespace engine {
class Light;
class Scene;
}  // namespace engine

namespace engine::content {
class Field;
}

namespace game {

// Settings of the game scene itself rather than of one subsystem (content/scene.json): the
// sun, the directional light every level is lit by; the shadows it casts and the outlines of
// the characters; the palettes levels pick their look from, and the scene's own look.
struct GameSceneSettings {
  struct Sun {
    // The light shines along the forward of this rotation: x tilts it down from the horizon,
    // y turns it around the vertical.
    glm::vec3 eulerAngles{50.0f, -30.0f, 0.0f};
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
  };
  Sun sun;
  engine::RenderSettings::Shadows shadows;  // its strength comes with each look
  engine::RenderSettings::Outline outline;
  LookLibrary looks;

  // Reads the root of content/scene.json; problems go to the field's diagnostics.
  void Load(const engine::content::Field& root);
};

// Adds the sun to the game scene while it is being built, and sets the scene's shadows and
// outlines (the looks come with the levels, see LookDirector).
engine::Light& BuildSun(engine::Scene& scene, const GameSceneSettings& settings);

}  // namespace game
