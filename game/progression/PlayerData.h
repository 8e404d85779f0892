/*
 * Defines the character's stat kinds, their names as text and the sheet that holds them.
 * PlayerData adds no fields of its own: Load passes the whole root to the inherited LoadSheet.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/progression/UpgradeDataBase.h"
#include "game/progression/UpgradeSheet.h"

namespace game {

enum class PlayerPropertyType : std::int32_t {
  PlayerHealth = 0,
  PlayerHealthRegeneration = 1,
  PlayerShield = 2,
  PlayerShieldRegeneration = 3,
  PlayerSpeed = 4,
  PlayerMaxTargets = 5,
};

// Entry n names the enumerator with value n, so both lists must grow together.
template <>
struct EnumTraits<PlayerPropertyType> {
  static constexpr std::array<std::string_view, 6> names{"PlayerHealth", "PlayerHealthRegeneration", "PlayerShield",
                                                         "PlayerShieldRegeneration", "PlayerSpeed", "PlayerMaxTargets"};
};

// The character's upgrade sheet (content/player_data.json).
class PlayerData : public UpgradeSheet<PlayerPropertyType, UpgradeDataScriptable> {
 public:
  void Load(const engine::content::Field& root) { LoadSheet(root); }
};

}  // namespace game
