#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

// The camera the player looks through: the camera manager's, else the camera of the object
// tagged "MainCamera", else the first camera of the scene; none without cameras. Never creates
// a camera manager.
engine::Camera* FindMainCamera(const engine::Scene& scene);

}  // namespace game
