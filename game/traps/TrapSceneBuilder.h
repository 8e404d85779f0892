#pragma once

namespace engine {
class Scene;
}

namespace game {

class TrapContent;
class TrapManager;

// Adds the traps to the game scene while it is being loaded, after the track flow:
//
//   TrapManager      the trap manager, with one entry per trap type of the content
//   Traps            every trap object of the scene, `count` per type, built switched off: the
//                    manager switches on the ones in use when the scene starts
//
// and, on each track level named in the content's level props, the component that places the
// level's explosive props the first time it is played.
class TrapSceneBuilder {
 public:
  static TrapManager& Build(engine::Scene& scene, const TrapContent& content);
};

}  // namespace game
