/*
 * Reads and writes a resource's amount directly in the preferences store, where a missing key
 * counts as 0.
 */
#include "game/economy/ResourcesTypes.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

float ResourcesTypes::amount() const { return engine::Prefs::Store().GetFloat(AmountKey(), 0.0f); }
void ResourcesTypes::setAmount(float value) const { engine::Prefs::Store().SetFloat(AmountKey(), value); }

}  // namespace game
