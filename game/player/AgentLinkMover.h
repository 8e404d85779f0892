#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/AnimationCurve.h"
#include "game/player/OffMeshLinkMoveMethod.h"

namespace engine {
class NavMeshAgent;
class OffMeshLink;
}  // namespace engine

namespace game {

class LinkZone;
class PlayerController;

// Carries the character across gaps (between wagons, from a wagon to the ground) along off-mesh
// links. Inside a link zone, pushing the joystick toward a link of the zone while standing at
// one of its ends chooses it; the traversal then switches the agent off, moves the character
// along the link by the link area's method and puts it back on the mesh at the far end. A new
// traversal may start only half a second of real time after the last one ended, so the
// character does not bounce straight back.
class AgentLinkMover : public engine::Component {
 public:
  struct LinkTraversalConfiguration {
    OffMeshLinkMoveMethod MoveMethod = OffMeshLinkMoveMethod::Parabola;
    int AreaType = 0;  // a navigation area number
  };

  OffMeshLinkMoveMethod DefaultMoveMethod = OffMeshLinkMoveMethod::Parabola;
  float ParabolaHeight = 8.0f;
  engine::AnimationCurve Curve{std::vector<engine::CurveKey>{}};  // height over the crossing; empty: flat
  std::vector<LinkTraversalConfiguration> traversalConfigurations;  // per navigation area
  float speedMultiplier = 1.0f;
  float delayToMoveBackSeconds = 0.5f;  // real time between two traversals

  engine::Event<OffMeshLinkMoveMethod> OnLinkStart;
  engine::Event<OffMeshLinkMoveMethod> OnLinkEnd;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<PlayerController> playerController;

  // State.
  bool _isOnOffMeshLink = false;
  engine::Ref<engine::OffMeshLink> linkComponent;
  bool isReversed = false;
  bool _IsMoving = false;
  bool _DelayToMoveBack = true;

  // The link zone the character stands in.
  std::vector<engine::Ref<engine::OffMeshLink>> currentZoneLinks;
  bool isInLinkZone = false;
  float currentFacingAngleThreshold = 45.0f;
  float linkDetectRadius = 0.5f;

  void SetActiveLinkZone(const LinkZone& zone);
  void ClearActiveLinkZone();
  // Jumps from the link's start to its end in half a second, 2 units high at the middle.
  engine::Sequence TraverseLinkManually(engine::Ref<engine::OffMeshLink> link);

  // The method for a link: the first configuration of its area, else DefaultMoveMethod.
  OffMeshLinkMoveMethod MethodFor(const engine::OffMeshLink* link) const;
  // Looks for a link of the zone to take, from the joystick's direction (see the class note).
  void ChooseLink();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Sequence TraversalLoop();
  engine::Sequence Traverse(OffMeshLinkMoveMethod method);
  engine::Sequence MoveTeleport();
  engine::Sequence MoveNormalSpeed();
  engine::Sequence MoveParabola();
  engine::Sequence MoveCurve();
  engine::Sequence AllowNextTraversal();
  glm::vec3 LinkEnd() const;    // where the chosen link lands, now
  glm::vec3 LinkStart() const;  // where the chosen link begins, now
  float AgentSpeed() const;
  float BaseOffset() const;
  glm::vec3 Up() const;
};

}  // namespace game
