#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/AnimationCurve.h"
#include "game/camera/CameraConfig.h"
#include "game/camera/CameraSettings.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraZoom.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// Picks the live virtual camera: one per game state, named configurations (the player camera
// and a custom one), and temporary focus on a target. It also shakes the live camera, zooms it
// out while the character runs and turns the player camera by half a turn.
//
// A camera is made live by giving it priority 1 and every configured camera priority 0; the
// brain on the main camera then blends to it with the configuration's blend or the manager's
// default one.
class CameraManager : public Singleton<CameraManager> {
 public:
  using Action = std::function<void()>;

  // Set on the scene object.
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::Camera> m_UICamera;
  engine::Ref<engine::CameraBrain> m_Brain;
  std::vector<CameraGameConfig> CamerasGameState;
  std::vector<CameraConfig> Cameras;
  std::vector<CameraFocus> CamerasFocus;
  CameraSettings m_Settings;

  // Rebuilt for each newly live camera that has a noise component.
  std::optional<CameraShake> m_Shake;
  std::optional<CameraZoom> m_CameraZoom;

  GameStates m_PreviousGameSate = GameStates::Idle;
  bool m_IsInFocusMode = false;

  // Half turn of the player camera.
  float rotationDuration = 1.0f;
  engine::AnimationCurve _SmoothRotateY;
  bool IsInverted = false;
  float rotationTimer = 0.0f;
  float startYRotation = 0.0f;
  float targetYRotation = 0.0f;
  bool isRotating = false;

  engine::Camera* MainCamera() const { return m_Camera.Get(); }

  // The default blend; setting either part also sets the brain's default blend.
  float TransitionDuration() const { return m_TransitionDuration; }
  void SetTransitionDuration(float seconds);
  engine::CameraBlendStyle TransitionStyle() const { return m_TransitionStyle; }
  void SetTransitionStyle(engine::CameraBlendStyle style);

  // The camera of the state (ignored in focus mode): that state's configuration, else the last
  // state that had one, else the first named configuration.
  void ChangeCameraByGameState(GameStates state);
  // For the current game state.
  void ChangeCamera();
  void ChangeCamera(CameraStates state);
  // `camera` with the blend of that state's configuration.
  void ChangeCamera(CameraStates state, engine::VirtualCamera& camera);
  void ChangeCamera(engine::VirtualCamera& camera, eTransition transition, engine::CameraBlendStyle style,
                    float duration);

  // The first configuration with that state, else the first one; none without configurations.
  const CameraConfig* GetCameraConfig(CameraStates state) const;
  // The first focus camera of that type, or none.
  engine::VirtualCamera* GetFocusCamera(eCameraFocus type) const;

  void Shake(float duration, float amplitude, float frequency);
  // With the configured shake setting.
  void Shake();

  float ZoomOutValue() const { return m_ZoomValue; }
  void SetZoomOutValue(float value);

  // Turns the first configured camera to 180° (inverted) or back to 0° about the vertical axis
  // of its parent (a pivot that turns with the track), the shorter way, over rotationDuration.
  void InvertCamera(bool inverted);

  // Makes `camera` live for a while (see the .cpp for the phases). A blend style of Custom means
  // the default style; a duration of 0 the default duration.
  void Focus(engine::VirtualCamera* camera, float focusTime, bool pauseGame, Action onFocusOnTarget,
             Action onFocusFinished, bool backToPlayer, Action onFocusBackToPlayer, float transitionDuration = 0.0f,
             engine::CameraBlendStyle transitionStyle = engine::CameraBlendStyle::Custom);
  // As Focus, with the focus camera of that type made to follow `target`.
  void FocusOnTransform(engine::Transform& target, eCameraFocus type, float focusTime, bool pauseGame,
                        Action onFocusOnTarget, Action onFocusFinished, bool backToPlayer, Action onFocusBackToPlayer,
                        float transitionDuration = 0.0f,
                        engine::CameraBlendStyle transitionStyle = engine::CameraBlendStyle::Custom);
  // Focus on the player camera, pausing, with no focus time.
  void FocusToPlayer(Action onFocus);

 protected:
  void OnAwakeEvent() override;
  void OnStartEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;
  void Update() override;

 private:
  void MakeLive(engine::VirtualCamera& camera, eTransition transition, engine::CameraBlendStyle style, float duration);
  void ApplyDefaultBlend() const;
  void UpdateRotation(float deltaTime);
  engine::Sequence FocusSequence(engine::Ref<engine::VirtualCamera> camera, float focusTime, Action onFocusOnTarget,
                                 Action onFocusFinished, bool backToPlayer, Action onFocusBackToPlayer, float blend,
                                 engine::CameraBlendStyle style);
  void EndFocus(engine::VirtualCamera* camera);

  float m_ZoomValue = 0.0f;
  float m_TransitionDuration = 1.5f;
  engine::CameraBlendStyle m_TransitionStyle = engine::CameraBlendStyle::EaseInOut;

  engine::Subscription stateSubscription_;
  engine::SequenceHandle focusSequence_;
  GameStates focusGameState_ = GameStates::Idle;
  bool focusPaused_ = false;
};

}  // namespace game
