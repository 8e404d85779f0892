#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/ParticleLook.h"

namespace engine {
class GameObject;
}

namespace engine::content {
class Field;
}

namespace game {

// One effect template as content/effects.json describes it: layers of particles (each on a
// child of the root, posed by an offset and a rotation, so a cone can point up), a mark on the
// ground that fades, a trail, and a flight to the character; it removes itself after
// `lifetime` seconds (0: it stays until its creator removes it).
//
//   {"name": "Blast", "lifetime": 6,
//    "layers": [{"name": "Fireball", "particles": {...ParticleLook...}},
//               {"name": "Smoke", "offset": [0, 0.5, 0], "particles": {...}}],
//    "groundMark": {"color": "#120C08B0", "size": 3.4, "delay": 2.5, "fade": 2.5}}
//
// A layer with "tinted": true takes the colour of what made the effect (see TintableEffect).
// "trail": {"time", "width", "color"} draws a ribbon behind the moving effect; "flight":
// {"duration", "arcHeight"} makes it fly to the character in an arc (FXController).
struct ParticleEffect {
  struct Layer {
    std::string name = "Particles";
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees; particles leave along the layer's +Z
    bool tinted = false;
    ParticleLook particles;
  };
  struct GroundMark {
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.6f};
    float size = 2.0f;
    float delay = 2.0f;
    float fade = 2.0f;
  };
  struct Trail {
    float time = 0.3f;
    float width = 0.2f;
    glm::vec4 color{1.0f};
  };
  struct Flight {
    float duration = 1.0f;
    float arcHeight = 2.0f;
  };

  std::string name;
  float lifetime = 2.0f;
  std::vector<Layer> layers;
  std::optional<GroundMark> groundMark;
  std::optional<Trail> trail;
  std::optional<Flight> flight;

  // Reads one effect; problems go to the field's diagnostics.
  void Load(const engine::content::Field& f);
  // Builds the effect under `root` (what its template does).
  void Build(engine::GameObject& root) const;
};

}  // namespace game
