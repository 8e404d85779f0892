#pragma once

#include <vector>

#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"
#include "game/perks/PerkType.h"
#include "game/perks/TalentType.h"

namespace game {

// Turns the unlocked talents into perks when a level starts, so every level begins with them
// already taken (through PerkManager::ApplyPerk, in catalogue order). BaseChance gives no perk
// at once but opens the free perk choice a few seconds later; Healing and GoldDigger give none
// (the character's healing looks Healing up by name).
//
// Once per level: the node flow announces a level start at every room it reaches, and perks
// taken again at each room would stack room after room. The manager lives with the scene, and a
// new level is a new scene (with the run's perks reset), so it hands the talents out on the
// first start it hears and not again.
class TalentCardManager : public Singleton<TalentCardManager> {
 public:
  // Seconds of real time from the level's start to BaseChance's perk choice.
  float baseChanceDelay = 5.0f;

  // The perks a talent gives, in order.
  static std::vector<PerkType> PerksOf(TalentType talent);

  // Every unlocked talent of the catalogue, in catalogue order, turned into its perks.
  void AssignGlobalTalent();
  bool AssignedThisLevel() const { return assigned_; }

 protected:
  void OnEnableEvent() override;
  void OnDisableEvent() override;

 private:
  void HandleLevelStarted();
  engine::Sequence OfferFreePerk();

  bool assigned_ = false;
  engine::Subscription levelStarted_;
};

}  // namespace game
