/*
 * Chooses the live virtual camera by raising its priority to 1 over the configured ones at 0, and
 * sets the blend that the CameraBrain uses to get there. Changes by game state, by named
 * configuration and by focus request all end in MakeLive, which also moves the shake and zoom
 * effects to a new camera that has noise. A focus blocks changes that come from the game state
 * until its sequence finishes through EndFocus. Update advances the shake and the turn of the
 * first named camera.
 */
#include "game/camera/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Null when there is no game manager, so callers have to test the result.
GameManager* Game() { return GameManager::IsInstanceNull() ? nullptr : GameManager::Instance(); }

// Passing the key as a pointer to member lets one search serve different configuration types.
// Entries whose camera is unset or gone are passed over, so a later entry with the same key can
// still match.
template <class Config, class Key, class Member>
const Config* FindConfig(const std::vector<Config>& configs, Key key, Member member) {
  for (const Config& c : configs) {
    if (c.*member == key && c.m_VirtualCamera) return &c;
  }
  return nullptr;
}

}  // namespace

void CameraManager::SetTransitionDuration(float seconds) {
  m_TransitionDuration = std::max(0.0f, seconds);
  ApplyDefaultBlend();
}

void CameraManager::SetTransitionStyle(engine::CameraBlendStyle style) {
  m_TransitionStyle = style;
  ApplyDefaultBlend();
}

void CameraManager::ApplyDefaultBlend() const {
  if (engine::CameraBrain* brain = m_Brain.Get()) brain->defaultBlend = {m_TransitionStyle, m_TransitionDuration};
}

void CameraManager::OnAwakeEvent() { ApplyDefaultBlend(); }

// The current state also counts as the previous one at start. If it has no camera, both lookups
// fail and the first usable entry is taken.
void CameraManager::OnStartEvent() {
  if (GameManager* game = Game()) m_PreviousGameSate = game->GameState();
  ChangeCamera();
}

// The callback captures `this`, so the subscription must not outlive the enabled time;
// OnDisableEvent drops it.
void CameraManager::OnEnableEvent() {
  stateSubscription_ = GameManager::OnGameStateChange.Subscribe([this](GameStates s) { ChangeCameraByGameState(s); });
}

void CameraManager::OnDisableEvent() { stateSubscription_.Reset(); }

// Tries in turn the camera of the state, that of the last state that had one, the first usable
// entry, and the Player configuration. If Idle has a camera and Paused has none, pausing keeps the
// Idle camera and m_PreviousGameSate stays Idle.
void CameraManager::ChangeCameraByGameState(GameStates state) {
  if (m_IsInFocusMode) return;
  const CameraGameConfig* config = FindConfig(CamerasGameState, state, &CameraGameConfig::m_GameState);
  if (config) {
    m_PreviousGameSate = state;
  } else {
    config = FindConfig(CamerasGameState, m_PreviousGameSate, &CameraGameConfig::m_GameState);
  }
  if (!config) {
    for (const CameraGameConfig& c : CamerasGameState) {
      if (c.m_VirtualCamera) {
        config = &c;
        break;
      }
    }
  }
  if (config) {
    MakeLive(*config->m_VirtualCamera, config->m_TransitionType, config->m_Transition, config->m_TransitionDuration);
    return;
  }
  if (const CameraConfig* named = GetCameraConfig(CameraStates::Player); named && named->m_VirtualCamera) {
    MakeLive(*named->m_VirtualCamera, named->m_TransitionType, named->m_Transition, named->m_TransitionDuration);
  }
}

void CameraManager::ChangeCamera() {
  if (GameManager* game = Game()) ChangeCameraByGameState(game->GameState());
}

void CameraManager::ChangeCamera(CameraStates state) {
  const CameraConfig* config = GetCameraConfig(state);
  if (!config || !config->m_VirtualCamera) return;
  MakeLive(*config->m_VirtualCamera, config->m_TransitionType, config->m_Transition, config->m_TransitionDuration);
}

// The configuration supplies only the blend here; its own camera is not used.
void CameraManager::ChangeCamera(CameraStates state, engine::VirtualCamera& camera) {
  if (const CameraConfig* config = GetCameraConfig(state)) {
    MakeLive(camera, config->m_TransitionType, config->m_Transition, config->m_TransitionDuration);
  } else {
    MakeLive(camera, eTransition::Default, m_TransitionStyle, m_TransitionDuration);
  }
}

void CameraManager::ChangeCamera(engine::VirtualCamera& camera, eTransition transition, engine::CameraBlendStyle style,
                                 float duration) {
  MakeLive(camera, transition, style, duration);
}

// Falls back to the first entry, so the result is null only when the list is empty, and its state
// may differ from the one asked for.
const CameraConfig* CameraManager::GetCameraConfig(CameraStates state) const {
  for (const CameraConfig& c : Cameras) {
    if (c.m_CameraState == state) return &c;
  }
  return Cameras.empty() ? nullptr : &Cameras.front();
}

