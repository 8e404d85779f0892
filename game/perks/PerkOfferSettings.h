#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/perks/PerkRarity.h"
#include "game/perks/PerkType.h"

namespace game {

// The four deals a checkpoint may offer; each is a panel of the checkpoint screen.
enum class CheckPointDealType : std::int32_t {
  DevilDeal = 0,     // one random perk for some of the character's health
  ExchangeRoom = 1,  // one perk already taken for a new one
  RepairDeal = 2,    // a free choice between armor and life
  TressureDeal = 3,  // tap to open a reward chest of coins
};

template <>
struct EnumTraits<CheckPointDealType> {
  static constexpr std::array<std::string_view, 4> names{"DevilDeal", "ExchangeRoom", "RepairDeal", "TressureDeal"};
};

inline std::vector<PerkRarityProbability> DefaultOfferRarities() {
  return {{PerkRarity::Common, 50.0f},
          {PerkRarity::Fine, 30.0f},
          {PerkRarity::Rare, 15.0f},
          {PerkRarity::Epic, 4.0f},
          {PerkRarity::Legendary, 1.0f}};
}

// How perks are offered as cards (content/perks.json, "offers").
struct PerkOfferSettings {
  int numberOfPerksToShow = 3;
  std::vector<PerkRarityProbability> rarityProbabilities = DefaultOfferRarities();
  // A chosen card: from the tap until the perk is taken (seconds of real time), and its effect.
  float selectDelay = 0.2f;
  float hoverScale = 1.05f;
  float hoverDuration = 0.1f;
  float selectScale = 1.1f;
  float selectDuration = 0.1f;
  float flashDuration = 0.1f;
};

// The checkpoint's deals (content/perks.json, "checkpoint").
struct CheckPointDealSettings {
  struct DealProbability {
    CheckPointDealType dealType = CheckPointDealType::DevilDeal;
    float probability = 0.0f;  // a weight in percent
  };

  std::vector<DealProbability> dealProbabilities{{CheckPointDealType::DevilDeal, 25.0f},
                                                 {CheckPointDealType::ExchangeRoom, 25.0f},
                                                 {CheckPointDealType::RepairDeal, 25.0f},
                                                 {CheckPointDealType::TressureDeal, 25.0f}};
  // Devil deal: its draw, the health it takes and the perks it never offers.
  std::vector<PerkRarityProbability> devilRarityProbabilities = DefaultOfferRarities();
  float devilHealthCost = 20.0f;
  std::vector<PerkType> devilExcludedPerks{PerkType::PlayerLife, PerkType::FastRepair};
  // Exchange: the draws of the perk given up and of the new one.
  std::vector<PerkRarityProbability> usedPerkRarityProbabilities{{PerkRarity::Common, 60.0f},
                                                                 {PerkRarity::Fine, 25.0f},
                                                                 {PerkRarity::Rare, 10.0f},
                                                                 {PerkRarity::Epic, 4.0f},
                                                                 {PerkRarity::Legendary, 1.0f}};
  std::vector<PerkRarityProbability> newPerkRarityProbabilities{{PerkRarity::Common, 40.0f},
                                                                {PerkRarity::Fine, 30.0f},
                                                                {PerkRarity::Rare, 20.0f},
                                                                {PerkRarity::Epic, 7.0f},
                                                                {PerkRarity::Legendary, 3.0f}};
  // Repair deal: the perks it offers, whether or not they can still be taken.
  std::vector<PerkType> repairDesiredPerks{PerkType::PlayerArmor, PerkType::PlayerLife};
  // Seconds (real time) from a choice to the deal closing, and before the repair cards appear.
  float closeDelay = 0.5f;
  float repairCardsDelay = 0.1f;
};

}  // namespace game
