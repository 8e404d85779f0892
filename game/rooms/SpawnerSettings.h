#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine::content {
class Field;
}

namespace game {

class TemplateRegistry;

// The enemy spawner's tuning (content/spawner.json):
//
//   {"enemyTemplate": "Enemy", "firstWaveDelay": 0.5, "nextWaveDelay": 2,
//    "offScreenMargin": [2, 8], "eliteXpMultiplier": 2, "bossXpMultiplier": 4,
//    "recovery": {"checkInterval": 1, "leftBehindDistance": 45, ...}}

// When an enemy of the spawner counts as stranded (it can no longer reach the train or be
// reached), and how it is brought back near the train. A wave waits for all of its enemies, so
// one left behind would hold the level for ever.
struct EnemyRecoverySettings {
  float checkInterval = 1.0f;        // game seconds between looks at the enemies
  float leftBehindDistance = 45.0f;  // farther than this from the character (over the ground)
  float offMeshSeconds = 3.0f;       // off the walkable ground this long (jumps aside)
  // Beyond engagedDistance from the character and not once closer by stuckProgress for
  // stuckSeconds: stuck.
  float engagedDistance = 14.0f;
  float stuckSeconds = 10.0f;
  float stuckProgress = 1.0f;
  float placementRadius = 12.0f;  // how far from a spot drawn off screen the ground is looked for
  int maxRecoveries = 4;          // an enemy stranded more often is removed without loot
};

struct SpawnerSettings {
  static constexpr const char* kFile = "spawner.json";

  // The generic enemy every spawn is created from, by template name.
  std::string enemyTemplate = "Enemy";
  // Real seconds from the level's start to its first wave's pause, and from a cleared wave
  // (without a checkpoint) to the next one.
  float firstWaveDelay = 0.5f;
  float nextWaveDelay = 2.0f;
  // How far outside the view's edge enemies appear: a uniform draw between the two.
  glm::vec2 offScreenMargin{2.0f, 8.0f};
  // The experience of the wave's extra elite and boss, times the template's own.
  float eliteXpMultiplier = 2.0f;
  float bossXpMultiplier = 4.0f;
  EnemyRecoverySettings recovery;

  // Reads the file's root; every problem goes to the field's diagnostics and leaves the
  // default. With `templates`, the enemy template must be one of them.
  void Load(const engine::content::Field& root, const TemplateRegistry* templates = nullptr);
};

}  // namespace game
