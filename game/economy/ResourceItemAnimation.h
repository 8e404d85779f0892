#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/economy/ResourceType.h"

namespace engine {
class Image;
struct ObjectTemplate;
}  // namespace engine

namespace game {

// One item of a dead enemy's loot burst: it jumps out in an arc to where it was thrown, lands,
// bounces twice, waits, pulses, leaves a little star burst and is gone. Decoration only.
class ResourceItemAnimation : public engine::Component {
 public:
  struct AnimationSettings {
    float jumpHeight = 4.0f;
    float bounceHeight1 = 1.0f;
    float bounceHeight2 = 0.5f;
    float fallDuration = 0.8f;
    float bounceDuration1 = 0.4f;
    float bounceDuration2 = 0.3f;
    float waitBeforeBounceDuration = 1.0f;
    float finalScaleDuration = 0.3f;
    float finalScaleAmount = 0.8f;
  };

  AnimationSettings settings;
  const engine::ObjectTemplate* starBurst = nullptr;  // optional
  engine::Ref<engine::Image> icon;                    // the item's picture (its first child's)
  glm::vec3 _targetPosition{0.0f};
  float _groundY = 0.0f;

  // Shows the resource's icon and throws the item `explosionDistance` along `direction`.
  // `amount` is not used. The jump's height and time vary by up to a fifth either way.
  void Initialize(ResourceType type, float amount, glm::vec3 direction, float explosionDistance);
  bool Running() const { return sequence_.Running(); }

 private:
  engine::Sequence Play(glm::vec3 start, float jumpHeight, float fallDuration);
  engine::Sequence Hop(float height, float duration);

  engine::SequenceHandle sequence_;
};

}  // namespace game
