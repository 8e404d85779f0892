#pragma once

#include <string>
#include <vector>

#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"
#include "game/camera/SceneLook.h"
#include "game/level/SceneryDescription.h"
#include "game/rooms/WaveData.h"

namespace engine::content {
class Field;
}

namespace game {

class EnemiesData;
class PropCatalogue;

// One track level as authored (content/levels/<name>.json): its name, its track in the XZ
// plane, its list of waves and its scenery.
//
//   {"levelName": "Pine Valley",
//    "track": {"anchors": [[0, 0, -100], [0, 0, 60], ...], "autoControlLength": 0.35},
//    "waves": [{"waveName": "Scouts", "hasCheckPoint": false, ...}],
//    "cameraTurns": [{"distance": 900, "rotateOpposite": true}, {"distance": 1100, "rotateOpposite": false}],
//    "scenery": {"ground": {...}, "sleepers": {...}, "rails": {...}, "props": [...], "scatter": [...]},
//    "look": {"palette": "Meadow Noon", ...what the level changes in it (SceneLook)...}}
class TrackLevelAsset {
 public:
  static constexpr float kMinTrackLength = 10.0f;

  // A marker across the track at `distance`: when the train enters it, the playing camera
  // turns half a turn to look back along the train (rotateOpposite), or turns back.
  struct CameraTurn {
    float distance = 0.0f;
    bool rotateOpposite = false;
  };

  std::string levelName;
  engine::BezierPath track;
  // The track sampled for queries, in the level's own space.
  engine::VertexPath vertices;
  std::vector<WaveData> waves;
  SceneryDescription scenery;
  std::vector<CameraTurn> cameraTurns;
  // The palette and time of day as written, and (once the palettes are read) in full.
  LevelLookSpec lookSpec;
  SceneLook look;

  // Reads the level; returns whether it was sound. Every problem goes to the field's
  // diagnostics with its location. With `enemies`, every enemy of the waves must be in it.
  bool Load(const engine::content::Field& root, const PropCatalogue& catalogue, const EnemiesData* enemies = nullptr);
};

}  // namespace game
