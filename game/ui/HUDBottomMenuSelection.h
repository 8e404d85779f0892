#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/EnumNames.h"
#include "game/ui/HudButton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class ITalentCatalogue;

// One tab of the home screen's bottom bar. One tab is selected at a time: its icon rises onto
// its background slot and its indicator shows. The Other tab is locked (its press does nothing).
// The card-selection tab shows a badge, whenever another tab is selected, while a talent card
// can be bought: enough coins and a talent still locked.
class HUDBottomMenuSelection : public HudButton {
 public:
  enum class eHudBottomSelectionType : std::int32_t { MainMap = 0, Other = 1, CardSelection = 2 };

  struct Settings {
    float notificationCoins = 500.0f;  // coins from which a card can be bought
    float moveDuration = 0.3f;         // the icon's rise and fall
    float deselectedIconAlpha = 0.7f;
    float snapDelay = 1.0f;  // after the first frame, the main tab's icon is put exactly on its slot
  };

  static inline engine::StaticEvent<HUDBottomMenuSelection*> OnMenuItemSelected;
  // The enabled tabs.
  static inline std::vector<engine::Ref<HUDBottomMenuSelection>> allMenuItems;

  eHudBottomSelectionType menuType = eHudBottomSelectionType::MainMap;
  std::string _menuIconSprite;
  engine::Ref<engine::Image> _menuIcon;
  engine::Ref<engine::GameObject> _lockIcon;
  engine::Ref<engine::GameObject> _selectionIndicator;
  engine::Ref<engine::GameObject> _BGIcon;
  engine::Ref<engine::GameObject> _Notification;
  Settings settings;
  // The talent catalogue; none means there are no talents.
  const ITalentCatalogue* talentCatalogue = nullptr;

  bool IsButtonUnlocked() const { return menuType != eHudBottomSelectionType::Other; }
  bool IsSelected() const { return isSelected; }
  eHudBottomSelectionType MenuType() const { return menuType; }

  void ButtonClicked() override;
  // Selects this tab (the other tabs deselect themselves).
  void Select();
  // Whether the badge rule holds now: enough coins and not every talent unlocked.
  bool CanBuyCard() const;

 protected:
  void Start() override;
  void OnButtonEnable() override;
  void OnButtonDisable() override;

 private:
  void SelectFirstTab();
  void Deselect();
  void OnOtherSelected(HUDBottomMenuSelection* selected);
  void SnapIconToSlot();
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

  bool isSelected = false;
  engine::Subscription selected_;
};

template <>
struct EnumTraits<HUDBottomMenuSelection::eHudBottomSelectionType> {
  static constexpr std::array<std::string_view, 3> names{"MainMap", "Other", "CardSelection"};
};

}  // namespace game
