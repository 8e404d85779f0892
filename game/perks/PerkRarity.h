#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "game/core/EnumNames.h"

namespace game {

// How rare a perk is; offers draw a rarity first, then a perk of it.
enum class PerkRarity : std::int32_t {
  Common = 0,
  Fine = 1,
  Rare = 2,
  Epic = 3,
  Legendary = 4,
};

template <>
struct EnumTraits<PerkRarity> {
  static constexpr std::array<std::string_view, 5> names{"Common", "Fine", "Rare", "Epic", "Legendary"};
};

// The look of a rarity on a card: its colour (white for a number outside the enumeration), the
// particles per second of the card's sparkle (2 × rarity + 1) and whether the glow shows.
glm::vec4 PerkRarityColor(PerkRarity rarity);
float PerkRarityParticleRate(PerkRarity rarity);
bool PerkRarityHasGlow(PerkRarity rarity);

// One row of a rarity weight table: a weight in percent.
struct PerkRarityProbability {
  PerkRarity rarity = PerkRarity::Common;
  float probability = 0.0f;
};

}  // namespace game
