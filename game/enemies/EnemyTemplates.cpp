/*
 * Fills the registry with placeholder templates: model names come from the variant enum's name
 * table, as "Boss" gives "Boss_Model", so a new variant needs no change here; the rest are listed
 * by hand.
 */
#include "game/enemies/EnemyTemplates.h"

#include <string>

#include "game/enemies/EnemyVariant.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

void RegisterEnemyTemplates(TemplateRegistry& registry) {
  for (std::string_view variant : EnumTraits<EnemyVariant>::names)
    registry.RegisterPlaceholder(std::string(variant) + "_Model");
  for (const char* name : {"EnemyBullet", "EnemyAcidShot", "EnemyAcidPool", "EnemyBomb", "EnemyExplosion",
                           "EnemyMinion", "EnemySummonVFX", "EnemyScreamFX", "EnemyExplosionFX", "LighteningTrailFX"}) {
    registry.RegisterPlaceholder(name);
  }
}

}  // namespace game
