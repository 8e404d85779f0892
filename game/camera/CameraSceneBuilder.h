#pragma once

namespace engine {
class Scene;
}

namespace game {

class CameraContent;
class CameraManager;

// Builds the camera rig of the game scene from its content:
//
//   Main Camera     Camera, CameraBrain (tag "MainCamera")
//   Cameras         one child per virtual camera, at priority 0, bound to its follow target
//   CameraManager   the configurations per game state, per name and per focus kind
//
// The content must outlive the scene built from it.
CameraManager& BuildCameras(engine::Scene& scene, const CameraContent& content);

}  // namespace game
