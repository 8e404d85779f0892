/*
 * Runs a button that buys or equips one weapon. While enabled it listens for clicks and for
 * currency, unlock and equip events; each of these events repaints the button from the shared
 * weapon and game data, and no copy of that state is kept. A click goes through WeaponsManager,
 * which has to exist for it to do anything.
 */
#include "game/player/WeaponChoiceButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/economy/ResourcesManager.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/Weapon.h"

namespace game {

namespace {
WeaponsManager* Weapons() { return WeaponsManager::IsInstanceNull() ? nullptr : WeaponsManager::Instance(); }

// The price as a player reads it: the coins, or every entry when there are several.
std::string PriceText(const WeaponData& data) {
  // A lone coin price of 500 reads "500"; other resources add their type name, and entries are
  // joined by " + ". An empty list gives "0".
  std::string out;
  for (const RequiredResource& r : data.requiredResources) {
    if (!out.empty()) out += " + ";
    out += std::to_string(r.Amount);
    if (r.Type != ResourceType::Coins) out += " " + EnumName(r.Type);
  }
  return out.empty() ? "0" : out;
}
}  // namespace

void WeaponChoiceButton::OnEnable() {
  if (engine::Button* button = _Button.Get()) click_ = button->OnClick().Subscribe([this] { Choose(); });
  coins_ = ResourcesManager::OnCurrencyChange.Subscribe([this](ResourceType) { Refresh(); });
  unlocked_ = WeaponsManager::OnWeaponUnlocked.Subscribe([this](eWeapon) { Refresh(); });
  equipped_ = WeaponsManager::OnWeaponEquiped.Subscribe([this](eWeapon) { Refresh(); });
  // Catches up with changes that happened while the button was disabled.
  Refresh();
}

// The handlers capture this, so they must be dropped before the button goes away.
void WeaponChoiceButton::OnDisable() {
  click_.Reset();
  coins_.Reset();
  unlocked_.Reset();
  equipped_.Reset();
}

bool WeaponChoiceButton::IsUnlocked() const {
  const Weapon* asset = DataManager::GetWeapon(weapon);
  return asset && asset->weaponData.isUnlocked();
}

bool WeaponChoiceButton::CanBuy() const {
  const Weapon* asset = DataManager::GetWeapon(weapon);
  return asset && !asset->weaponData.isUnlocked() && asset->CanUnlockWeapon();
}

bool WeaponChoiceButton::IsEquipped() const { return GameData::CurrentWeapon() == weapon; }

void WeaponChoiceButton::Choose() {
  WeaponsManager* weapons = Weapons();
  if (!weapons || !DataManager::GetWeapon(weapon)) return;
  if (!IsUnlocked()) {
    weapons->UnlockWeapon(weapon);
    // The unlock may be refused, so ownership is read again before equipping; a successful
    // purchase equips in the same click.
    if (!IsUnlocked()) return;
  }
  // GameData and the manager each hold a current weapon; a mismatch in either one is enough to run
  // both calls.
  if (!IsEquipped() || weapons->_currentWeapon != weapon) {
    weapons->SwitchToWeapon(weapon);
    WeaponsManager::EquipWeapon(weapon);
  }
  Refresh();
}

void WeaponChoiceButton::Refresh() {
  const Weapon* asset = DataManager::GetWeapon(weapon);
  if (!asset) return;
  const WeaponData& data = asset->weaponData;
  const bool unlocked = IsUnlocked();
  // A locked weapon does not show as equipped, even if GameData names it.
  const bool equipped = unlocked && IsEquipped();
  const bool affordable = unlocked || asset->CanUnlockWeapon();
  if (engine::Image* icon = _Icon.Get()) {
    if (!data.weaponIcon.empty()) icon->SetSprite(data.weaponIcon);
    icon->SetGreyScale(affordable ? 0.0f : 1.0f);
  }
  if (engine::Text* name = _Name.Get()) name->SetText(data.weaponName);
  if (engine::Text* state = _State.Get())
    state->SetText(!unlocked ? PriceText(data) : equipped ? equippedText : equipText);
  if (engine::GameObject* price = _PriceIcon.Get()) price->SetActive(!unlocked);
  if (engine::GameObject* mark = _Equipped.Get()) mark->SetActive(equipped);
  if (engine::Button* button = _Button.Get()) button->SetInteractable(affordable && !equipped);
}

}  // namespace game
