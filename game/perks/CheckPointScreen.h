#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "game/ui/ScreenBase.h"

namespace game {

class CheckPointDeals;

// The checkpoint's overlay screen (CheckPointScreen): each time it opens it offers one deal,
// drawn by weight from its deal panels. A deal that is done or refused reports here
// (OnCheckPointComplete): the checkpoint ends (the perk station releases the train) and the
// screen hides.
class CheckPointScreen : public ScreenBase {
 public:
  struct CheckPointDealProbability {
    engine::Ref<CheckPointDeals> dealType;  // the panel
    float probability = 0.0f;               // a weight in percent
  };

  // The checkpoint's deal is finished (or refused); raised once per checkpoint.
  static inline engine::StaticEvent<> OnCheckPointFinished;

  std::vector<engine::Ref<CheckPointDeals>> _AllCheckPointDeals;
  std::vector<CheckPointDealProbability> dealProbabilities;

  void OpenScreen(const ScreenParameters& parameters) override;
  void CloseScreen() override;

  // Raises OnCheckPointFinished, then hides the screen through the screen manager.
  void OnCheckPointComplete();
  void HideScreen();

  // The panel the weights give for a draw r in [0, 100] (entries sorted by weight, smallest
  // first, equal weights in authored order; the first whose running sum reaches r and names a
  // panel); the first entry naming a panel when none reaches r; none when no entry names one.
  CheckPointDeals* DealFor(float r) const;
  // The panel offered now, if any.
  CheckPointDeals* ActiveDeal() const;

 private:
  void DeactivateAll();
};

}  // namespace game
