#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

// Adds the fading streak a projectile leaves behind. Kept apart from the templates that build
// the projectile's body: the renderer and the collision headers cannot meet in one source file.
void AddProjectileTrail(engine::GameObject& projectile, const glm::vec4& color, float seconds, float width);

}  // namespace game
