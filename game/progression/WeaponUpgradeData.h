#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/progression/UpgradeDataBase.h"
#include "game/progression/UpgradeSheet.h"

namespace game {

enum class WeaponPropertyType : std::int32_t {
  Damage = 0,
  Firerate = 1,
  Range = 2,
  Push = 3,
  PassiveDamage = 4,
  Reload = 5,
};

template <>
struct EnumTraits<WeaponPropertyType> {
  static constexpr std::array<std::string_view, 6> names{"Damage", "Firerate", "Range", "Push", "PassiveDamage",
                                                         "Reload"};
};

// A weapon's own upgrade sheet, inside its WeaponData; each weapon levels its stats separately.
class WeaponUpgradeData : public UpgradeSheet<WeaponPropertyType, UpgradeDataClass> {
 public:
  void Load(const engine::content::Field& root) { LoadSheet(root); }
};

}  // namespace game
