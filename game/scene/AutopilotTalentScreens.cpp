#include "game/scene/AutopilotTalentScreens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/perks/TalentCardSelectionScreen.h"
#include "game/player/WeaponChoiceButton.h"
#include "game/scene/Autopilot.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/HomeScreen.h"

namespace game {

namespace {

using Tab = HUDBottomMenuSelection::eHudBottomSelectionType;

engine::Button* Pressable(engine::Button* b) {
  return b && b->IsActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

engine::Button* TabButton(engine::Scene& scene, Tab type) {
  for (HUDBottomMenuSelection* tab : scene.FindObjectsOfType<HUDBottomMenuSelection>()) {
    if (tab->MenuType() == type) return Pressable(tab->m_Button.Get());
  }
  return nullptr;
}

// A weapon still to buy whose price the coins pay.
WeaponChoiceButton* WeaponToBuy(engine::Scene& scene) {
  for (WeaponChoiceButton* w : scene.FindObjectsOfType<WeaponChoiceButton>(true)) {
    if (w->CanBuy()) return w;
  }
  return nullptr;
}

// What one visit to the home screen is for.
struct Visit {
  engine::Ref<HomeScreen> home;  // the home screen of this visit (a reload makes a new one)
  bool decided = false;
  engine::Ref<WeaponChoiceButton> weapon;  // the weapon to buy, when that is the purchase
  bool done = false;
};

AutopilotPress Look(Visit& visit, engine::Scene& scene, std::uint64_t choice) {
  const GameManager* game = scene.FindObjectOfType<GameManager>();
  HomeScreen* home = scene.FindObjectOfType<HomeScreen>();
  if (!game || game->GameState() != GameStates::Idle || !home || home->IsClosing()) return {};
  if (visit.home.Get() != home) {
    visit = Visit{};
    visit.home = home;
  }

  TalentCardSelectionScreen* shop = scene.FindObjectOfType<TalentCardSelectionScreen>();
  const bool open = shop && shop->IsOpen() && !shop->IsClosing();
  if (!open) {
    if (visit.done) return {};
    // Whether the coins buy anything: a draw while a talent is locked, or a weapon still locked.
    const TalentCardSelectionScreen* any = scene.FindObjectOfType<TalentCardSelectionScreen>(true);
    const bool canDraw = any && any->CanDraw();
    WeaponChoiceButton* toBuy = WeaponToBuy(scene);
    const bool canBuyWeapon = toBuy != nullptr;
    if (!canDraw && !canBuyWeapon) {
      visit.done = true;
      return {};
    }
    if (!visit.decided) {
      visit.decided = true;
      if (canBuyWeapon && (!canDraw || choice % 3 == 0)) visit.weapon = toBuy;
    }
    return {TabButton(scene, Tab::CardSelection), "cards"};
  }

  if (shop->IsAnimating()) {
    visit.done = true;
    return {};  // the reveal covers the screen; wait for it
  }
  if (!visit.done) {
    if (WeaponChoiceButton* w = visit.weapon.Get()) {
      if (w->CanBuy()) return {Pressable(w->_Button.Get()), "weapon"};
      visit.done = true;
    } else if (shop->CanDraw()) {
      return {Pressable(shop->_OnDrawButton.Get()), "talent"};
    } else {
      visit.done = true;
    }
  }
  // Bought (or nothing left to buy): back to the map, where play is pressed.
  return {TabButton(scene, Tab::MainMap), "map"};
}

}  // namespace

void AddTalentScreens(Autopilot& autopilot) {
  auto visit = std::make_shared<Visit>();
  autopilot.AddScreen(
      [visit](engine::Scene& scene, std::uint64_t choice) -> AutopilotPress { return Look(*visit, scene, choice); });
}

}  // namespace game
