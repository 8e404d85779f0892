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
//    "offScreenMargin": [2, 8], "eliteXpMultiplier": 2, "bossXpMultiplier": 4}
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

  // Reads the file's root; every problem goes to the field's diagnostics and leaves the
  // default. With `templates`, the enemy template must be one of them.
  void Load(const engine::content::Field& root, const TemplateRegistry* templates = nullptr);
};

}  // namespace game
