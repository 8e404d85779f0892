#pragma once

#include "engine/core/ObjectTemplate.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class TrainController;
struct TrainSceneSettings;
struct WagonSettings;

// Builds the train's scene objects from its settings:
//
//   Train
//     Locomotive        TrainController, TrainStates, body parts, wheels, warning light and
//                       damage effects, TrainForwardPos
//     Wagons            the parent of every wagon (TrainUnitHandler.cargoParent)
//       <wagon>         the initial wagon, from the wagon template
//
// The settings must outlive the templates and objects built from them.
class TrainBuilder {
 public:
  // The wagon template: a CargoUnit with its body, wheels and mounting points.
  static engine::ObjectTemplate MakeWagonTemplate(const WagonSettings& wagon);
  // The train, with its initial wagon built from `wagonTemplate`. The controller initialises
  // itself (places itself on the track, builds its chain) when the scene wakes it.
  static TrainController& Build(engine::Scene& scene, const TrainSceneSettings& settings,
                                const engine::ObjectTemplate& wagonTemplate, engine::Transform* parent = nullptr);
};

}  // namespace game
