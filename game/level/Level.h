#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rooms/WaveData.h"

namespace engine {
class PathCreator;
}

namespace game {

// One track level: the track the train runs on and the list of waves the enemy spawner plays
// when the level starts. The level system switches on the level to play and switches the others
// off.
class Level : public engine::Component {
 public:
  // Display name.
  std::string levelName;
  std::vector<WaveData> _AllWaveData;

  // The level's track: the one set, else the path on the level's own object; none without one.
  engine::PathCreator* Track() const;
  void SetTrack(engine::PathCreator* path);

  // Hands the level's waves to the enemy spawner.
  void StartLevel();

 private:
  engine::Ref<engine::PathCreator> track;
};

}  // namespace game
