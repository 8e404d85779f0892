#pragma once

#include <string>
#include <vector>

#include "game/services/eSounds.h"

namespace engine::content {
class Field;
}

namespace game {

// One row of the sound table: the clip (a path under the audio assets) and its volume.
struct SoundData {
  std::string AudioClip;
  float Volume = 0.5f;
};

// The sound table as authored (content/sounds.json), in authored order.
struct SoundTable {
  struct Row {
    eSounds sound = eSounds::LeftStep;
    SoundData data;
  };
  std::vector<Row> rows;

  // Every row names a sound once, has a clip and a volume in [0, 1].
  void Load(const engine::content::Field& root);
};

}  // namespace game