// The first entry of the kind decides, even if its camera is gone; the result is then null.
engine::VirtualCamera* CameraManager::GetFocusCamera(eCameraFocus type) const {
  for (const CameraFocus& f : CamerasFocus) {
    if (f.focusType == type) return f.focusCamera.Get();
  }
  return nullptr;
}

void CameraManager::MakeLive(engine::VirtualCamera& camera, eTransition transition, engine::CameraBlendStyle style,
                             float duration) {
  engine::GameObject& object = camera.gameObject();
  if (!object.ActiveSelf()) object.SetActive(true);
  // Everything listed drops to 0 before the chosen camera gets 1, because that camera is often in
  // these lists itself and would be reset in the other order.
  for (const CameraGameConfig& c : CamerasGameState) {
    if (engine::VirtualCamera* v = c.m_VirtualCamera.Get()) v->SetPriority(0);
  }
  for (const CameraConfig& c : Cameras) {
    if (engine::VirtualCamera* v = c.m_VirtualCamera.Get()) v->SetPriority(0);
  }
  camera.SetPriority(1);

  if (engine::CameraBrain* brain = m_Brain.Get()) {
    // Written at each change, so the custom blend of one change does not carry over to the next.
    // With Default the style and duration passed in are ignored.
    brain->defaultBlend = transition == eTransition::Custom
                              ? engine::CameraBlendDefinition{style, std::max(0.0f, duration)}
                              : engine::CameraBlendDefinition{m_TransitionStyle, m_TransitionDuration};
  }

  // Without noise on the new camera, m_Shake and m_CameraZoom stay bound to the one they had.
  if (!camera.noise) return;
  // Making the same camera live again keeps its running shake and zoom.
  if (m_Shake && m_Shake->Camera() == &camera) return;
  // The camera that is left behind stops shaking and drops its zoom, so that it does not shake
  // forever or keep a zoom that the next zoom would build on when it is live again.
  if (m_Shake) m_Shake->Stop();
  if (m_CameraZoom) m_CameraZoom->Restore();
  // emplace destroys the old camera's effects, so Stop and Restore have to come first.
  m_Shake.emplace(camera, m_Settings.ShakeSetting);
  m_CameraZoom.emplace(camera, m_Settings.CameraZoomSetting);
}

// Does nothing until a camera with noise has gone live.
void CameraManager::Shake(float duration, float amplitude, float frequency) {
  if (m_Shake) m_Shake->Shake(duration, amplitude, frequency);
}

void CameraManager::Shake() {
  const CameraShake::Setting& s = m_Settings.ShakeSetting;
  Shake(s.shakeDuration, s.shakeAmplitude, s.shakeFrequency);
}

void CameraManager::SetZoomOutValue(float value) {
  if (value == m_ZoomValue) return;
  m_ZoomValue = value;
  if (m_CameraZoom) m_CameraZoom->ApplyZoomOut(value);
}

// Only records the start and target angles; UpdateRotation does the turning. A call in the middle
// of a turn starts afresh from the angle reached so far.
void CameraManager::InvertCamera(bool inverted) {
  if (Cameras.empty() || !Cameras.front().m_VirtualCamera) return;
  IsInverted = inverted;
  // Taken about the camera's parent: a camera on a pivot that turns with the track turns by half
  // a turn relative to it (without a parent that is the world's vertical axis).
  startYRotation = Cameras.front().m_VirtualCamera->transform().LocalEulerAngles().y;
  targetYRotation = inverted ? 180.0f : 0.0f;
  rotationTimer = 0.0f;
  isRotating = true;
}

