#pragma once

#include <string>
#include <vector>

namespace game {

class RoomData;

// One path of a fork: a row of rooms in travel order. The rooms are shared assets of the room
// catalogue; a path only points at them.
class PathData {
 public:
  std::string pathId;
  std::string pathName;  // display name (the level progress names the chosen path with it)
  std::string pathDescription;
  float pathDifficulty = 1.0f;  // difficulty figure for designers
  std::string pathIcon;         // sprite name
  std::vector<RoomData*> rooms;  // travel order; an empty entry is a hole in the path

  // True exactly when the path has at least one room and no empty entry.
  bool ValidatePath() const;
};

}  // namespace game
