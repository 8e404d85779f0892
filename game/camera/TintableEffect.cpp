/*
 * Recolours particle layers from their stored looks rather than their current colours, so a second
 * tint replaces the first instead of compounding with it.
 */
#include "game/camera/TintableEffect.h"

#include "engine/render/ParticleSystem.h"
#include "game/core/ParticleLook.h"

namespace game {

void TintableEffect::Tint(const glm::vec4& color) {
  for (const Layer& layer : layers) {
    engine::ParticleSystem* system = layer.system.Get();
    if (!system || !layer.look) continue;
    system->startColor = engine::ParticleColor(layer.look->color.min * color, layer.look->color.max * color);
  }
}

}  // namespace game
