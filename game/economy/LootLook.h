#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "game/economy/FlyingUiCoin.h"
#include "game/economy/ResourceItemAnimation.h"

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

// How loot looks and moves (content/loot.json): the panel above an enemy, the label, items and
// trail of a death, and the coins that fly to their counter.
struct LootLook {
  struct Enemy {
    float explosionRadius = 3.0f;
    int maxResourceItemsPerType = 15;
    int maxFlyingCoinsPerType = 5;
    float trailTravelDuration = 1.0f;
  };
  // The panel above the enemy's health bar, in the bar's canvas units (100 to a metre).
  struct Panel {
    int slots = 2;
    float offset = 14.0f;  // above the bar's top edge
    glm::vec2 slotSize{90.0f, 40.0f};
    float iconSize = 36.0f;
    int fontSize = 32;
    glm::vec4 background{0.04f, 0.1f, 0.17f, 0.7f};
    glm::vec4 textColor{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 3.0f;
  };
  // The label that rises from a dead enemy.
  struct Label {
    float height = 2.0f;  // metres above the enemy's feet, before it rises
    float unitsPerMeter = 100.0f;
    int fontSize = 56;
    float iconSize = 56.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 4.0f;
    float rise = 1.0f;
    float lineScale = 1.3f;
    float growDuration = 0.5f;
    float hold = 2.0f;
    float fade = 0.3f;
  };
  struct Item {
    float size = 0.6f;  // metres across
    ResourceItemAnimation::AnimationSettings motion;
    std::string starBurst;  // template name, optional
  };
  struct Trail {
    float size = 0.3f;
    glm::vec4 color{0.72f, 1.0f, 0.42f, 1.0f};
    float time = 0.4f;
    float width = 0.25f;
  };
  struct Coin {
    float size = 96.0f;  // reference canvas units
    engine::Ease ease = engine::Ease::InQuad;
    FlyingUiCoin::Look motion;
  };

  Enemy enemy;
  Panel panel;
  Label label;
  Item item;
  Trail trail;
  Coin coin;

  static constexpr const char* kFile = "loot.json";
  // Reads content/loot.json; every problem goes to `diagnostics` and leaves the default.
  bool Load(const std::string& path, engine::content::ContentDiagnostics& diagnostics);
  void Load(const engine::content::Field& root);
};

}  // namespace game
