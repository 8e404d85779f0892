#pragma once

#include <vector>

#include "game/perks/PerkRarity.h"

namespace engine {
class Random;
}

namespace game {

class PerkData;

// The draws every perk offer shares.
class PerkDraw {
 public:
  // The rarity of a draw r in [0, 100]: the table sorted by weight, smallest first (equal
  // weights keep their order), and the first row whose running sum reaches r; Common when none
  // does. With the default weights: r ≤ 1 Legendary, ≤ 5 Epic, ≤ 20 Rare, ≤ 50 Fine, else Common.
  static PerkRarity RarityFor(const std::vector<PerkRarityProbability>& table, float r);

  // The candidates of `rarity`; when there are none, those of the next lower rarities one after
  // another down to Common; when all of those are empty, every candidate.
  static std::vector<const PerkData*> PoolFor(const std::vector<const PerkData*>& candidates, PerkRarity rarity);

  // One perk of the candidates: a rarity drawn with the table, then one of its pool uniformly.
  // None when there is no candidate.
  static const PerkData* Draw(const std::vector<const PerkData*>& candidates,
                              const std::vector<PerkRarityProbability>& table, engine::Random& random);
};

}  // namespace game
