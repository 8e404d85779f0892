#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

// Passes the trigger events of the collider on its object to whoever set the handlers: a
// volume that lives on a child object (a wagon's deck zone, a station's gate) while the
// behaviour that reacts sits on the parent. The handlers are set by the parent, which dies with
// its children.
class TriggerRelay : public engine::Component {
 public:
  std::function<void(engine::Collider&)> onEnter;
  std::function<void(engine::Collider&)> onExit;

  void OnTriggerEnter(engine::Collider& other) override {
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (onExit) onExit(other);
  }
};

}  // namespace game
