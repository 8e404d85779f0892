#pragma once

// The assets of the data registry that other subsystems define, gathered for the registry and
// the run reset: the node-flow levels (LevelData, eLevel) of game/level, and the perk and talent
// catalogues (PerksData, TalentsData) of game/perks.

#include "game/level/LevelData.h"
#include "game/perks/PerksData.h"
#include "game/perks/TalentsData.h"
