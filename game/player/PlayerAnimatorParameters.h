/*
 * Gathers the animator parameter names as constants, two of them borrowed from the
 * ePlayerAnimations name table.
 */
#pragma once

#include <string_view>

#include "game/player/ePlayerAnimations.h"

namespace game {

// The parameter names the character's controller sets.
struct PlayerAnimatorParameters {
  // Taken by position, so reordering that table changes which parameter gets set.
  static constexpr std::string_view Speed = EnumTraits<ePlayerAnimations>::names[0];
  static constexpr std::string_view Target = EnumTraits<ePlayerAnimations>::names[2];
  static constexpr std::string_view Angle = "Angle";
  static constexpr std::string_view Jump = "Jump";
  static constexpr std::string_view IsDead = "isDead";
};

}  // namespace game
