#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/core/ITrackLevels.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Level;
class TrainController;

// The track levels of the scene and the level being played. At every level start it switches
// every level off and the one chosen by the saved level counter on (the counter wraps around
// the number of levels), and hands that level's waves to the enemy spawner. When the scene is
// created it already shows the level that will be chosen, so the train stands on its track
// before the level starts.
class LevelSystem : public Singleton<LevelSystem>, public ITrackLevels {
 public:
  // Set on the scene object.
  std::vector<engine::Ref<Level>> _AllLevels;
  engine::Ref<Level> _Level;
  // The character; its navigation agent is warped to the start marker whenever the level system
  // is switched on.
  engine::Ref<engine::GameObject> _Player;
  engine::Ref<TrainController> _Train;
  engine::Ref<engine::GameObject> _PlayerStartPos;

  // The level being played; before the first level start, the one that will be chosen (it is
  // chosen and switched on when first asked for).
  Level* CurrentLevel();
  engine::GameObject* Player() const { return _Player.Get(); }
  // The locomotive's transform; none without a train.
  engine::Transform* Train() const;
  int TotalLevels() const override { return static_cast<int>(_AllLevels.size()); }

  // Index into `_AllLevels` of the level played for a saved level counter: the counter modulo
  // the number of levels (a negative counter counts back from the last level); -1 without
  // levels.
  static int LevelIndexFor(int currentGameLevel, int totalLevels);

 protected:
  void OnAwakeEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;

 private:
  void HandleLevelStarted();
  // Switches every level off and the chosen one on; returns it (none without levels).
  Level* ActivateChosenLevel();
  void WarpPlayerToStart();

  engine::Subscription levelStarted_;
};

}  // namespace game
