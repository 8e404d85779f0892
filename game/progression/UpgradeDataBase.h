#pragma once

#include <string>
#include <vector>

namespace game {

// Base of the upgrade sheets that are data assets of their own (PlayerData, TrainData):
// the names of the sheet's stat kinds for which the authoring tool creates properties.
class UpgradeDataScriptable {
 public:
  std::vector<std::string> propertiesToAdd;
};

// Base of the upgrade sheets that live inside another asset (the weapon sheet).
class UpgradeDataClass {
 public:
  std::vector<std::string> propertiesToAdd;
};

}  // namespace game
