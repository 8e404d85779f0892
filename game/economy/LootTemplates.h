#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EnemyResourcesManager;
class TemplateRegistry;
struct LootLook;

// The object templates of loot, drawn as `look` says (the look must outlive the registry):
//   "LootItem"       one item of a death's burst (a ResourceItemAnimation with its icon)
//   "LootLabel"      the label that rises from a dead enemy, "LootLabelLine" one line of it
//   "LootTrail"      the glowing trail that flies to the character
//   "FlyingReward"   the pooled coin that flies across the screen (a FlyingUiCoin)
class LootTemplates {
 public:
  static void Register(TemplateRegistry& registry, const LootLook& look);
  // Gives an enemy template its loot's looks: the panel above its health bar (`healthBar`, the
  // bar's world-space canvas) and the templates and numbers of `loot`.
  static void DressEnemy(engine::GameObject& healthBar, EnemyResourcesManager& loot, const LootLook& look,
                         const TemplateRegistry& registry);
};

}  // namespace game
