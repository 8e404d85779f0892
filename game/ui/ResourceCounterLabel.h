#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/economy/ResourceType.h"

namespace engine {
class Text;
}

namespace game {

// A text that shows one resource's amount in the short number form and follows every change.
class ResourceCounterLabel : public engine::Component {
 public:
  ResourceType resourceType = ResourceType::Coins;
  engine::Ref<engine::Text> resourceText;  // its own text when not set

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription change_;
};

}  // namespace game
