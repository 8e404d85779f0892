#pragma once

#include <string>

#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyVariant.h"

namespace engine::content {
class Field;
}

namespace game {

class EnemiesData;

// Checks shared by the wave and spawn-entry loaders. `waveLabel` names the wave in messages
// ("wave \"Opening\"", or "this wave" for one without a name).

// A variant by name; an unknown name is reported with the wave it appears in.
EnemyVariant ReadWaveVariant(const engine::content::Field& field, const std::string& waveLabel, EnemyVariant fallback);

// Reports a variant that the catalogue has no entry for, or a colour its entry does not define.
// Does nothing without a catalogue or when the variant field holds no variant name.
void CheckWaveEnemy(const EnemiesData* catalogue, const std::string& waveLabel,
                    const engine::content::Field& variantField, EnemyVariant variant,
                    const engine::content::Field& colorField, EnemyColorType color);

}  // namespace game
