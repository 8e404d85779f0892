#pragma once

#include <memory>

namespace engine {
class AnimationClip;
}

namespace game {

// The clips of a variant. They replace the clips of the states "Idle", "Walk", "Run", "Attack",
// "Hit" and "Death" of the enemy's animation state machine; an unset clip leaves that state's own.
struct EnemyAnimationSet {
  std::shared_ptr<const engine::AnimationClip> idleAnimation;
  std::shared_ptr<const engine::AnimationClip> walkAnimation;
  std::shared_ptr<const engine::AnimationClip> runAnimation;
  std::shared_ptr<const engine::AnimationClip> attackAnimation;
  std::shared_ptr<const engine::AnimationClip> hitAnimation;
  std::shared_ptr<const engine::AnimationClip> deathAnimation;
};

}  // namespace game
