#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct ParticleLook;

// On an effect whose particles take the colour of what made them (a dead enemy's burst in its
// own colour): the layers that take it, with the looks they were built from.
class TintableEffect : public engine::Component {
 public:
  struct Layer {
    engine::Ref<engine::ParticleSystem> system;
    const ParticleLook* look = nullptr;
  };
  std::vector<Layer> layers;

  // Gives every tinted layer its look's colours multiplied by `color`.
  void Tint(const glm::vec4& color);
};

}  // namespace game
