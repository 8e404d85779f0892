#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "game/core/EnumNames.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// A button that shows and flips one of the saved settings (sound or haptics): its icon takes
// the on or off sprite and colour. Every toggle of the scene follows a change made by another.
class SettingToggleButton : public engine::Component {
 public:
  enum class Setting : std::int32_t { Sound = 0, Haptics = 1 };

  static inline engine::StaticEvent<> OnSettingsChanged;

  Setting setting = Setting::Sound;
  engine::Ref<engine::Button> m_Button;  // its own button when not set
  engine::Ref<engine::Image> m_Icon;     // its own image when not set
  std::string onSprite;
  std::string offSprite;
  glm::vec4 onColor{1.0f};
  glm::vec4 offColor{1.0f};

  bool IsOn() const;
  void Toggle();
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription click_;
  engine::Subscription changed_;
};

template <>
struct EnumTraits<SettingToggleButton::Setting> {
  static constexpr std::array<std::string_view, 2> names{"Sound", "Haptics"};
};

}  // namespace game
