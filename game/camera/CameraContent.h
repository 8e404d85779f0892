#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "game/camera/CameraEnums.h"
#include "game/camera/CameraSettings.h"
#include "game/camera/TrackCameraPivot.h"
#include "game/core/GameStates.h"

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

// The camera rig of the game scene as content/cameras.json describes it: the main camera, the
// virtual cameras (by name, with their follow target by object name), the configurations that
// pick them per game state, per name and per focus kind, the default blend and the settings.
class CameraContent {
 public:
  struct MainCamera {
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
  };

  struct VirtualCameraRig {
    std::string name;
    std::string follow;  // object name; empty: none
    std::string lookAt;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    float fieldOfView = 60.0f;
    std::optional<engine::FramingFollow> framingFollow;
    std::optional<engine::ThirdPersonFollow> thirdPersonFollow;
    std::optional<engine::CameraOffsetExtension> cameraOffset;
    std::optional<engine::CameraNoise> noise;
    // A rig on a pivot that follows the train and the character (TrackCameraPivot): the rig
    // follows its pivot and its angles are taken about it.
    std::optional<TrackCameraPivot::Settings> trackPivot;
  };

  struct Blend {
    eTransition type = eTransition::Default;
    engine::CameraBlendStyle style = engine::CameraBlendStyle::EaseInOut;
    float duration = 1.5f;
  };
  struct NamedConfig {
    CameraStates state = CameraStates::Player;
    std::string camera;
    Blend blend;
  };
  struct StateConfig {
    GameStates state = GameStates::Idle;
    std::string camera;
    Blend blend;
  };
  struct FocusConfig {
    eCameraFocus type = eCameraFocus::Normal;
    std::string camera;
  };

  CameraSettings settings;
  float transitionDuration = 1.5f;
  engine::CameraBlendStyle transitionStyle = engine::CameraBlendStyle::EaseInOut;
  float rotationDuration = 1.0f;
  MainCamera mainCamera;
  std::vector<VirtualCameraRig> virtualCameras;
  std::vector<NamedConfig> cameras;
  std::vector<StateConfig> camerasGameState;
  std::vector<FocusConfig> camerasFocus;

  // Reads content/cameras.json; every problem goes to the field's diagnostics. Configurations
  // must name a listed virtual camera; at least one named configuration is needed.
  void Load(const engine::content::Field& root);
  // Reads cameras.json of `contentDir`; returns whether it was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);

  // The rig of that name, or none.
  const VirtualCameraRig* FindRig(const std::string& name) const;
};

}  // namespace game
