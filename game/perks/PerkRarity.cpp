/*
 * Turns a rarity into the look of its card: a fixed colour, a particle rate that grows with the
 * enumeration's number, and a glow from Rare upwards.
 */
#include "game/perks/PerkRarity.h"

namespace game {

glm::vec4 PerkRarityColor(PerkRarity rarity) {
  switch (rarity) {
    case PerkRarity::Common:
      return {1.0f, 1.0f, 1.0f, 1.0f};
    case PerkRarity::Fine:
      return {0.2f, 0.8f, 0.2f, 1.0f};
    case PerkRarity::Rare:
      return {0.2f, 0.5f, 1.0f, 1.0f};
    case PerkRarity::Epic:
      return {0.8f, 0.2f, 0.8f, 1.0f};
    case PerkRarity::Legendary:
      return {1.0f, 0.8f, 0.2f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Relies on the numbers starting at 0: Common gives 1, Rare 5 and Legendary 9.
float PerkRarityParticleRate(PerkRarity rarity) { return 2.0f * static_cast<float>(rarity) + 1.0f; }

bool PerkRarityHasGlow(PerkRarity rarity) {
  return rarity == PerkRarity::Rare || rarity == PerkRarity::Epic || rarity == PerkRarity::Legendary;
}

}  // namespace game
