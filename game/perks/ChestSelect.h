#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// An interface picture of a closed chest that Chest() swaps for the open one and its sparkle.
class ChestSelect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> open;
  engine::Ref<engine::GameObject> parti;

  void Chest();
  // Closed again (for a panel shown anew).
  void Reset();
};

}  // namespace game
