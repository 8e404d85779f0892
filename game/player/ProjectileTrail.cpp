/*
 * Gives a projectile a trail that narrows from the given width to nothing and fades from its
 * colour to full transparency over the given seconds.
 */
#include "game/player/ProjectileTrail.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void AddProjectileTrail(engine::GameObject& projectile, const glm::vec4& color, float seconds, float width) {
  auto& trail = projectile.AddComponent<engine::TrailRenderer>();
  trail.time = seconds;
  trail.startWidth = width;
  trail.endWidth = 0.0f;
  trail.startColor = color;
  trail.endColor = glm::vec4(glm::vec3(color), 0.0f);
}

}  // namespace game
