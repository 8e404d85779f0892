/*
 * Carries the player character across off-mesh links instead of leaving that to the navigation
 * agent. A zone supplies the usable links; a loop started in OnEnable watches for the character
 * standing at one end of a link while the player steers towards the other, and then runs Traverse
 * with the method chosen for the link's area. Traverse switches the agent off, informs the
 * controller and the listeners, awaits one of the Move sequences and restores everything.
 * _isOnOffMeshLink, _IsMoving and _DelayToMoveBack gate the loop, so a new crossing waits for the
 * last one and its pause to end.
 */
#include "game/player/AgentLinkMover.h"

#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "game/camera/CameraManager.h"
#include "game/player/LinkZone.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

constexpr float kTiny = 0.00001f;
constexpr float kMinInput = 0.1f;
constexpr float kArrived = 0.05f;        // NormalSpeed ends this close to its goal
constexpr float kManualDuration = 0.5f;  // TraverseLinkManually
constexpr float kManualLift = 8.0f;      // (t - t²) × 8 peaks at 2

// A vector with no horizontal part gives zero rather than a division by zero.
glm::vec3 FlatNormalized(const glm::vec3& v) {
  const glm::vec3 flat(v.x, 0.0f, v.z);
  const float length = glm::length(flat);
  return length <= kTiny ? glm::vec3(0.0f) : flat / length;
}

}  // namespace

// References already set are kept; only empty ones are looked up on the same object. Automatic
// traversal is turned off because the agent would otherwise cross the links itself, alongside the
// sequences here.
void AgentLinkMover::Awake() {
  if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
  if (engine::NavMeshAgent* a = agent.Get()) a->autoTraverseOffMeshLink = false;
}

void AgentLinkMover::OnEnable() {
  // A traversal cut short by switching the character off left nothing running.
  _IsMoving = false;
  // True means that a new traversal may begin. It has to be set here, because a pause cut short by
  // disabling would otherwise leave it false.
  _DelayToMoveBack = true;
  _isOnOffMeshLink = false;
  StartSequence(TraversalLoop());
}

// ------------------------------------------------------------------ zones

void AgentLinkMover::SetActiveLinkZone(const LinkZone& zone) {
  // There is one active zone at a time: a second call replaces the links of the first, and
  // ClearActiveLinkZone empties whichever was set last.
  currentZoneLinks = zone.zoneLinks;
  isInLinkZone = true;
  currentFacingAngleThreshold = zone.facingAngleThreshold;
}

void AgentLinkMover::ClearActiveLinkZone() {
  currentZoneLinks.clear();
  isInLinkZone = false;
}

// ------------------------------------------------------------------ choice

OffMeshLinkMoveMethod AgentLinkMover::MethodFor(const engine::OffMeshLink* link) const {
  // A missing link counts as area 0. The first entry for an area wins, so a later one with the
  // same AreaType has no effect.
  const int area = link ? link->area : 0;
  for (const LinkTraversalConfiguration& c : traversalConfigurations) {
    if (c.AreaType == area) return c.MoveMethod;
  }
  return DefaultMoveMethod;
}

// Picks the first link, in the zone's order, that has an end within reach and lies in the
// direction of the input. It only records the choice in linkComponent, isReversed and
// _isOnOffMeshLink; TraversalLoop acts on it.
void AgentLinkMover::ChooseLink() {
  // A choice holds only while its conditions do: walking away during the pause after a jump
  // must not leave a stale link that fires from wherever the character is later.
  _isOnOffMeshLink = false;
  linkComponent.Reset();
  if (!isInLinkZone || currentZoneLinks.empty()) return;
  const PlayerController* controller = playerController.Get();
  if (!controller) return;

  glm::vec3 d = controller->GetInputDirection();
  if (glm::length(d) < kMinInput) return;
  if (!CameraManager::IsInstanceNull()) {
    const CameraConfig* config = CameraManager::Instance()->GetCameraConfig(CameraStates::Player);
    if (config && config->m_VirtualCamera) {
      const engine::Transform& view = config->m_VirtualCamera->transform();
      // Turns the input from the camera's view into a world direction. Both axes are flattened
      // first, so a camera looking down does not weaken the forward part. With the view facing +X,
      // an input of z = 1 becomes (1, 0, 0). Without a camera the input is taken as a world
      // direction.
      d = FlatNormalized(FlatNormalized(view.Right()) * d.x + FlatNormalized(view.Forward()) * d.z);
    }
  }

  // The transform stands baseOffset above the ground, while link ends are compared at the level of
  // the feet.
  const glm::vec3 feet = transform().Position() - Up() * BaseOffset();
  const float headRoom = agent ? std::max(0.5f, agent->height) : 2.0f;
  // Reach is an upright cylinder: the radius counts only on the ground plane and height is tested
  // apart from it. An agent 2 high accepts ends up to 2 above or below the feet, one 0.3 high
  // still accepts 0.5.
  auto atPoint = [&](const glm::vec3& point) {
    const glm::vec2 flat(point.x - feet.x, point.z - feet.z);
    return glm::length(flat) <= linkDetectRadius && std::abs(point.y - feet.y) <= headRoom;
  };

  for (const engine::Ref<engine::OffMeshLink>& ref : currentZoneLinks) {
    engine::OffMeshLink* link = ref.Get();
    // A link switched off (the wagon behind was taken away) is as good as missing.
    if (!link || !link->IsUsable()) continue;
    const glm::vec3 start = link->StartPosition();
    const glm::vec3 end = link->EndPosition();
    glm::vec3 direction;
    bool reversed = false;
    // The start is tested first, so on a link short enough for both ends to be in reach only the
    // way from start to end is considered.
    if (atPoint(start)) {
      direction = FlatNormalized(end - start);
    } else if (atPoint(end)) {
      direction = FlatNormalized(start - end);
      reversed = true;
    } else {
      continue;
    }
    if (engine::math::Angle(d, direction) < currentFacingAngleThreshold) {
      linkComponent = link;
      isReversed = reversed;
      _isOnOffMeshLink = true;
      return;
    }
  }
}

