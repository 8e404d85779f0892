#pragma once

#include "game/ui/ScreenPanel.h"
#include "game/ui/eScreen.h"

namespace game {

// An overlay screen, opened on request by game logic and identified by its eScreen value.
class ScreenBase : public ScreenPanel {
 public:
  eScreen m_Screen = eScreen::None;

 protected:
  void RecordAsCurrent() override;
  bool AnyScreenOfKindOpen() const override;
};

}  // namespace game
