/*
 * Creates two objects, the spawner's own and the parent for its enemies, and fills in the
 * spawner's fields; its wave list stays empty until InitializeWaves is called.
 */
#include "game/rooms/EnemySpawnerScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/SpawnerSettings.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

EnemySpawner& BuildEnemySpawner(engine::Scene& scene, const SpawnerSettings& settings, const TemplateRegistry& templates) {
  auto& spawner = scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
  spawner.settings = settings;
  spawner.enemyTemplate = templates.FindTemplate(settings.enemyTemplate);
  spawner.enemySpawnParent = &scene.CreateObject("Enemies");
  return spawner;
}

}  // namespace game
