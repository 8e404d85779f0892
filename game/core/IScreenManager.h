#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace engine {
class Scene;
}

namespace game {

// The overlay screens that game logic opens on request.
enum class eScreen : std::int32_t {
  None = 0,
  Transition = 1,
  PerkSelectionScreen = 2,
  CheckPointScreen = 3,
  CardSelection = 4,
};

template <>
struct EnumTraits<eScreen> {
  static constexpr std::array<std::string_view, 5> names{"None", "Transition", "PerkSelectionScreen",
                                                         "CheckPointScreen", "CardSelection"};
};

// What game logic asks of the screen manager. The screen manager component implements it; callers
// find it in their scene (ScreenRequests) and do nothing when the scene has none.
class IScreenManager {
 public:
  virtual ~IScreenManager() = default;
  virtual void ShowScreen(eScreen screen, bool closeOtherScreens) = 0;
  virtual void HideScreen(eScreen screen, bool closeOtherScreens) = 0;
};

class ScreenRequests {
 public:
  // The scene's screen manager, or none.
  static IScreenManager* Find(const engine::Scene& scene);
  static void ShowScreen(const engine::Scene& scene, eScreen screen, bool closeOtherScreens = false);
  static void HideScreen(const engine::Scene& scene, eScreen screen, bool closeOtherScreens = false);
};

}  // namespace game
