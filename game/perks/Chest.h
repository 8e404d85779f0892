#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/perks/ChestSettings.h"

namespace game {

class ChestCallbacks;

// The reward chest of the treasure deal (pooled, kind ChestReward). Switched on, it stands on the
// level's track a little ahead of the train's front and drops in a moment later (real time);
// OpenChest plays its opening: the lid bursts and pays its coins, then the chest goes back to its
// pool and ChestRewardComplete is raised (the perk station waits for it).
class Chest : public engine::Component {
 public:
  // The chest has paid out and gone back to the pool.
  static inline engine::StaticEvent<> ChestRewardComplete;

  engine::Ref<ChestCallbacks> _ChestCallBacks;
  RewardChestSettings settings;  // set on the template

  // Starts the opening (the animation's "Action" trigger).
  void OpenChest();
  // Whether the chest has been opened since it was last switched on.
  bool IsOpening() const { return opening_; }

  // The track distance it stands at: the distance of the track point nearest to `front`, plus
  // `ahead`, within the track.
  static float PlacementDistance(float nearestDistance, float ahead, float trackLength);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceOnTrack();
  engine::Sequence AppearLater();
  void Dropped() const;
  void Opened() const;
  void Completed();

  engine::Subscription dropped_, opened_, complete_;
  bool opening_ = false;
};

}  // namespace game
