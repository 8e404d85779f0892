#pragma once

#include <string_view>

namespace engine {

// The tag literals the game compares against (GameObject::CompareTag). Objects start "Untagged".
struct Tags {
  static constexpr std::string_view kUntagged = "Untagged";
  static constexpr std::string_view kPlayer = "Player";
  static constexpr std::string_view kTrain = "Train";
  static constexpr std::string_view kEnemy = "Enemy";
  static constexpr std::string_view kTrap = "Trap";
  static constexpr std::string_view kBullet = "Bullet";
  static constexpr std::string_view kShield = "Shield";
  static constexpr std::string_view kExplosive = "Explosive";
};

}  // namespace engine
