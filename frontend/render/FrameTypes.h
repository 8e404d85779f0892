#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"

namespace frontend {

using engine::PrimitiveMesh;
inline constexpr int kPrimitiveMeshCount = 10;  // the engine's built-in meshes

// One mesh copy as the instance buffer holds it.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 emission{0.0f};  // rgb added after lighting; w unused
};

// A mesh that blends with what is behind it; drawn after the opaque ones, farthest first.
struct TransparentMesh {
  PrimitiveMesh kind;
  float depth;  // along the camera's view direction
  MeshInstance instance;
};

struct FrameCamera {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::mat4 ViewProjection() const { return projection * view; }
};

// Sky gradient, ambient light and distance fog.
struct FrameEnvironment {
  glm::vec3 skyZenith{0.32f, 0.55f, 0.86f};
  glm::vec3 skyHorizon{0.78f, 0.86f, 0.93f};
  glm::vec3 groundColor{0.42f, 0.40f, 0.36f};  // the sky below the horizon
  // Light from all around: from above and from below, blended by each surface's facing.
  glm::vec3 ambientSky{0.35f, 0.39f, 0.42f};
  glm::vec3 ambientGround{0.19f, 0.18f, 0.16f};
  glm::vec3 fogColor{0.78f, 0.86f, 0.93f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
  // Light added at silhouettes, where a surface turns away from the camera.
  glm::vec3 rimColor{1.0f};
  float rimStrength = 0.0f;
  // The dark line drawn around outlined meshes, in pixels of a drawable 960 pixels tall (0: none).
  glm::vec3 outlineColor{0.08f, 0.07f, 0.06f};
  float outlineWidth = 0.0f;
};

// The sun's shadow map: what it covers and how shadows look where they fall.
struct FrameShadow {
  bool enabled = false;      // set before the meshes are added; FitShadows may clear it
  float distance = 70.0f;    // how far along the view shadows reach
  float strength = 0.65f;    // share of the sun's light a shadow takes away
  float softness = 1.5f;     // radius of the edge's blur, in texels
  float bias = 0.04f;        // world units a receiver moves toward the sun before it is tested
  int resolution = 1024;     // texels along each side of the map
  glm::mat4 viewProj{1.0f};  // world to the map's clip space, once fitted
  glm::vec3 boxMin{0.0f};    // the fitted box in the light's frame (x right, y up, z along the light)
  glm::vec3 boxMax{0.0f};
};

struct FrameLight {
  bool directional = true;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.3f, -1.0f, 0.4f};  // where the light travels
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only
};

// A camera-facing quad of a particle: a round dot `size` across, or, with an axis, a streak along
// it (the axis's length end to end) `size` wide.
struct Billboard {
  glm::vec3 position{0.0f};
  float size = 1.0f;
  glm::vec4 color{1.0f};
  glm::vec3 axis{0.0f};
  float padding = 0.0f;
};

// A vertex of the camera-facing ribbons that draw lines and trails.
struct RibbonVertex {
  glm::vec3 position;
  glm::vec4 color;
};

// A vertex of the user interface: canvas quads, images, fills and glyphs.
struct UiVertex {
  glm::vec3 position;
  glm::vec2 uv;
  std::uint32_t color;  // RGBA8, red in the low byte
  float mode;           // 0 samples the sprite atlas, 1 the regular font's, 2 the bold font's
  float grey;           // 0 own colours .. 1 fully grey (disabled cards)
};

// Sources a UiVertex samples.
inline constexpr float kUiSpriteMode = 0.0f;
inline constexpr float kUiTextMode = 1.0f;
inline constexpr float kUiBoldTextMode = 2.0f;

inline std::uint32_t PackColor(const glm::vec4& c) {
  auto byte = [](float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
  };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace frontend
