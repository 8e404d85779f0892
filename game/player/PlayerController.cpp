/*
 * Turns joystick deflection into agent velocity, facing, animator parameters and a camera zoom
 * value. Update stores the joystick in currentJoystickInput and FixedUpdate moves by that stored
 * value. Both return at once while canMove is false or a link is being crossed; the pause, death
 * and link calls change those flags. A running push takes the place of joystick movement until it
 * has decayed. TargetingStep writes the facing while CanTarget() holds, and FixedUpdate writes it
 * otherwise.
 */
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerAnimatorParameters.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"

namespace game {

namespace {

// Also replaces a transition duration of zero or less, so that CameraZoomStep can divide by it.
constexpr float kTiny = 0.00001f;
constexpr float kMoveThreshold = 0.1f;   // joystick deflection that moves the character
constexpr float kTurnRate = 10.0f;       // facing blend per second
constexpr float kPushDecay = 5.0f;       // push blend toward zero per second
constexpr float kPushEnd = 0.1f;         // a push weaker than this ends
constexpr float kReleased = 0.01f;       // joystick deflection below this counts as released
constexpr float kZoomSnap = 0.01f;
constexpr float kRunningSpeedBoost = 1.2f;

// Normalised, or zero when its length is kTiny or less.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length <= kTiny ? glm::vec3(0.0f) : v / length;
}

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

engine::NavMeshAgent* PlayerController::Agent() const { return agent.Get(); }

void PlayerController::OnAwakeEvent() { FindReferences(); }

// Looks again for whatever was not found in OnAwakeEvent, then turns off the agent's own rotation
// because this class writes the facing itself.
void PlayerController::OnStartEvent() {
  FindReferences();
  if (engine::NavMeshAgent* a = agent.Get()) a->updateRotation = false;
  currentZoomValue = minZoomValue;
}

// Fills only references that are still empty, so those assigned beforehand are kept and repeated
// calls are harmless.
void PlayerController::FindReferences() {
  if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!m_Animator) m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!weaponsManager) weaponsManager = gameObject().GetComponent<WeaponsManager>();
  if (!mainCamera) {
    if (engine::GameObject* cameraObject = scene().FindWithTag("MainCamera"))
      mainCamera = cameraObject->GetComponent<engine::Camera>();
  }
}

// The lookup is repeated on each call while nothing is found. The result may be null, which
// CanTarget treats as not passive.
PlayerStates* PlayerController::Health() const {
  if (!health_) health_ = gameObject().GetComponent<PlayerStates>();
  return health_.Get();
}

// ------------------------------------------------------------------ operations

void PlayerController::SetSpeed(float speed) {
  // Writing both values also drops a running boost that CameraZoomStep has put into currentSpeed.
  maxMoveSpeed = speed;
  currentSpeed = speed;
}

// The stored joystick input has to be zeroed here, because Update no longer refreshes it once
// canMove is false.
void PlayerController::StopAllMovement() {
  canMove = false;
  if (engine::NavMeshAgent* a = agent.Get()) a->SetVelocity(glm::vec3(0.0f));
  ClearPush();
  currentJoystickInput = glm::vec3(0.0f);
  SetAnimatorFloat(PlayerAnimatorParameters::Speed, 0.0f);
  SetAnimatorFloat(PlayerAnimatorParameters::Angle, 0.0f);
}

void PlayerController::OnGamePause() {
  if (engine::Animator* animator = m_Animator.Get()) animator->SetEnabled(false);
  StopAllMovement();
}

void PlayerController::OnGameResume() {
  if (engine::Animator* animator = m_Animator.Get()) animator->SetEnabled(true);
  canMove = true;
}

void PlayerController::OnPlayerDeath() {
  if (engine::Animator* animator = m_Animator.Get()) animator->SetBool(PlayerAnimatorParameters::IsDead, true);
  StopAllMovement();
}

void PlayerController::OnPlayerRevive() {
  if (engine::Animator* animator = m_Animator.Get()) animator->SetBool(PlayerAnimatorParameters::IsDead, false);
  canMove = true;
}

// Only the start of a crossing fires the Jump trigger; the end just lets Update and FixedUpdate
// run again.
void PlayerController::SetLinkTraversing(bool state) {
  isTraversingLink = state;
  if (state) {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(PlayerAnimatorParameters::Jump);
  }
}

// Shoves add up while an earlier one is still decaying. One that is not finite is dropped, since a
// NaN would spread into pushForce and from there into the position.
void PlayerController::Push(const glm::vec3& direction, float force, float /*t*/) {
  const glm::vec3 shove = engine::math::Normalized(direction) * force;
  if (!std::isfinite(shove.x) || !std::isfinite(shove.y) || !std::isfinite(shove.z)) return;
  pushForce += shove;
  isPushed = true;
}