// ------------------------------------------------------------------ traversal

engine::Sequence AgentLinkMover::TraversalLoop() {
  // Runs until the component's sequences are stopped. A link chosen in one frame is crossed in the
  // next, and during the pause after a crossing ChooseLink keeps running, so the choice is fresh
  // when the pause ends.
  for (;;) {
    if (_isOnOffMeshLink && !_IsMoving && _DelayToMoveBack && linkComponent) {
      const OffMeshLinkMoveMethod method = MethodFor(linkComponent.Get());
      co_await Traverse(method);
      co_await engine::NextFrame();
    } else {
      ChooseLink();
      co_await engine::NextFrame();
    }
  }
}

// linkComponent must stay set until the move is over, since the Move sequences read the link's
// ends through it; it is cleared only afterwards.
engine::Sequence AgentLinkMover::Traverse(OffMeshLinkMoveMethod method) {
  engine::NavMeshAgent* a = agent.Get();
  if (a) a->SetEnabled(false);
  if (PlayerController* controller = playerController.Get()) controller->SetLinkTraversing(true);
  OnLinkStart.Raise(method);
  _IsMoving = true;
  _DelayToMoveBack = false;

  switch (method) {
    case OffMeshLinkMoveMethod::Teleport:
      co_await MoveTeleport();
      break;
    case OffMeshLinkMoveMethod::NormalSpeed:
      co_await MoveNormalSpeed();
      break;
    case OffMeshLinkMoveMethod::Parabola:
      co_await MoveParabola();
      break;
    case OffMeshLinkMoveMethod::Curve:
      co_await MoveCurve();
      break;
  }

  // The references are resolved again because many frames may have passed since the start, and the
  // agent or the controller may be gone by now.
  if (engine::NavMeshAgent* landed = agent.Get()) landed->SetEnabled(true);
  OnLinkEnd.Raise(method);
  if (PlayerController* controller = playerController.Get()) controller->isTraversingLink = false;
  if (engine::NavMeshAgent* landed = agent.Get()) landed->CompleteOffMeshLink();
  _isOnOffMeshLink = false;
  linkComponent.Reset();
  _IsMoving = false;
  // Started as a sequence of its own and not awaited, so the loop goes on choosing links while the
  // pause runs.
  StartSequence(AllowNextTraversal());
}

engine::Sequence AgentLinkMover::AllowNextTraversal() {
  co_await engine::WaitRealtime(delayToMoveBackSeconds);
  _DelayToMoveBack = true;
}

glm::vec3 AgentLinkMover::Up() const { return engine::math::kUp; }

float AgentLinkMover::BaseOffset() const { return agent ? agent->baseOffset : 0.0f; }

float AgentLinkMover::AgentSpeed() const { return agent ? agent->speed : 0.0f; }

// Without a link, both LinkEnd and LinkStart give the point under the character. The distance
// between them is then 0 and a move leaves the character where it stands.
glm::vec3 AgentLinkMover::LinkEnd() const {
  const engine::OffMeshLink* link = linkComponent.Get();
  return link ? link->EndPosition() : transform().Position() - Up() * BaseOffset();
}

glm::vec3 AgentLinkMover::LinkStart() const {
  const engine::OffMeshLink* link = linkComponent.Get();
  return link ? link->StartPosition() : transform().Position() - Up() * BaseOffset();
}

engine::Sequence AgentLinkMover::MoveTeleport() {
  transform().SetPosition(LinkEnd() + Up() * BaseOffset());
  co_return;
}

