#pragma once

#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "tests/game/GameTestSupport.h"

namespace cameratest {

// A scene with the registry, the game manager, a main camera with its brain, three virtual
// cameras and the camera manager:
//   home    (noise)  the camera of Idle, and the Custom configuration
//   player  (noise, framing follow of "Target")  the camera of Playing, and the Player one
//   focus   (switched off)  the Close focus camera
// Paused, GameOver and the other states have no camera of their own.
class CameraRig : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* home = nullptr;
  engine::VirtualCamera* player = nullptr;
  engine::VirtualCamera* focus = nullptr;
  engine::GameObject* target = nullptr;
  game::CameraManager* manager = nullptr;
  game::GameManager* game = nullptr;

  engine::VirtualCamera& MakeCamera(engine::Scene& s, const char* name, bool withNoise) {
    engine::GameObject& o = s.CreateObject(name);
    auto& v = o.AddComponent<engine::VirtualCamera>();
    v.priority = 0;
    if (withNoise) v.noise = engine::CameraNoise{};
    return v;
  }

  void Build() {
    scene.Load([this](engine::Scene& s) {
      assets.AddRegistry(s);
      game = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
      engine::GameObject& main = s.CreateObject("Main Camera");
      main.SetTag("MainCamera");
      camera = &main.AddComponent<engine::Camera>();
      camera->SetPixelSize(1080, 1920);
      brain = &main.AddComponent<engine::CameraBrain>();
      target = &s.CreateObject("Target");
      home = &MakeCamera(s, "Home", true);
      player = &MakeCamera(s, "Player", true);
      player->follow = target;
      player->framingFollow = engine::FramingFollow{20.0f, glm::vec3(0.0f), 0.0f};
      player->transform().SetEulerAngles({50.0f, 0.0f, 0.0f});
      focus = &MakeCamera(s, "Focus", false);
      focus->gameObject().SetActive(false);

      manager = &s.CreateObject("CameraManager").AddComponent<game::CameraManager>();
      manager->m_Camera = camera;
      manager->m_Brain = brain;
      using game::eTransition;
      using engine::CameraBlendStyle;
      manager->CamerasGameState = {
          {game::GameStates::Idle, home, eTransition::Default, CameraBlendStyle::Cut, 0.0f},
          {game::GameStates::Playing, player, eTransition::Custom, CameraBlendStyle::Linear, 0.5f},
      };
      manager->Cameras = {
          {game::CameraStates::Player, player, eTransition::Default, CameraBlendStyle::EaseInOut, 1.5f},
          {game::CameraStates::Custom, home, eTransition::Custom, CameraBlendStyle::EaseIn, 2.0f},
      };
      manager->CamerasFocus = {{game::eCameraFocus::Close, focus}};
    });
    scene.Step();
  }

  engine::VirtualCamera* Live() {
    scene.Step();
    return brain->LiveCamera();
  }
};

}  // namespace cameratest
