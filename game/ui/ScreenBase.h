#pragma once

#include "game/ui/ScreenPanel.h"
#include "game/ui/eScreen.h"

namespace game {

// An overlay screen, opened on request by game logic and identified by its eScreen value.
class ScreenBase : public ScreenPanel {
 public:
  eScreen m_Screen = eScreen::None;

  // Asked for again while it is open (the screen manager opens a screen only once); screens that
  // queue requests count them here.
  virtual void OnShowWhileOpen(const ScreenParameters& /*parameters*/) {}

 protected:
  void RecordAsCurrent() override;
  bool AnyScreenOfKindOpen() const override;
};

}  // namespace game
