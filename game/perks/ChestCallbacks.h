#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The animated part of the reward chest. Its animation calls the three methods at its moments
// (the chest lands, the lid bursts open, the chest is done) and each raises its action; it also
// poses the model from the animation: the fall while it drops in, the lid while it opens.
class ChestCallbacks : public engine::Component {
 public:
  engine::Event<> OnChestComplete;
  engine::Event<> OnChestOpened;
  engine::Event<> OnChestDropped;
  engine::Ref<engine::Animator> _ChestAnimator;
  engine::Ref<engine::GameObject> lid;    // turns about its own x axis
  engine::Ref<engine::GameObject> model;  // falls from dropHeight
  float lidAngle = -110.0f;
  float dropHeight = 4.0f;
  float openTime = 0.5f;

  void ChestDropped() { OnChestDropped.Raise(); }
  void chestOpened() { OnChestOpened.Raise(); }
  void chestComplete() { OnChestComplete.Raise(); }

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
