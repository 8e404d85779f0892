#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"
#include "game/core/Singleton.h"

namespace game {

// The panels of the head-up display, by identity.
enum class eHud : std::int32_t {
  Settings = 0,
  Resources = 1,
  PlayerHealth = 2,
  PlayerShield = 3,
  TrainHealth = 4,
  TrainShield = 5,
  PlayerProfile = 6,
  CheckPoint = 7,
};

template <>
struct EnumTraits<eHud> {
  static constexpr std::array<std::string_view, 8> names{"Settings",     "Resources",   "PlayerHealth",  "PlayerShield",
                                                         "TrainHealth",  "TrainShield", "PlayerProfile", "CheckPoint"};
};

// Shows and hides the head-up display's panels by identity.
//
// Placeholder: only the showing and hiding that the character's health calls for its shield
// panel; it remembers which identities are shown. The screens subsystem replaces it with the
// manager of the registered panels.
class HudManager : public Singleton<HudManager> {
 public:
  std::array<bool, 8> shown{};

  void ShowHUD(eHud hud) { Set(hud, true); }
  void HideHUD(eHud hud) { Set(hud, false); }
  bool IsShown(eHud hud) const { return Index(hud) < shown.size() && shown[Index(hud)]; }

 private:
  static std::size_t Index(eHud hud) { return static_cast<std::size_t>(hud); }
  void Set(eHud hud, bool value) {
    if (Index(hud) < shown.size()) shown[Index(hud)] = value;
  }
};

}  // namespace game