void CameraManager::UpdateRotation(float deltaTime) {
  if (!isRotating) return;
  engine::VirtualCamera* camera = Cameras.empty() ? nullptr : Cameras.front().m_VirtualCamera.Get();
  if (!camera) {
    isRotating = false;
    return;
  }
  rotationTimer += deltaTime;
  // A duration of 0 or less gives 1, which avoids the division and completes the turn in one step.
  const float t = rotationDuration > 0.0f ? engine::math::Clamp01(rotationTimer / rotationDuration) : 1.0f;
  const float a = engine::math::Clamp01(_SmoothRotateY.Evaluate(t));
  // Takes the shorter way round: from 350 to 0 Repeat gives 10, a turn of +10, while from 90 to 0
  // it gives 270, which becomes -90.
  float delta = engine::math::Repeat(targetYRotation - startYRotation, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  engine::Transform& tr = camera->transform();
  const glm::vec3 euler = tr.LocalEulerAngles();
  // Computed from the stored start instead of added up per frame, so errors do not accumulate; x
  // and z keep their current values.
  tr.SetLocalEulerAngles({euler.x, startYRotation + a * delta, euler.z});
  if (t >= 1.0f) isRotating = false;
}

void CameraManager::Update() {
  const float dt = time().deltaTime;
  if (m_Shake) m_Shake->Update(dt);
  UpdateRotation(dt);
}

void CameraManager::Focus(engine::VirtualCamera* camera, float focusTime, bool pauseGame, Action onFocusOnTarget,
                          Action onFocusFinished, bool backToPlayer, Action onFocusBackToPlayer,
                          float transitionDuration, engine::CameraBlendStyle transitionStyle) {
  // Without a camera both callbacks run at once, so a caller waiting for them is not held up, and
  // neither pause nor focus mode is touched.
  if (!camera) {
    if (onFocusOnTarget) onFocusOnTarget();
    if (onFocusFinished) onFocusFinished();
    return;
  }
  // Custom as the style and 0 as the duration stand for the manager's own values. An instant
  // change therefore needs a negative duration: -1 becomes 0, while 0 becomes
  // m_TransitionDuration.
  const engine::CameraBlendStyle style =
      transitionStyle == engine::CameraBlendStyle::Custom ? m_TransitionStyle : transitionStyle;
  const float blend = transitionDuration == 0.0f ? m_TransitionDuration : std::max(0.0f, transitionDuration);

  GameManager* game = Game();
  // A focus that takes over from a running one keeps the state and the pause of the first.
  if (!m_IsInFocusMode) {
    // Read before the pause below, so that EndFocus can put this state back.
    focusGameState_ = game ? game->GameState() : GameStates::Idle;
    focusPaused_ = false;
  }
  m_IsInFocusMode = true;
  if (pauseGame && game && !focusPaused_) {
    game->PauseTheGame();
    focusPaused_ = true;
  }
  MakeLive(*camera, eTransition::Custom, style, blend);
  // Left running, the earlier sequence would wake from its wait and end the new focus.
  focusSequence_.Stop();
  // The sequence holds a Ref because the camera may be destroyed during its waits.
  focusSequence_ = StartSequence(FocusSequence(engine::Ref<engine::VirtualCamera>(camera), focusTime,
                                               std::move(onFocusOnTarget), std::move(onFocusFinished), backToPlayer,
                                               std::move(onFocusBackToPlayer), blend, style));
}

void CameraManager::FocusOnTransform(engine::Transform& target, eCameraFocus type, float focusTime, bool pauseGame,
                                     Action onFocusOnTarget, Action onFocusFinished, bool backToPlayer,
                                     Action onFocusBackToPlayer, float transitionDuration,
                                     engine::CameraBlendStyle transitionStyle) {
  engine::VirtualCamera* camera = GetFocusCamera(type);
  if (camera) camera->follow = &target.gameObject();
  Focus(camera, focusTime, pauseGame, std::move(onFocusOnTarget), std::move(onFocusFinished), backToPlayer,
        std::move(onFocusBackToPlayer), transitionDuration, transitionStyle);
}

// The focus time of 0 ends the sequence after onFocus, so EndFocus is not reached from here.
void CameraManager::FocusToPlayer(Action onFocus) {
  const CameraConfig* config = GetCameraConfig(CameraStates::Player);
  Focus(config ? config->m_VirtualCamera.Get() : nullptr, 0.0f, true, std::move(onFocus), nullptr, false, nullptr);
}

engine::Sequence CameraManager::FocusSequence(engine::Ref<engine::VirtualCamera> camera, float focusTime,
                                              Action onFocusOnTarget, Action onFocusFinished, bool backToPlayer,
                                              Action onFocusBackToPlayer, float blend, engine::CameraBlendStyle style) {
  co_await engine::Wait(blend);
  if (onFocusOnTarget) onFocusOnTarget();
  // Without a focus time the focus stays until something else changes the camera.
  if (focusTime <= 0.0f) co_return;
  co_await engine::Wait(focusTime);
  if (onFocusFinished) onFocusFinished();
  if (!backToPlayer) {
    EndFocus(camera.Get());
    co_return;
  }
  if (const CameraConfig* player = GetCameraConfig(CameraStates::Player); player && player->m_VirtualCamera) {
    MakeLive(*player->m_VirtualCamera, eTransition::Custom, style, blend);
  }
  // The focus ends only after the blend back, so until then a pause lasts and state changes leave
  // the camera alone.
  co_await engine::Wait(blend);
  EndFocus(camera.Get());
  if (onFocusBackToPlayer) onFocusBackToPlayer();
}

// A game that was already paused when the focus began stays paused. m_IsInFocusMode is cleared
// after the state is restored, so a state event raised during that does not switch the camera.
void CameraManager::EndFocus(engine::VirtualCamera* camera) {
  if (focusPaused_ && focusGameState_ != GameStates::Paused) {
    if (GameManager* game = Game()) {
      game->ResumeTheGame();
      game->SetGameState(focusGameState_);
    }
  }
  focusPaused_ = false;
  m_IsInFocusMode = false;
  const CameraConfig* player = GetCameraConfig(CameraStates::Player);
  // The player's camera is spared, since lowering it would take away the view that a focus on the
  // player leaves live.
  if (camera && (!player || player->m_VirtualCamera.Get() != camera)) camera->SetPriority(0);
}

}  // namespace game
