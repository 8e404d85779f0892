#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The rank of an enemy: it scales health, damage, speed and size (EnemyScaling).
enum class EnemyType : std::int32_t { Normal = 0, Special = 1, Elite = 2, Boss = 3 };

template <>
struct EnumTraits<EnemyType> {
  static constexpr std::array<std::string_view, 4> names{"Normal", "Special", "Elite", "Boss"};
};

// Elites and bosses are the special enemies (coloured health bar, extra loot).
constexpr bool IsSpecialEnemy(EnemyType type) { return type == EnemyType::Elite || type == EnemyType::Boss; }

}  // namespace game
