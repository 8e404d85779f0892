#pragma once

#include <string>

namespace engine::content {
class Field;
}

namespace game {

// One wave of a level's (or a room's) list of waves.
//
// Placeholder: only the fields the train and the track levels read so far. The rooms and waves
// subsystem completes the record (difficulty, enemy entries, elite and boss extras, the pause
// before the wave) and its loader.
struct WaveData {
  std::string waveName;
  // When a wave with this flag is cleared, the next one waits for a checkpoint.
  bool hasCheckPoint = false;

  // Reads the fields above from one wave entry of a level file; the other fields of the entry
  // are left to the full record. Problems go to the field's diagnostics.
  static WaveData Load(const engine::content::Field& field);
};

}  // namespace game
