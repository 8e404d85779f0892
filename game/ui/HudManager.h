#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/economy/FlyingReward.h"
#include "game/ui/eHud.h"

namespace game {

class HudBase;

// The HUD panels by identity, and where flying coins go (_FlyingReward).
class HudManager : public Singleton<HudManager> {
 public:
  std::vector<engine::Ref<HudBase>> m_Screens;
  FlyingReward _FlyingReward;

  // Opens (closes) every panel with that identity.
  void ShowHUD(eHud hud);
  void HideHUD(eHud hud);
  // The first panel with that identity, or none.
  HudBase* GetHUD(eHud hud) const;
  // The first panel with that identity when it is a T, else none.
  template <class T>
  T* GetHUD(eHud hud) const {
    return dynamic_cast<T*>(GetHUD(hud));
  }
};

}  // namespace game
