#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/economy/ResourceType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One resource counter on screen: the amount in short form ("1.23K"), the resource's icon, an
// optional add button. It follows every change of its resource, bounces its text when the amount
// changes after the first showing, and with hideIfNull is invisible (and out of the layout) while
// the amount is 0 or less.
class UIResource : public engine::Component {
 public:
  ResourceType resourceType = ResourceType::Coins;
  engine::Ref<engine::Text> resourceText;
  engine::Ref<engine::Image> resourceIcon;
  engine::Ref<engine::GameObject> ButtonAdd;
  bool hasBounce = true;
  bool hideIfNull = false;
  bool forceHideAddButton = false;
  bool isInit = false;

  // Refreshes the counter after a change of `type`.
  void UpdateCounter(ResourceType type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Subscription currencyChange_;
  engine::SequenceHandle bounce_;
  glm::vec3 restScale_{1.0f};
  bool restKnown_ = false;
};

}  // namespace game
