#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Ease.h"
#include "game/economy/ResourceType.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// A coin icon that flies across the screen to a resource's counter (pooled, on the on-screen
// reward layer). It credits its value only when it arrives: a flight cut short credits nothing.
// Positions are screen pixels. The flight runs on real time, so coins still land while a screen
// has paused the game.
class FlyingUiCoin : public engine::Component {
 public:
  struct Look {
    float plainScale = 0.75f;       // the plain flight: grows to this...
    float plainGrow = 0.25f;        // ...over this time,
    float plainDelay = 0.03f;       // waits this long, then flies
    float explodeDelay = 0.2f;      // the exploding flight: starts after up to this long,
    float explodeScale = 1.2f;      // grows to this...
    float explodeGrow = 0.05f;      // ...over this time,
    float explodeRadius = 600.0f;   // bursts out up to this far (reference canvas units)
    float explodeDuration = 0.35f;  // over this time, then flies
    float flightDuration = 0.7f;    // the flight to the counter
  };

  engine::Ref<engine::RectTransform> m_CoinTransform;
  engine::Ref<engine::GameObject> m_ParentTransform;  // its parent when it was made
  engine::Ease _CoinMoveEase = engine::Ease::InQuad;
  engine::Ref<engine::Image> _RewardImage;
  Look look;

  // Raised when a coin lands, with its type and its value (truncated to a whole number).
  static inline engine::StaticEvent<ResourceType, int> OnRewardMoveComplete;

  // Starts a flight from `initialPosition` to `targetPosition` (screen pixels), worth `value`;
  // `onComplete` (may be empty) runs on arrival. A flight still running is dropped.
  void Initialize(ResourceType type, glm::vec3 targetPosition, glm::vec3 initialPosition, float value, bool canExplode,
                  std::function<void()> onComplete);
  bool InFlight() const { return inFlight_; }

 protected:
  void Awake() override;

 private:
  engine::Sequence Explode(glm::vec3 start, glm::vec3 target);
  void FlyTo(glm::vec3 target);
  void Complete();
  // The reward layer's pixels per canvas unit.
  float PixelsPerUnit() const;

  ResourceType type_ = ResourceType::Coins;
  float value_ = 0.0f;
  std::function<void()> onComplete_;
  engine::SequenceHandle flight_;
  bool inFlight_ = false;
};

}  // namespace game
