#pragma once

namespace game {

// Implemented by the component that knows the track levels of the scene (the level system): how
// many there are. GameManager looks it up when a level is completed, to clamp the highest level.
class ITrackLevels {
 public:
  virtual ~ITrackLevels() = default;
  virtual int TotalLevels() const = 0;
};

}  // namespace game
