#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraEnums.h"
#include "game/core/GameStates.h"

namespace game {

// A named camera configuration: the virtual camera and how the view blends to it.
struct CameraConfig {
  CameraStates m_CameraState = CameraStates::Player;
  engine::Ref<engine::VirtualCamera> m_VirtualCamera;
  eTransition m_TransitionType = eTransition::Default;
  engine::CameraBlendStyle m_Transition = engine::CameraBlendStyle::EaseInOut;
  float m_TransitionDuration = 1.5f;
};

// The camera shown while the game is in one state.
struct CameraGameConfig {
  GameStates m_GameState = GameStates::Idle;
  engine::Ref<engine::VirtualCamera> m_VirtualCamera;
  eTransition m_TransitionType = eTransition::Default;
  engine::CameraBlendStyle m_Transition = engine::CameraBlendStyle::EaseInOut;
  float m_TransitionDuration = 1.5f;
};

// A camera that focus requests of one kind use.
struct CameraFocus {
  eCameraFocus focusType = eCameraFocus::Normal;
  engine::Ref<engine::VirtualCamera> focusCamera;
};

}  // namespace game
