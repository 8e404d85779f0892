#pragma once

#include "game/perks/PerkRarity.h"

namespace game {

// How a talent is bought (content/talents.json, "draw"): the price of one draw, the weight of a
// card of each rarity, the highlight's hopping over the locked cards and the reveal, in seconds
// of real time (the home screen is never paused, but the interface keeps its own clock).
struct TalentDrawSettings {
  int price = 200;  // coins
  float commonWeight = 50.0f;
  float fineWeight = 30.0f;
  float rareWeight = 15.0f;
  float epicWeight = 4.0f;
  float legendaryWeight = 1.0f;
  float animationDuration = 2.0f;  // the hopping, about
  float initialSpeed = 0.05f;      // seconds between hops at first
  float finalSpeed = 0.3f;         // and at the end
  float revealHold = 0.5f;         // the reveal with the highlight still on the card
  float revealDuration = 4.0f;     // then the reveal alone
  // After a level starts with the BaseChance talent, the free perk choice opens.
  float baseChanceDelay = 5.0f;

  // The weight of a card of that rarity; the common weight for a number outside the enumeration.
  float Weight(PerkRarity rarity) const;
  // Clamped to 0...100; a number outside the enumeration is ignored.
  void SetWeight(PerkRarity rarity, float weight);
};

}  // namespace game