// The goal is fixed when the move begins. At speed 5 and a frame of 0.02 seconds a step is 0.1,
// and MoveTowards keeps the last one from overshooting.
engine::Sequence AgentLinkMover::MoveNormalSpeed() {
  const glm::vec3 goal = LinkEnd() + Up() * BaseOffset();
  while (engine::math::Distance(transform().Position(), goal) > kArrived) {
    const float step = AgentSpeed() * time().deltaTime;
    // An agent that cannot move would wait forever: it lands at once.
    if (!(AgentSpeed() > 0.0f)) break;
    transform().SetPosition(engine::math::MoveTowards(transform().Position(), goal, step));
    co_await engine::NextFrame();
  }
  // Written as a negated comparison so that NaN is treated like a speed of 0.
  if (!(AgentSpeed() > 0.0f)) transform().SetPosition(goal);
}

engine::Sequence AgentLinkMover::MoveParabola() {
  const float length = engine::math::Distance(LinkStart(), LinkEnd());
  const float duration = length / (AgentSpeed() * speedMultiplier);
  const float height = ParabolaHeight;
  auto target = [this] {
    const engine::OffMeshLink* link = linkComponent.Get();
    const glm::vec3 point = link ? (isReversed ? link->StartPosition() : link->EndPosition()) : LinkEnd();
    return point + Up() * BaseOffset();
  };
  // Both ends are read every frame: on a moving train the wagon left behind moves on too, and a
  // start fixed in the world would drag the character back along the track through the jump.
  auto departure = [this] {
    const engine::OffMeshLink* link = linkComponent.Get();
    return link ? (isReversed ? link->EndPosition() : link->StartPosition()) : LinkStart();
  };
  // Keeps the character's place relative to the link's near end, base offset included. Standing
  // 0.4 beside that point, it takes off from there instead of snapping onto it.
  const glm::vec3 fromDeparture = transform().Position() - departure();
  // A speed of 0 makes the duration infinite, or NaN on a link of no length; either way the flight
  // is skipped and the character is put on the target.
  if (std::isfinite(duration) && duration > 0.0f) {
    float t = 0.0f;
    while (t < 1.0f) {
      const glm::vec3 from = departure() + fromDeparture;
      const glm::vec3 straight = engine::math::Lerp(from, target(), engine::math::Clamp01(t));
      // The factor 4 makes ParabolaHeight the true peak, since t - t² is at most 0.25. With a
      // height of 3 the lift is 2.25 at t = 0.25 and 3 at t = 0.5.
      transform().SetPosition(straight + Up() * ((t - t * t) * 4.0f * height));
      t += time().deltaTime * speedMultiplier / duration;
      co_await engine::NextFrame();
    }
  }
  // The loop ends once t reaches 1 without drawing that point, so the landing is set here exactly.
  transform().SetPosition(target());
}

// Start and goal are both fixed at the beginning, unlike in MoveParabola. A link 6 long at speed 3
// takes 2 seconds.
engine::Sequence AgentLinkMover::MoveCurve() {
  const glm::vec3 from = transform().Position();
  const glm::vec3 goal = LinkEnd() + Up() * BaseOffset();
  const float duration = engine::math::Distance(LinkStart(), LinkEnd()) / AgentSpeed();
  if (std::isfinite(duration) && duration > 0.0f) {
    float t = 0.0f;
    while (t < 1.0f) {
      const glm::vec3 straight = engine::math::Lerp(from, goal, engine::math::Clamp01(t));
      // The curve's value is added as a height in world units, so it should be 0 at both ends for
      // a smooth take-off and landing.
      transform().SetPosition(straight + Up() * Curve.Evaluate(t));
      t += time().deltaTime / duration;
      co_await engine::NextFrame();
    }
  }
  transform().SetPosition(goal);
}

// Flies a given link from start to end in half a second, apart from the loop: zone, steering and
// move method play no part, and neither OnLinkStart nor OnLinkEnd is raised.
engine::Sequence AgentLinkMover::TraverseLinkManually(engine::Ref<engine::OffMeshLink> link) {
  if (!link) co_return;
  PlayerController* controller = playerController.Get();
  if (controller) controller->SetLinkTraversing(true);
  // The agent would hold the character on the mesh while it flies.
  engine::NavMeshAgent* a = agent.Get();
  if (a) a->SetEnabled(false);
  // Both ends are read before the first wait, so the flight no longer depends on the link once it
  // is under way.
  const glm::vec3 start = link->StartPosition();
  const glm::vec3 end = link->EndPosition();
  float t = 0.0f;
  while (t < 1.0f) {
    transform().SetPosition(engine::math::Lerp(start, end, engine::math::Clamp01(t)) +
                            Up() * ((t - t * t) * kManualLift));
    t += time().deltaTime / kManualDuration;
    co_await engine::NextFrame();
  }
  transform().SetPosition(end);
  if (engine::NavMeshAgent* landed = agent.Get()) landed->SetEnabled(true);
  if (PlayerController* c = playerController.Get()) c->isTraversingLink = false;
}

}  // namespace game
