#pragma once

#include "engine/event/StaticEvent.h"

namespace game {

// The overlay screen of a checkpoint: it offers one deal and announces when the deal is done.
//
// Placeholder: only the announcement that the perk station waits for. The checkpoint deals
// subsystem replaces it with the screen (its deals, refuse button, OnCheckPointComplete and
// HideScreen), which keeps this event and its meaning.
class CheckPointScreen {
 public:
  // The checkpoint's deal is finished (or refused); raised once per checkpoint.
  static inline engine::StaticEvent<> OnCheckPointFinished;
};

}  // namespace game
