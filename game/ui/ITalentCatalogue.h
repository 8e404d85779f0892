#pragma once

namespace game {

// What the home screen's tabs ask of the talent catalogue. Without a catalogue there are no
// talents, and so none left to unlock.
class ITalentCatalogue {
 public:
  virtual ~ITalentCatalogue() = default;
  // True also for an empty catalogue.
  virtual bool AreAllTalentUnlocked() const = 0;
};

}  // namespace game
