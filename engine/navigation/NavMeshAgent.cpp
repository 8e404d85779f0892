/*
 * Keeps an agent's point on a navigation surface, in that surface's local frame, and copies it to
 * the object's transform. Step retries a pending placement, advances a link, finds the polygon
 * again if the surface's revision changed, turns outside transform moves into walks and then
 * applies the velocity. On the mesh, positions are written through WriteTransform, whose
 * remembered value lets the next step tell outside moves from the agent's own. While a link is
 * being crossed, linkPosition_ takes the place of the surface point, and landing goes back through
 * Place.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/OffMeshLink.h"

namespace engine {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

NavigationSystem& NavMeshAgent::System() const { return scene().AddSystem<NavigationSystem>(); }

void NavMeshAgent::SetVelocity(const glm::vec3& v) {
  if (Finite(v)) velocity_ = v;  // a non-finite velocity would carry the agent nowhere sensible
}

void NavMeshAgent::SetIsStopped(bool value) {
  stopped_ = value;
  if (value) velocity_ = glm::vec3(0.0f);
}

// Each half extent is at least 1, so a tiny or non-finite body size still searches a usable box.
// The default radius 0.5 and height 2 give (1, 2, 1).
glm::vec3 NavMeshAgent::PlacementExtents() const {
  const float r = std::isfinite(radius) ? std::abs(radius) : 0.0f;
  const float h = std::isfinite(height) ? std::abs(height) : 0.0f;
  return {std::max(1.0f, 2.0f * r), std::max(1.0f, h), std::max(1.0f, 2.0f * r)};
}

// The crossing point comes first, then the local point mapped through the surface's present pose,
// which is how a moving surface carries the agent, and last the transform.
glm::vec3 NavMeshAgent::Position() const {
  if (onLink_ && linkCrossing_) return linkPosition_;
  if (onMesh_) {
    if (NavMeshSurface* s = surface_.Get()) return s->LocalToWorld(local_);
  }
  return transform().Position() - kUp * baseOffset;
}

NavMeshSurface* NavMeshAgent::Surface() const {
  // During a crossing onMesh_ and surface_ still describe the surface the agent left, so they are
  // masked here.
  if (!onMesh_ || (onLink_ && linkCrossing_)) return nullptr;
  return surface_.Get();
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  OffMeshLinkData data;
  if (!onLink_) return data;
  data.reversed = linkReversed_;
  data.offMeshLink = link_;
  if (OffMeshLink* l = link_.Get()) {
    data.valid = true;
    data.activated = l->activated;
    data.startPos = linkReversed_ ? l->EndPosition() : l->StartPosition();
    data.endPos = linkReversed_ ? l->StartPosition() : l->EndPosition();
  }
  return data;
}

// ------------------------------------------------------------------ placement

bool NavMeshAgent::Place(const glm::vec3& position) {
  NavigationSystem::SurfacePoint p;
  if (!Finite(position) || !System().FindSurfacePoint(position, PlacementExtents(), areaMask, p)) {
    DropOffMesh();
    return false;
  }
  onMesh_ = true;
  placementPending_ = false;
  surface_.Reset(p.surface);
  // polygon_ and local_ hold for this revision only; Step and Move compare it before they walk.
  surfaceRevision_ = p.surface->Revision();
  polygon_ = p.polygon;
  local_ = p.local;
  // Also resets the baseline for outside moves, so the placement itself is not taken for a push.
  WriteTransform(p.world);
  return true;
}

void NavMeshAgent::DropOffMesh() {
  onMesh_ = false;
  surface_.Reset();
  polygon_ = 0;
  // Without a baseline TransformMovedExternally reports false until the next write.
  wroteTransform_ = false;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!Finite(position)) return false;
  // Done before Place, so that no link state outlives the jump and Position() stops reporting the
  // crossing point.
  LeaveLink();
  if (!IsActiveAndEnabled()) {
    transform().SetPosition(position + kUp * baseOffset);
    return false;
  }
  placementPending_ = false;
  if (Place(position)) return true;
  // Place has already dropped the agent off the mesh, but the object still goes where it was sent.
  transform().SetPosition(position + kUp * baseOffset);
  return false;
}

bool NavMeshAgent::Revalidate(NavMeshSurface& surface) {
  // The mesh changed under the agent (an obstacle, a rebuild): find its polygon again. An
  // obstacle dropped onto it pushes it out to the nearest free point.
  const glm::vec3 world = surface.LocalToWorld(local_);
  // Four times wider sideways than a placement, to reach past an obstacle that now covers the
  // agent: the default (1, 2, 1) becomes (4, 2, 4).
  const glm::vec3 extents = PlacementExtents() * glm::vec3(4.0f, 1.0f, 4.0f);
  NavMeshData::PolyRef ref = 0;
  glm::vec3 local;
  // Nothing has changed yet when this fails. Step then drops the agent off the mesh, while Move
  // just returns.
  if (!surface.FindNearest(world, extents, areaMask, &ref, &local)) return false;
  polygon_ = ref;
  local_ = local;
  surfaceRevision_ = surface.Revision();
  return true;
}

// ------------------------------------------------------------------ movement

void NavMeshAgent::Walk(NavMeshSurface& surface, const glm::vec3& worldDelta) {
  if (!Finite(worldDelta)) return;
  // The delta is added in world space and converted afterwards, so it keeps its direction on a
  // turned surface.
  const glm::vec3 target = surface.WorldToLocal(surface.LocalToWorld(local_) + worldDelta);
  NavMeshData::PolyRef ref = 0;
  glm::vec3 reached;
  // On failure the old polygon and point both stay, so the two always belong together.
  if (surface.navMeshData()->MoveAlongSurface(polygon_, local_, target, areaMask, &ref, &reached)) {
    polygon_ = ref;
    local_ = reached;
  }
}

void NavMeshAgent::Move(const glm::vec3& offset) {
  if (!IsActiveAndEnabled() || !onMesh_ || onLink_) return;
  NavMeshSurface* s = surface_.Get();
  if (!s || !s->HasNavMesh()) return;
  if (s->Revision() != surfaceRevision_ && !Revalidate(*s)) return;
  // An outside push is walked first, because the write below would otherwise overwrite it.
  if (TransformMovedExternally()) Walk(*s, transform().Position() - lastWritten_);
  Walk(*s, offset);
  WriteTransform(s->LocalToWorld(local_));
}

void NavMeshAgent::Step(float dt) {
  if (placementPending_) {
    // Cleared before the attempt, so a failed placement is not repeated every frame.
    placementPending_ = false;
    if (!Place(Position())) return;
  }
  if (!onMesh_) return;
  if (onLink_) {
    StepLink(dt);
    if (onLink_ || !onMesh_) return;
    // It backed out of the link: walk on as usual this frame.
  }

  NavMeshSurface* s = surface_.Get();
  if (!s || !s->IsActiveAndEnabled() || !s->HasNavMesh()) {
    DropOffMesh();
    return;
  }
  if (s->Revision() != surfaceRevision_ && !Revalidate(*s)) {
    DropOffMesh();
    return;
  }
  // A move of the object by someone else (a push) is a walk too: it can't leave the surface.
  if (TransformMovedExternally()) Walk(*s, transform().Position() - lastWritten_);
  if (dt > 0.0f && velocity_ != glm::vec3(0.0f)) {
    Walk(*s, velocity_ * dt);
    // Tested after the walk, so a link can be entered in the same step that reaches it.
    TryEnterLink(s->LocalToWorld(local_));
    Face(velocity_, dt);
  }
  // A crossing that has just begun owns the position; an agent waiting at the entry is still
  // written from the mesh.
  if (!(onLink_ && linkCrossing_)) WriteTransform(s->LocalToWorld(local_));
}

void NavMeshAgent::Face(const glm::vec3& direction, float dt) {
  if (!updateRotation) return;
  const glm::vec3 flat(direction.x, 0.0f, direction.z);
  if (glm::length(flat) < 1e-4f) return;
  const glm::quat target = math::LookRotation(flat);
  // At 120 degrees per second and a dt of 0.02 this turns by at most 2.4 degrees.
  transform().SetRotation(math::RotateTowards(transform().Rotation(), target, std::max(0.0f, angularSpeed) * dt));
}

void NavMeshAgent::WriteTransform(const glm::vec3& position) {
  transform().SetPosition(position + kUp * baseOffset);
  // Read back from the transform, so a difference between the value passed in and the value it
  // reports does not look like an outside move.
  lastWritten_ = transform().Position();
  wroteTransform_ = true;
}

bool NavMeshAgent::TransformMovedExternally() const {
  if (!wroteTransform_) return false;
  const glm::vec3 d = transform().Position() - lastWritten_;
  // Squared distance: 1e-10 stands for a move of 1e-5 units, and anything smaller is ignored.
  return glm::dot(d, d) > 1e-10f;
}

// ------------------------------------------------------------------ off-mesh links

void NavMeshAgent::TryEnterLink(const glm::vec3& position) {
  const glm::vec2 heading = Flat(velocity_);
  const float reach = std::max(0.1f, std::isfinite(radius) ? std::abs(radius) : 0.0f);
  const float headRoom = std::max(0.5f, std::isfinite(height) ? std::abs(height) : 0.0f);
  OffMeshLink* best = nullptr;
  bool bestReversed = false;
  float bestDistance = 0.0f;
  for (const Ref<OffMeshLink>& ref : System().LinkRefs()) {
    OffMeshLink* l = ref.Get();
    if (!l || !l->IsUsable() || (areaMask & NavMeshAreas::MaskOf(l->area)) == 0) continue;
    const glm::vec3 start = l->StartPosition(), end = l->EndPosition();
    // The second pass, for two-way links only, tests entry at the far end.
    for (int reversed = 0; reversed < (l->biDirectional ? 2 : 1); ++reversed) {
      const glm::vec3& from = reversed ? end : start;
      const glm::vec3& to = reversed ? start : end;
      const float d = glm::length(Flat(position - from));
      if (d > reach || std::abs(position.y - from.y) > headRoom) continue;
      if (glm::dot(heading, Flat(to - from)) <= 0.0f) continue;  // not heading into the link
      if (!best || d < bestDistance) {
        best = l;
        bestReversed = reversed != 0;
        bestDistance = d;
      }
    }
  }
  if (!best) return;
  onLink_ = true;
  link_.Reset(best);
  linkReversed_ = bestReversed;
  // The mode is fixed on entry; changing autoTraverseOffMeshLink later does not affect this link.
  linkCrossing_ = autoTraverseOffMeshLink;
  linkDriven_ = false;
  linkPosition_ = position;
}

void NavMeshAgent::StepLink(float dt) {
  OffMeshLink* l = link_.Get();
  if (!l || !l->IsActiveAndEnabled()) {
    // The link went away under the agent: stand where it is.
    const bool crossing = linkCrossing_;
    // Read before LeaveLink, which clears the flags that make Position() return the crossing
    // point.
    const glm::vec3 here = Position();
    LeaveLink();
    if (crossing && !Place(here)) transform().SetPosition(here + kUp * baseOffset);
    return;
  }
  // Read again in each step, so a crossing follows a link end that moves.
  const glm::vec3 target = linkReversed_ ? l->StartPosition() : l->EndPosition();
  if (linkCrossing_) {
    const glm::vec3 to = target - linkPosition_;
    const float distance = glm::length(to);
    const float step = std::max(0.0f, speed) * dt;
    // A non-positive speed would never arrive; such an agent lands at once.
    if (speed <= 0.0f || distance <= step || distance < 1e-4f) {
      CompleteOffMeshLink();
      return;
    }
    // The distance is at least 1e-4 and longer than the step here, so the division is defined and
    // the point cannot overshoot.
    linkPosition_ += to / distance * step;
    Face(to, dt);
    WriteTransform(linkPosition_);
    return;
  }

  // Waiting at the entry for CompleteOffMeshLink. Once something else moves the object (a
  // scripted jump), leave the object to it.
  if (linkDriven_ || TransformMovedExternally()) {
    // Stays set until the link is left; from then on turning the velocity away no longer backs the
    // agent out.
    linkDriven_ = true;
    return;
  }
  const glm::vec3 entry = linkReversed_ ? l->EndPosition() : l->StartPosition();
  if (glm::dot(Flat(velocity_), Flat(target - entry)) < 0.0f) {
    LeaveLink();  // steered away: back out
    return;
  }
  NavMeshSurface* s = surface_.Get();
  if (s && s->IsActiveAndEnabled() && s->HasNavMesh()) WriteTransform(s->LocalToWorld(local_));
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!onLink_) return;
  OffMeshLink* l = link_.Get();
  // Worked out before LeaveLink clears link_ and linkReversed_. If the link is gone, the agent
  // lands where it is.
  const glm::vec3 target = l ? (linkReversed_ ? l->StartPosition() : l->EndPosition()) : Position();
  LeaveLink();
  if (!IsActiveAndEnabled()) return;
  if (!Place(target)) transform().SetPosition(target + kUp * baseOffset);
}

void NavMeshAgent::LeaveLink() {
  onLink_ = false;
  link_.Reset();
  linkReversed_ = false;
  linkCrossing_ = false;
  linkDriven_ = false;
}

// ------------------------------------------------------------------ life cycle

void NavMeshAgent::OnEnable() {
  System().Register(*this);
  velocity_ = glm::vec3(0.0f);
  // A transform moved while the agent was off must not be compared with an old baseline.
  wroteTransform_ = false;
  // Surfaces built later in the same scene build get another try (SurfaceReady, first step).
  if (!Place(transform().Position() - kUp * baseOffset)) placementPending_ = true;
}

void NavMeshAgent::OnDisable() {
  // GetSystem and not System(), so that switching an agent off does not add a navigation system.
  if (auto* system = scene().GetSystem<NavigationSystem>()) system->Unregister(*this);
  LeaveLink();
  DropOffMesh();
  placementPending_ = false;
  velocity_ = glm::vec3(0.0f);
}

}  // namespace engine
