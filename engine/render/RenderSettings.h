#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

// How the world is coloured and lit beyond its lights, for a front end to draw with: the sky,
// the light that comes from all around, the distance fog, the shadows the sun casts, a rim of
// light on edges turned from the camera and the outlines of models marked for one. One per
// scene; it outlives reloads, and the game sets it as levels change. Only data: nothing here
// touches the simulation.
class RenderSettings final : public SceneSystem {
 public:
  // The material keyword that asks for an outline around the mesh (characters, so they stand off
  // what is behind them).
  static constexpr std::string_view kOutlineKeyword = "_OUTLINE";

  explicit RenderSettings(Scene& scene) : SceneSystem(scene) {}
  // The scene's settings, added with their defaults on first use.
  static RenderSettings& For(Scene& scene);

  struct Shadows {
    bool enabled = true;
    float strength = 0.65f;  // share of the sun's light a shadow takes away
    float distance = 70.0f;  // how far from the camera, along its view, shadows reach
    float softness = 1.5f;   // radius of the edge's blur, in shadow-map texels
    int resolution = 2048;   // texels along each side of the shadow map
    float bias = 0.04f;      // world units a surface is moved toward the sun before it is tested
  };
  struct Outline {
    glm::vec3 color{0.08f, 0.07f, 0.06f};
    float width = 1.6f;  // pixels, for a drawable 960 pixels tall (scaled with the drawable)
  };

  glm::vec3 skyZenith{0.32f, 0.55f, 0.86f};
  glm::vec3 skyHorizon{0.78f, 0.86f, 0.93f};
  glm::vec3 skyGround{0.42f, 0.40f, 0.36f};  // the sky below the horizon
  // Light from all around: from above and from below, blended by each surface's facing.
  glm::vec3 ambientSky{0.35f, 0.39f, 0.42f};
  glm::vec3 ambientGround{0.19f, 0.18f, 0.16f};
  glm::vec3 fogColor{0.78f, 0.86f, 0.93f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
  // Light added where a surface turns away from the camera, strongest at its silhouette.
  glm::vec3 rimColor{1.0f};
  float rimStrength = 0.0f;
  Shadows shadows;
  Outline outline;
};

}  // namespace engine
