#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "game/core/EnumNames.h"
#include "game/ui/eHud.h"
#include "game/ui/eScreen.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

// A button of the HUD with a configured action: show or hide a HUD panel or an overlay screen,
// hide every overlay screen, or nothing of its own (custom). After the action it raises
// OnButtonClickedEvent and runs the listeners added for the next press only. With
// m_HideOnPause it turns invisible while the game is paused.
class HudButton : public engine::Component {
 public:
  enum class ButtonType : std::int32_t {
    showHud = 0,
    hideHud = 1,
    showScreen = 2,
    hideScreen = 3,
    hideAllScreen = 4,
    custom = 5
  };

  engine::Event<> OnButtonClickedEvent;
  ButtonType m_ButtonType = ButtonType::custom;
  bool m_HideOnPause = false;
  eScreen m_ScreenToShow = eScreen::None;
  eScreen m_ScreenToHide = eScreen::None;
  eHud m_HudToShow = eHud::Settings;
  eHud m_HudToHide = eHud::Settings;
  bool useCustomButton = false;
  engine::Ref<engine::Button> m_Button;
  std::vector<std::function<void()>> oneTimeListeners;
  bool m_WasVisibleBeforePause = false;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;

  // Adds a click listener on the button (taking the object's own button first when there is
  // none yet and the button is not a custom one); it stays while the token lives.
  [[nodiscard]] engine::Subscription AddListener(std::function<void()> action);
  void RemoveListener(engine::Subscription& listener) { listener.Reset(); }
  // Runs on the next press only; an empty action is ignored.
  void AddOneTimeListener(std::function<void()> action);

  // The press: the configured action, the event, then the one-time listeners.
  virtual void ButtonClicked();

 protected:
  void OnEnable() override { OnButtonEnable(); }
  void OnDisable() override { OnButtonDisable(); }
  virtual void OnButtonEnable();
  virtual void OnButtonDisable();

 private:
  void TakeOwnButton();
  void SetVisible(bool visible);

  engine::Subscription click_;
  engine::Subscription pause_;
  engine::Subscription resume_;
};

template <>
struct EnumTraits<HudButton::ButtonType> {
  static constexpr std::array<std::string_view, 6> names{"showHud",    "hideHud",       "showScreen",
                                                         "hideScreen", "hideAllScreen", "custom"};
};

}  // namespace game
