#pragma once

namespace game {

class TemplateRegistry;

// Registers the object templates that the enemy catalogue names: one model per variant
// ("<variant>_Model"), the enemies' projectiles, bombs and acid pool, the summoned minion, and
// the summon, scream, explosion and trail effects. Until the enemy AI and its effects are built
// they are placeholders (bare objects of that name), replaced by the real templates later.
void RegisterEnemyTemplates(TemplateRegistry& registry);

}  // namespace game
