/*
 * Picks a perk in two steps, a weighted rarity and then one perk from that rarity's pool, and
 * keeps no state between calls.
 */
#include "game/perks/PerkDraw.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/perks/PerkData.h"

namespace game {

PerkRarity PerkDraw::RarityFor(const std::vector<PerkRarityProbability>& table, float r) {
  std::vector<PerkRarityProbability> sorted = table;
  std::stable_sort(sorted.begin(), sorted.end(), [](const PerkRarityProbability& a, const PerkRarityProbability& b) {
    return a.probability < b.probability;
  });
  float sum = 0.0f;
  for (const PerkRarityProbability& row : sorted) {
    sum += row.probability;
    // With the default weights the sums are 1, 5, 20, 50, 100, so r = 12 passes 1 and 5 and stops
    // at 20, Rare.
    if (r <= sum) return row.rarity;
  }
  return PerkRarity::Common;
}

std::vector<const PerkData*> PerkDraw::PoolFor(const std::vector<const PerkData*>& candidates, PerkRarity rarity) {
  for (int r = static_cast<int>(rarity); r >= 0; --r) {
    std::vector<const PerkData*> pool;
    for (const PerkData* p : candidates) {
      if (p && static_cast<int>(p->rarity) == r) pool.push_back(p);
    }
    if (!pool.empty()) return pool;
  }
  // Reached when the candidates are all rarer than the draw, for example only Legendary ones after
  // a Common draw; it keeps the pool from being empty when Draw indexes it.
  return candidates;
}

const PerkData* PerkDraw::Draw(const std::vector<const PerkData*>& candidates,
                               const std::vector<PerkRarityProbability>& table, engine::Random& random) {
  if (candidates.empty()) return nullptr;
  const PerkRarity rarity = RarityFor(table, random.Range(0.0f, 100.0f));
  const std::vector<const PerkData*> pool = PoolFor(candidates, rarity);
  return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

}  // namespace game
