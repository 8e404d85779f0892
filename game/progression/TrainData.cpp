/*
 * Reads the movement settings from the root, then lets the inherited LoadSheet read the upgrades
 * from the same object.
 */
#include "game/progression/TrainData.h"

namespace game {

void TrainData::Load(const engine::content::Field& root) {
  TrainMaxSpeed = root.Float("TrainMaxSpeed", 2.0f);
  TrainAcceleration = root.Float("TrainAcceleration", 5.0f);
  TrainDeAcceleration = root.Float("TrainDeAcceleration", 5.0f);
  UnitSpacing = root.Float("UnitSpacing", 9.1f);
  TrainBoostSpeed = root.Float("TrainBoostSpeed", 10.0f);
  // Only authored values are checked, since an absent key took a default that is already above 0.
  for (const char* key : {"TrainMaxSpeed", "TrainAcceleration", "TrainDeAcceleration", "UnitSpacing", "TrainBoostSpeed"}) {
    if (root.Has(key)) root[key].Positive();
  }
  LoadSheet(root);
}

}  // namespace game
