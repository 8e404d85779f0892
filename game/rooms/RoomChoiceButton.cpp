/*
 * Passes clicks on to the room manager by kind; both kind and index are read at the click, so they
 * may be set after the component is added.
 */
#include "game/rooms/RoomChoiceButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/rooms/RoomManager.h"

namespace game {

void RoomChoiceButton::OnEnable() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  click_ = button->OnClick().Subscribe([this] {
    RoomManager* manager = RoomManager::Instance();
    if (kind == Kind::Weapon) {
      manager->OnWeaponSelected(index);
    } else {
      manager->OnPerkSelected(index);
    }
  });
}

void RoomChoiceButton::OnDisable() { click_.Reset(); }

}  // namespace game
