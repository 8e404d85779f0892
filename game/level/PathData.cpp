/*
 * Validates a path, testing emptiness first because none_of accepts empty lists.
 */
#include "game/level/PathData.h"

#include <algorithm>

namespace game {

bool PathData::ValidatePath() const {
  return !rooms.empty() && std::none_of(rooms.begin(), rooms.end(), [](const RoomData* r) { return r == nullptr; });
}

}  // namespace game
