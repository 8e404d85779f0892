/*
 * Builds the camera rig in three steps: the main camera with its brain, one virtual camera per rig
 * under a common root, and the manager whose configurations point at those cameras. The order
 * matters, because the manager is given the addresses of the camera and the brain, and finds
 * virtual cameras through the names collected while the rigs are built.
 */
#include "game/camera/CameraSceneBuilder.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraContent.h"
#include "game/camera/CameraFollowTarget.h"
#include "game/camera/CameraManager.h"
#include "game/camera/TrackCameraPivot.h"

namespace game {

CameraManager& BuildCameras(engine::Scene& scene, const CameraContent& content) {
  engine::GameObject& mainObject = scene.CreateObject("Main Camera");
  mainObject.SetTag("MainCamera");
  mainObject.transform().SetPosition(content.mainCamera.position);
  mainObject.transform().SetEulerAngles(content.mainCamera.eulerAngles);
  auto& camera = mainObject.AddComponent<engine::Camera>();
  camera.fieldOfView = content.mainCamera.fieldOfView;
  camera.nearClipPlane = content.mainCamera.nearClipPlane;
  camera.farClipPlane = content.mainCamera.farClipPlane;
  camera.backgroundColor = content.mainCamera.backgroundColor;
  // Until a front end reports its window, the view has the screen size the input reports.
  const glm::vec2 screen = engine::Input::Of(scene).Pending().screenSize;
  // The screen size comes as floats, so each side is rounded to the nearest pixel instead of being
  // cut off: 1079.6 becomes 1080.
  camera.SetPixelSize(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
  auto& brain = mainObject.AddComponent<engine::CameraBrain>();

  engine::GameObject& rigRoot = scene.CreateObject("Cameras");
  std::map<std::string, engine::VirtualCamera*, std::less<>> byName;
  for (const CameraContent::VirtualCameraRig& rig : content.virtualCameras) {
    engine::Transform* parent = &rigRoot.transform();
    TrackCameraPivot* pivot = nullptr;
    // The pivot stands between the root and the camera, so the position and angles set below are
    // local to the pivot and the camera is carried along when it turns.
    if (rig.trackPivot) {
      engine::GameObject& pivotObject = scene.CreateObject(rig.name + "Pivot", &rigRoot.transform());
      pivot = &pivotObject.AddComponent<TrackCameraPivot>();
      pivot->settings = *rig.trackPivot;
      parent = &pivotObject.transform();
    }
    engine::GameObject& object = scene.CreateObject(rig.name, parent);
    object.transform().SetLocalPosition(rig.position);
    object.transform().SetLocalEulerAngles(rig.eulerAngles);
    auto& v = object.AddComponent<engine::VirtualCamera>();
    if (pivot) {
      pivot->view = &object;
      v.follow = &pivot->gameObject();
    }
    v.priority = 0;
    v.fieldOfView = rig.fieldOfView;
    v.framingFollow = rig.framingFollow;
    v.thirdPersonFollow = rig.thirdPersonFollow;
    v.cameraOffset = rig.cameraOffset;
    v.noise = rig.noise;
    // One of the two names is enough for a binding; the other is then handed over empty.
    if (!rig.follow.empty() || !rig.lookAt.empty()) {
      auto& binding = object.AddComponent<CameraFollowTarget>();
      binding.followName = rig.follow;
      binding.lookAtName = rig.lookAt;
    }
    // Applied once the components are filled in, so an inactive rig is complete too and can still
    // be found by name.
    object.SetActive(rig.active);
    // The first rig of a name wins: with a duplicate both cameras exist, but configurations reach
    // only the earlier one.
    byName.emplace(rig.name, &v);
  }
  // An unknown name gives null. The entries below are added all the same, so the manager's lists
  // keep the length and order of the content.
  auto find = [&](const std::string& name) -> engine::VirtualCamera* {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  };

  engine::GameObject& managerObject = scene.CreateObject("CameraManager");
  auto& manager = managerObject.AddComponent<CameraManager>();
  manager.m_Camera = &camera;
  manager.m_Brain = &brain;
  manager.m_Settings = content.settings;
  manager.rotationDuration = content.rotationDuration;
  // Both setters also pass the default blend on to the brain, so they come after m_Brain is set.
  manager.SetTransitionDuration(content.transitionDuration);
  manager.SetTransitionStyle(content.transitionStyle);
  // The order of the content is kept because it has a meaning: the manager takes the first match,
  // falls back on the first entry and turns that entry's camera when inverting.
  for (const CameraContent::NamedConfig& c : content.cameras) {
    manager.Cameras.push_back({c.state, find(c.camera), c.blend.type, c.blend.style, c.blend.duration});
  }
  for (const CameraContent::StateConfig& c : content.camerasGameState) {
    manager.CamerasGameState.push_back({c.state, find(c.camera), c.blend.type, c.blend.style, c.blend.duration});
  }
  for (const CameraContent::FocusConfig& c : content.camerasFocus) {
    manager.CamerasFocus.push_back({c.type, find(c.camera)});
  }
  return manager;
}

}  // namespace game