// Transform and agent are both put at the new position while the agent is disabled. The push and
// the velocity are then cleared so that old motion does not carry on from there.
void PlayerController::TeleportTo(const glm::vec3& position) {
  engine::NavMeshAgent* a = agent.Get();
  if (a) a->SetEnabled(false);
  transform().SetPosition(position);
  if (a) {
    a->Warp(position);
    a->SetEnabled(true);
  }
  ClearPush();
  if (a) a->SetVelocity(glm::vec3(0.0f));
}

void PlayerController::ClearPush() {
  isPushed = false;
  pushForce = glm::vec3(0.0f);
}

glm::vec3 PlayerController::JoystickValue() const {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return glm::vec3(0.0f);
  return {input->Horizontal(), 0.0f, input->Vertical()};
}

glm::vec3 PlayerController::GetInputDirection() const { return NormalizedOrZero(JoystickValue()); }

void PlayerController::UpdateMovementAnimator(float speed) { SetAnimatorFloat(PlayerAnimatorParameters::Speed, speed); }

void PlayerController::SetAnimatorFloat(std::string_view name, float value) const {
  if (engine::Animator* animator = m_Animator.Get()) animator->SetFloat(name, value);
}

// The camera's axes are flattened and normalised first, so its tilt does not weaken forward input.
// Input (0.3, 0, 0.4) gives 0.6 right plus 0.8 forward; the deflection is lost, and FixedUpdate
// multiplies it back in. A camera looking straight down has no flat forward, which leaves only the
// sideways part.
glm::vec3 PlayerController::CameraRelativeDirection(const glm::vec3& input) const {
  glm::vec3 forward = engine::math::kForward;
  glm::vec3 right = engine::math::kRight;
  if (const engine::Camera* camera = mainCamera.Get()) {
    forward = NormalizedOrZero(Flat(camera->transform().Forward()));
    right = NormalizedOrZero(Flat(camera->transform().Right()));
  }
  return NormalizedOrZero(right * input.x + forward * input.z);
}

bool PlayerController::CanTarget() const {
  const WeaponsManager* weapons = weaponsManager.Get();
  if (!weapons || !weapons->isEnemyDetected) return false;
  const PlayerStates* health = Health();
  return !health || health->currentMode != PlayerStates::PlayerMode::Passive;
}

// ------------------------------------------------------------------ per frame

void PlayerController::Update() {
  if (!canMove || isTraversingLink) return;
  const float dt = time().deltaTime;

  currentJoystickInput = JoystickValue();
  const float m = glm::length(currentJoystickInput);
  UpdateMovementAnimator(m);

  if (cameraZoomOutWhenPlayerMoving && !GameManager::isGamePause) CameraZoomStep(m, dt);

  // Runs before the angle is measured, so Angle is relative to the facing after this frame's turn.
  TargetingStep(dt);

  float angle = 0.0f;
  if (m >= kMoveThreshold) {
    const glm::vec3 forward = transform().Forward();
    const glm::vec3 direction = CameraRelativeDirection(currentJoystickInput);
    angle = engine::math::Angle(forward, direction);
    // The sign of the cross product's vertical part tells the side. With forward (0, 0, 1),
    // direction (1, 0, 0) gives 1 and the angle stays positive, while (-1, 0, 0) gives -1 and it
    // is negated.
    if (direction.x * forward.z - direction.z * forward.x < 0.0f) angle = -angle;
  }
  SetAnimatorFloat(PlayerAnimatorParameters::Angle, angle);
}

// An enemy that is detected but yields no homing target leaves the targeting state as it was. Once
// targeting is no longer possible, this clears the state only when the joystick moves; for a
// resting joystick FixedUpdate does it.
void PlayerController::TargetingStep(float deltaTime) {
  if (CanTarget()) {
    engine::Transform* target = weaponsManager->GetHomingTarget();
    if (!target) return;
    const glm::vec3 toTarget = NormalizedOrZero(Flat(target->Position() - transform().Position()));
    // A target directly above or below leaves no flat direction to look along, so the facing is
    // kept.
    if (toTarget != glm::vec3(0.0f)) {
      transform().SetRotation(engine::math::Slerp(transform().Rotation(), engine::math::LookRotation(toTarget),
                                                  deltaTime * kTurnRate));
    }
    isTargeting = true;
    SetAnimatorFloat(PlayerAnimatorParameters::Target, 1.0f);
    return;
  }
  if (currentJoystickInput == glm::vec3(0.0f)) return;
  isTargeting = false;
  SetAnimatorFloat(PlayerAnimatorParameters::Target, 0.0f);
}

