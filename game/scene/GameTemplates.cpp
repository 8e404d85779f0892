#include "game/scene/GameTemplates.h"

#include "game/enemies/EnemyTemplates.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

void RegisterGameTemplates(TemplateRegistry& registry) {
  // Pooled objects of later subsystems: the wagon (train), the perk station (stations), the wave
  // marker (level selection), the flying coin (loot), the talent card (talents), the reward chest
  // (perk offers).
  for (const char* name : {"TrainUnit", "PerkStation", "LevelUIProgress", "FlyingReward", "TalentCard", "ChestReward"}) {
    registry.RegisterPlaceholder(name);
  }
  RegisterEnemyTemplates(registry);
}

}  // namespace game
