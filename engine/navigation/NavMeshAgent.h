#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/OffMeshLinkData.h"

namespace engine {

class NavMeshSurface;
class NavigationSystem;
class OffMeshLink;

// A body that walks on one navigation surface, steered by a velocity set directly (the game
// never asks for paths). Each frame after the sequences it moves by velocity × frame time,
// sliding along the edges of its surface so it never walks off it, and writes its object's
// position (its point on the mesh raised by baseOffset) and, with updateRotation, its facing.
//
// It rides the surface it stands on: when a wagon deck moves or turns, an agent on it moves
// with it. Warp (or switching the agent on) picks the surface under the new position.
// Moving the object's transform while the agent is on the mesh counts as a walk along the
// surface (a push); use Warp to put it somewhere else.
//
// Reaching the start of an off-mesh link (within its radius) while heading along the link
// enters it. With autoTraverseOffMeshLink the agent crosses at `speed` and lands at the far
// end; without it, the agent waits there until CompleteOffMeshLink() (or until its velocity
// turns away from the link, which lets a steered agent back out).
class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;          // the pace of automatic link crossings; velocity is not capped by it
  float angularSpeed = 120.0f;  // degrees per second, for updateRotation
  float stoppingDistance = 0.0f;  // kept for callers; the agent follows no paths
  // Body size: sets how far from a position a surface is looked for and how close a link end must
  // be to enter it. How far the agent keeps from edges is the surface's agentRadius.
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;     // height of the object's origin above its point on the mesh
  int areaMask = NavMeshAreas::kAllAreas;
  bool autoTraverseOffMeshLink = true;
  bool updateRotation = true;

  // Velocity in world units per second. It is kept until changed and moves the agent even
  // when it is stopped: a velocity set directly overrides the stop.
  const glm::vec3& velocity() const { return velocity_; }
  void SetVelocity(const glm::vec3& v);
  // Stopping halts the agent where it stands (its velocity becomes zero).
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool value);

  bool isOnNavMesh() const { return onMesh_ && IsActiveAndEnabled(); }
  bool hasPath() const { return false; }
  bool isOnOffMeshLink() const { return onLink_; }
  OffMeshLinkData currentOffMeshLinkData() const;
  // Ends the current link: the agent lands at its far end. Does nothing off a link.
  void CompleteOffMeshLink();

  // Puts the agent at `position` (its point on the mesh; the object goes baseOffset above),
  // on the surface nearest to it. False, and off the mesh, when no surface is close (within
  // PlacementExtents()). A switched-off agent only moves its object; it is placed when switched
  // on. The velocity is kept.
  bool Warp(const glm::vec3& position);
  // Walks by `offset` along the surface at once (like a push).
  void Move(const glm::vec3& offset);

  // Where the agent is: on the mesh, its point there; otherwise its object's position less
  // baseOffset.
  glm::vec3 Position() const;
  // The surface it stands on (null off the mesh or while crossing a link by itself).
  NavMeshSurface* Surface() const;
  // Half size of the box searched around a position for a surface to stand on.
  glm::vec3 PlacementExtents() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  NavigationSystem& System() const;
  void Step(float dt);
  bool Place(const glm::vec3& position);
  void DropOffMesh();
  bool Revalidate(NavMeshSurface& surface);
  void Walk(NavMeshSurface& surface, const glm::vec3& worldDelta);
  void TryEnterLink(const glm::vec3& position);
  void StepLink(float dt);
  void LeaveLink();
  void Face(const glm::vec3& direction, float dt);
  void WriteTransform(const glm::vec3& position);
  bool TransformMovedExternally() const;

  glm::vec3 velocity_{0.0f};
  bool stopped_ = false;

  // On the mesh: the surface, the polygon and the point there in the surface's frame.
  bool onMesh_ = false;
  bool placementPending_ = false;
  Ref<NavMeshSurface> surface_;
  std::uint64_t surfaceRevision_ = 0;
  NavMeshData::PolyRef polygon_ = 0;
  glm::vec3 local_{0.0f};

  // What the agent last wrote to its transform, to tell its own moves from others'.
  bool wroteTransform_ = false;
  glm::vec3 lastWritten_{0.0f};

  // Off-mesh link state.
  bool onLink_ = false;
  bool linkReversed_ = false;
  bool linkCrossing_ = false;  // crossing by itself (auto traverse), in the air at linkPosition_
  bool linkDriven_ = false;    // something else moves the object along the link
  Ref<OffMeshLink> link_;
  glm::vec3 linkPosition_{0.0f};
};

}  // namespace engine
