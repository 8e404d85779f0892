#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/Singleton.h"

namespace engine {
class Animator;
class Camera;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class PlayerStates;
class WeaponsManager;

// Moves the character: a navigation agent whose velocity is set from the joystick relative to
// the camera's view, facing the enemy the weapons aim at (or its running direction), shoved by
// blasts, and widening the camera's view while it runs. Link crossings belong to AgentLinkMover;
// while one runs this controller leaves the character alone.
//
// Per frame (Update): reads the joystick, drives the zoom-out, turns toward the target, and sets
// the animation parameters. Per physics step (FixedUpdate): applies a push, or the joystick's
// velocity and facing.
class PlayerController : public Singleton<PlayerController> {
 public:
  // Found when the character starts when not set.
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Camera> mainCamera;  // the scene's main camera when not set
  engine::Ref<WeaponsManager> weaponsManager;  // the character's own when not set

  // Both set from the speed stat; movement uses currentSpeed.
  float maxMoveSpeed = 5.0f;
  float currentSpeed = 5.0f;

  bool isTargeting = false;
  bool canMove = true;
  bool isTraversingLink = false;
  glm::vec3 currentJoystickInput{0.0f};

  // Push, in world units per second.
  bool isPushed = false;
  glm::vec3 pushForce{0.0f};

  // Camera zoom-out while running.
  bool cameraZoomOutWhenPlayerMoving = false;
  float minZoomValue = 0.0f;
  float maxZoomValue = 10.0f;
  float zoomInSpeed = 3.0f;
  float zoomOutSpeed = 5.0f;
  float zoomThreshold = 0.8f;
  float moveMagnetude = 0.1f;
  engine::AnimationCurve zoomInEase;
  engine::AnimationCurve zoomOutEase;
  float zoomTransitionDuration = 0.5f;
  float zoomTransitionTime = 0.0f;
  float currentZoomValue = 0.0f;
  bool hasReachedMaxZoom = false;
  bool isZoomingToMax = false;

  bool IsJumping() const { return isTraversingLink; }
  engine::NavMeshAgent* Agent() const;

  void SetSpeed(float speed);
  // Stops everything: no movement, no push, no input, animation at rest.
  void StopAllMovement();
  void ResumeAllMovement() { canMove = true; }
  void OnGamePause();
  void OnGameResume();
  void OnPlayerDeath();
  void OnPlayerRevive();
  void SetLinkTraversing(bool state);
  // Adds a shove along `direction` (normalised) of `force` units per second; `t` is not used.
  void Push(const glm::vec3& direction, float force, float t);
  void TeleportTo(const glm::vec3& position);
  // The joystick's direction (horizontal, 0, vertical) normalised, in joystick space; zero for a
  // resting joystick.
  glm::vec3 GetInputDirection() const;
  virtual void UpdateMovementAnimator(float speed);

  // `input` (x right, z up the screen) turned into a world direction along the ground, relative
  // to the camera's view (world axes without a camera); normalised, zero for a zero input.
  glm::vec3 CameraRelativeDirection(const glm::vec3& input) const;
  // It has a weapons manager that detects an enemy, and its health is not in passive mode.
  bool CanTarget() const;

 protected:
  void OnAwakeEvent() override;
  void OnStartEvent() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  glm::vec3 JoystickValue() const;
  void TargetingStep(float deltaTime);
  void CameraZoomStep(float magnitude, float deltaTime);
  void ClearPush();
  void SetAnimatorFloat(std::string_view name, float value) const;
  PlayerStates* Health() const;
  void FindReferences();

  mutable engine::Ref<PlayerStates> health_;  // the character's own, found when first needed
};

}  // namespace game
