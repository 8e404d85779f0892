#pragma once

#include "game/progression/eStat.h"

namespace game {

class UpgradeProperty;

// Something whose stats a perk can raise, addressed by the numeric value of its sheet's kind.
class IUpgradeable {
 public:
  virtual ~IUpgradeable() = default;
  virtual UpgradeProperty* GetProperty(int propertyType) = 0;
  virtual void IncreasePropertyLevel(int propertyType) = 0;
  virtual eStat GetStatType(int propertyType) = 0;
};

}  // namespace game
