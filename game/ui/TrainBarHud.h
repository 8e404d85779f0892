#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EnumNames.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class TrainStates;

// A bar of the head-up display that shows the train's health or shield: it hands its slider and
// label to the train, which keeps them up to date (and shows or hides the shield's panel).
class TrainBarHud : public engine::Component {
 public:
  enum class Bar : std::int32_t { Health = 0, Shield = 1 };

  Bar bar = Bar::Health;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;

  void Connect(TrainStates& train) const;
};

template <>
struct EnumTraits<TrainBarHud::Bar> {
  static constexpr std::array<std::string_view, 2> names{"Health", "Shield"};
};

}  // namespace game
