#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace frontend {

// A trap's beam in the demo: a line from the object to its target, flickering on and off.
class DemoBeam : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

 protected:
  void LateUpdate() override;
};

}  // namespace frontend
