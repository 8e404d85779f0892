/*
 * Opens, closes and finds HUD panels by matching their m_Hud. Opening and closing walk a copy of
 * m_Screens, so that panel code changing the list cannot break the loop; empty references are
 * skipped.
 */
#include "game/ui/HudManager.h"

#include "game/ui/HudBase.h"

namespace game {

void HudManager::ShowHUD(eHud hud) {
  const std::vector<engine::Ref<HudBase>> panels = m_Screens;
  for (const auto& p : panels) {
    if (HudBase* panel = p.Get(); panel && panel->m_Hud == hud) panel->OpenScreen();
  }
}

void HudManager::HideHUD(eHud hud) {
  const std::vector<engine::Ref<HudBase>> panels = m_Screens;
  for (const auto& p : panels) {
    if (HudBase* panel = p.Get(); panel && panel->m_Hud == hud) panel->CloseScreen();
  }
}

HudBase* HudManager::GetHUD(eHud hud) const {
  for (const auto& p : m_Screens) {
    if (HudBase* panel = p.Get(); panel && panel->m_Hud == hud) return panel;
  }
  return nullptr;
}

}  // namespace game
