#pragma once

#include "engine/core/ObjectTemplate.h"

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

class TemplateRegistry;
struct PlayerSceneSettings;

// The object templates of the character and of what its weapons create, built from
// content/player_scene.json:
//
//   <templateName>     the character (tag and layer "Player"): its body of primitive meshes, a
//                      capsule collider, a navigation agent, an animator, the controller, health,
//                      weapons, link mover and manager, a weapon model per weapon kind with its
//                      muzzle, the damage and shield effects, the attack range on the ground and
//                      a world-space panel with the shield bar, the health bar and the bullets
//   <projectile name>  one per projectile look: a rigid body with a trigger sphere and the
//                      projectile component, tagged "Bullet", removed after its lifetime
//   <effect name>      one per effect look: a burst of particles that removes itself
//
// The settings and the registry must outlive the templates.
class PlayerTemplates {
 public:
  static engine::ObjectTemplate MakeCharacter(const PlayerSceneSettings& settings, const TemplateRegistry* registry);
  static engine::ObjectTemplate MakeProjectile(const PlayerSceneSettings& settings, std::size_t index);
  static engine::ObjectTemplate MakeEffect(const PlayerSceneSettings& settings, std::size_t index);
  // Registers all of them; a name already taken by another real template is reported.
  static bool Register(const PlayerSceneSettings& settings, TemplateRegistry& registry,
                       engine::content::ContentDiagnostics& diagnostics);
};

}  // namespace game