// Works as a small state machine. Reaching zoomThreshold starts a zoom-out, which runs on to the
// maximum and holds there even if the deflection drops, until the joystick is released. Release
// zooms back in, and in any other case the zoom drifts by small steps.
void PlayerController::CameraZoomStep(float m, float deltaTime) {
  const float step = time().fixedDeltaTime;
  if (m >= zoomThreshold && !hasReachedMaxZoom && !isZoomingToMax) {
    isZoomingToMax = true;
    zoomTransitionTime = 0.0f;
  }
  const float duration = zoomTransitionDuration > 0.0f ? zoomTransitionDuration : kTiny;

  if (m < kReleased) {
    hasReachedMaxZoom = false;
    if (isZoomingToMax) {
      isZoomingToMax = false;
      zoomTransitionTime = 0.0f;
    }
    const float e = zoomInEase.Evaluate(engine::math::Clamp01(zoomTransitionTime / duration));
    zoomTransitionTime += deltaTime;
    // Covers a share of the remaining distance: with ease 1, step 0.02 and zoomInSpeed 3 the share
    // is 0.06, so a zoom of 10 heading for 0 becomes 9.4.
    currentZoomValue = engine::math::Lerp(currentZoomValue, minZoomValue, engine::math::Clamp01(e * step * zoomInSpeed));
    if (std::abs(currentZoomValue - minZoomValue) <= kZoomSnap) {
      currentZoomValue = minZoomValue;
      zoomTransitionTime = zoomTransitionDuration;
    }
  } else if (isZoomingToMax) {
    const float e = zoomOutEase.Evaluate(engine::math::Clamp01(zoomTransitionTime / duration));
    zoomTransitionTime += deltaTime;
    currentZoomValue = engine::math::Lerp(currentZoomValue, maxZoomValue, engine::math::Clamp01(e * step * zoomOutSpeed));
    // The blend only creeps toward the maximum, so coming within kZoomSnap counts as arrival and
    // ends the transition.
    if (std::abs(currentZoomValue - maxZoomValue) <= kZoomSnap) {
      currentZoomValue = maxZoomValue;
      hasReachedMaxZoom = true;
      isZoomingToMax = false;
    }
  } else if (hasReachedMaxZoom) {
    currentZoomValue = maxZoomValue;
    // Computed from maxMoveSpeed and not from currentSpeed, so the boost does not compound: 5
    // gives 6 on each frame.
    currentSpeed = maxMoveSpeed * kRunningSpeedBoost;
  } else {
    const engine::NavMeshAgent* a = agent.Get();
    // Deflection alone is not running; the agent must also have a velocity above 0.1.
    const bool running = m >= moveMagnetude && a && glm::length(a->velocity()) > 0.1f;
    const float speed = running ? zoomOutSpeed : zoomInSpeed;
    float goal = running ? currentZoomValue + zoomOutSpeed * step : currentZoomValue - zoomInSpeed * step;
    goal = glm::clamp(goal, minZoomValue, maxZoomValue);
    // Running with zoomOutSpeed 5 and step 0.02 sets the goal 0.1 further out, and the blend
    // covers a tenth of that, 0.01.
    currentZoomValue = engine::math::Lerp(currentZoomValue, goal, engine::math::Clamp01(step * speed));
  }
  if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->SetZoomOutValue(currentZoomValue);
}

// ------------------------------------------------------------------ per physics step

void PlayerController::FixedUpdate() {
  if (!canMove || isTraversingLink) return;
  const float step = time().fixedDeltaTime;

  // A push moves the transform directly. With force 10 and step 0.02 the character shifts 0.2 and
  // the force falls to 9; kPushEnd ends a decay that would otherwise linger.
  if (isPushed) {
    transform().SetPosition(transform().Position() + pushForce * step);
    pushForce = engine::math::Lerp(pushForce, glm::vec3(0.0f), engine::math::Clamp01(step * kPushDecay));
    if (glm::length(pushForce) < kPushEnd) ClearPush();
    return;
  }

  engine::NavMeshAgent* a = agent.Get();
  const float m = glm::length(currentJoystickInput);
  if (m >= kMoveThreshold) {
    const glm::vec3 direction = CameraRelativeDirection(currentJoystickInput);
    if (a) {
      // Lifts the stop that the resting branch sets, before the new velocity is given.
      a->SetIsStopped(false);
      a->SetVelocity(direction * (m * currentSpeed));
    }
    // From here on the facing and the Target parameter belong to TargetingStep, so they are left
    // alone while an enemy can be targeted.
    if (CanTarget()) return;
    if (direction != glm::vec3(0.0f)) {
      transform().SetRotation(
          engine::math::Slerp(transform().Rotation(), engine::math::LookRotation(direction), step * kTurnRate));
    }
  } else {
    if (a) {
      a->SetVelocity(glm::vec3(0.0f));
      a->SetIsStopped(true);
    }
    if (CanTarget()) return;
    isTargeting = false;
  }
  SetAnimatorFloat(PlayerAnimatorParameters::Target, 0.0f);
}

}  // namespace game
