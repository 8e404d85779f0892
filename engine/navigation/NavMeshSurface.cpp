/*
 * Ties a navigation mesh built in local space to an object's transform: world points are turned
 * into the surface's frame, the query runs on the NavMeshData, and the public queries turn their
 * answers back. A mesh arrives through BuildNavMesh or SetNavMeshData, and replacing, losing or
 * carving it bumps the revision, so holders of polygon references can tell. While enabled, the
 * surface is registered with the scene's NavigationSystem, which hands it carving volumes through
 * ApplyCarving.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
  buildError_.clear();
  std::shared_ptr<NavMeshData> built;
  if (shareIdenticalMeshes) {
    built = scene().AddSystem<NavigationSystem>().SharedMesh(geometry, settings, &buildError_);
  } else {
    built = NavMeshData::Build(geometry, settings, &buildError_);
  }
  if (!built) {
    buildError_ = gameObject().Name() + ": " + buildError_;
    // A failed build drops the old mesh too, and the revision moves so that polygon references
    // into it are looked up again.
    data_.reset();
    carvers_.clear();
    ++revision_;
    return false;
  }
  SetNavMeshData(std::move(built));
  return true;
}

void NavMeshSurface::SetNavMeshData(std::shared_ptr<NavMeshData> data) {
  data_ = std::move(data);
  carvers_.clear();
  ++revision_;
  // There may be no system yet; OnEnable then does the same marking and announcing. Carving is
  // marked first, so a query made while agents are being placed carves the new mesh before it
  // searches.
  if (auto* system = scene().GetSystem<NavigationSystem>()) {
    system->MarkCarvingDirty();  // obstacles carve the new mesh
    if (data_ && IsActiveAndEnabled()) system->SurfaceReady();
  }
}

glm::vec3 NavMeshSurface::WorldToLocal(const glm::vec3& world) const { return transform().InverseTransformPoint(world); }

glm::vec3 NavMeshSurface::LocalToWorld(const glm::vec3& local) const { return transform().TransformPoint(local); }

void NavMeshSurface::WorldBounds(glm::vec3& lo, glm::vec3& hi) const {
  if (!data_) {
    lo = hi = transform().Position();
    return;
  }
  const glm::vec3 a = data_->BoundsMin(), b = data_->BoundsMax();
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = -lo;
  // Each bit of i picks the low or high side of one axis, so i = 5 is (b.x, a.y, b.z). A turned
  // box can have its world extremes at any corner, so all eight are tried.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p = LocalToWorld(glm::vec3((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

glm::vec3 NavMeshSurface::LocalExtents(const glm::vec3& worldHalfExtents) const {
  // A scaled surface measures in scaled units; the largest extent keeps the search box covering
  // the asked-for world box under any rotation.
  const glm::vec3 scale = glm::abs(transform().LossyScale());
  // The smallest scale gives the largest local size; the floor of 1e-6 avoids dividing by zero.
  const float smallest = std::max(std::min(scale.x, std::min(scale.y, scale.z)), 1e-6f);
  const float rotated = std::max(worldHalfExtents.x, worldHalfExtents.z);
  // An upright surface can only be yawed, so height stays apart while x and z share the larger
  // value: half extents (1, 2, 3) at scale 2 become (1.5, 1, 1.5).
  const bool upright = std::abs(glm::dot(transform().Up(), glm::vec3(0, 1, 0)) - 1.0f) < 1e-4f;
  if (upright) {
    return glm::vec3(rotated, worldHalfExtents.y, rotated) / smallest;
  }
  const float all = std::max(rotated, worldHalfExtents.y);
  return glm::vec3(all) / smallest;
}

bool NavMeshSurface::FindNearest(const glm::vec3& world, const glm::vec3& halfExtents, int areaMask,
                                 NavMeshData::PolyRef* ref, glm::vec3* local) const {
  if (!data_) return false;
  return data_->FindNearest(WorldToLocal(world), LocalExtents(halfExtents), areaMask, ref, local);
}

NavMeshHit NavMeshSurface::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) const {
  NavMeshHit hit;
  if (!data_ || !std::isfinite(maxDistance) || maxDistance <= 0.0f) return hit;
  NavMeshData::PolyRef ref = 0;
  glm::vec3 local;
  if (!FindNearest(point, glm::vec3(maxDistance), areaMask, &ref, &local)) return hit;
  const glm::vec3 world = LocalToWorld(local);
  const float d = glm::distance(world, point);
  // The negated test refuses a NaN distance as well. With maxDistance 1, a point off by 0.9 in
  // both x and z is inside the box but 1.27 away, so it is no hit.
  if (!(d <= maxDistance)) return hit;  // the search box reaches past the sphere
  hit.hit = true;
  hit.position = world;
  hit.distance = d;
  hit.mask = NavMeshAreas::MaskOf(data_->AreaOf(ref));
  hit.surface = const_cast<NavMeshSurface*>(this);
  return hit;
}

bool NavMeshSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to, float reach, int areaMask,
                                   std::vector<glm::vec3>& corners, bool* partial) const {
  corners.clear();
  if (partial) *partial = false;
  if (!data_ || !std::isfinite(reach) || reach <= 0.0f) return false;
  NavMeshData::PolyRef startRef = 0, endRef = 0;
  glm::vec3 start, end;
  // The start is where an agent stands: right on the surface.
  if (!FindNearest(from, glm::vec3(1.0f), areaMask, &startRef, &start)) return false;
  if (!FindNearest(to, glm::vec3(reach), areaMask, &endRef, &end)) return false;
  if (!data_->FindPath(startRef, start, endRef, end, areaMask, corners, partial)) return false;
  // The corners are fixed in world space from here on, so on a moving deck they go stale as soon
  // as it moves.
  for (glm::vec3& corner : corners) corner = LocalToWorld(corner);
  return true;
}

void NavMeshSurface::ApplyCarving(std::vector<NavMeshVolume> volumes) {
  // An unchanged list, compared in order, costs no copy, no tile rebuild and no revision bump. An
  // empty list on an uncarved mesh stops here too, so that surface goes on sharing.
  if (!data_ || volumes == data_->DynamicVolumes()) return;
  // The system's store of built meshes is a holder as well, so a stored mesh is copied even when a
  // single surface uses it.
  if (data_.use_count() > 1) {
    // Shared with other surfaces: carve a copy of our own.
    std::shared_ptr<NavMeshData> own = NavMeshData::Build(data_->Geometry(), data_->Settings());
    if (!own) return;  // the same inputs built before; nothing sensible to do but keep the shared mesh
    data_ = std::move(own);
  }
  data_->SetDynamicVolumes(std::move(volumes));
  ++revision_;
}

void NavMeshSurface::Awake() {
  if (!data_ && !geometry.Empty()) BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
  auto& system = scene().AddSystem<NavigationSystem>();
  system.Register(*this);
  system.MarkCarvingDirty();
  if (data_) system.SurfaceReady();
}

void NavMeshSurface::OnDisable() {
  if (auto* system = scene().GetSystem<NavigationSystem>()) system->Unregister(*this);
}

}  // namespace engine
