#pragma once

#include <deque>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"
#include "game/perks/PerkType.h"

namespace game {

class PerksData;
class PerkSelectionScreen;

// Turns chosen perks into their effects and takes them back.
//
// Taking a perk (a card chosen anywhere, or ApplyPerk): its saved count rises by one when it can
// still be taken, then its effect applies whether or not the count rose, so a perk at its limit
// still gives its effect. Most effects raise a level in an upgrade sheet (the character's, or
// every weapon's) and announce the stat change so the character and the weapons reload it;
// trap perks switch traps on through the trap manager, which mounts them on wagons; others add a
// wagon, magazine room or health. Removing a perk lowers its count and undoes its effect; a perk
// whose count is 0 is not removed.
class PerkManager : public Singleton<PerkManager> {
 public:
  // The selection screen opened by ShowPerkSelection; found in the scene when not set.
  engine::Ref<PerkSelectionScreen> perkSelectionScreen;

  static inline engine::StaticEvent<PerkType> OnPerkActivated;
  static inline engine::StaticEvent<PerkType> OnPerkCollected;
  static inline engine::StaticEvent<PerkType> OnPerkRemoved;

  // A card's perk (the global card event) and a talent's: collect, then apply the effect.
  void OnPerkSelected(PerkType type);
  void ApplyPerk(PerkType type) { OnPerkSelected(type); }
  // The count rises (when the perk can still be taken), then OnPerkCollected.
  void CollectPerk(PerkType type);
  // Only the count: no effect.
  void ActivatePerk(PerkType type);
  void RemovePerk(PerkType type);
  void ShowPerkSelection();

  bool IsPerkUnlocked(PerkType type) const;
  bool IsPerkAvailable(PerkType type) const;
  int GetPerkRemainingUses(PerkType type) const;
  void UnlockAllPerks() const;
  void ResetAllPerkUsage() const;

  bool IsProcessingPerks() const { return isProcessingPerks; }

  // The effect of taking the perk, and its undoing, without touching the count.
  static void ApplyEffect(PerkType type);
  static void UndoEffect(PerkType type);

 protected:
  void OnAwakeEvent() override;
  void OnDestroyEvent() override;

 private:
  static const PerksData* Catalogue();
  engine::Sequence ProcessActivations();

  std::deque<PerkType> pendingPerkActivations;
  bool isProcessingPerks = false;
  engine::Subscription cardSelected_;
};

}  // namespace game
