#pragma once

namespace engine {
class Scene;
}

namespace game {

class EnemySpawner;
class TemplateRegistry;
struct SpawnerSettings;

// Adds the track flow's enemy spawner to the game scene being loaded, with its tuning, its
// generic enemy template (looked up by name in `templates`) and an "Enemies" object that holds
// what it spawns. The settings must outlive the scene.
EnemySpawner& BuildEnemySpawner(engine::Scene& scene, const SpawnerSettings& settings, const TemplateRegistry& templates);

}  // namespace game
