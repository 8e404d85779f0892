#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

class NavMeshObstacle;

// A walkable surface attached to its object's transform: the static ground, or a wagon deck
// that moves with the train. Its mesh is built in the surface's local frame and queries run in
// that frame, so moving or turning the object needs no rebuild, and agents standing on it are
// carried along. Surfaces with equal geometry and settings share one built mesh.
//
//   auto& deck = wagon.AddComponent<NavMeshSurface>(NavMeshGeometry().AddBox({0, 0.5f, 0}, {3, 1, 8}));
class NavMeshSurface final : public Component {
 public:
  NavMeshSurface() = default;
  explicit NavMeshSurface(NavMeshGeometry shapes, NavMeshBuildSettings build = {})
      : geometry(std::move(shapes)), settings(build) {}
  explicit NavMeshSurface(std::shared_ptr<NavMeshData> data) : data_(std::move(data)) {}

  // What BuildNavMesh builds from, in the surface's local frame. A surface given geometry
  // builds itself when it wakes.
  NavMeshGeometry geometry;
  NavMeshBuildSettings settings;
  bool shareIdenticalMeshes = true;

  // Builds the mesh from `geometry` and `settings` (reusing an identical built mesh when
  // sharing is on). On failure the surface has no mesh and BuildError() says why.
  bool BuildNavMesh();
  const std::string& BuildError() const { return buildError_; }
  // Uses a mesh built elsewhere, e.g. one shared by every deck of a wagon type.
  void SetNavMeshData(std::shared_ptr<NavMeshData> data);
  const std::shared_ptr<NavMeshData>& navMeshData() const { return data_; }
  bool HasNavMesh() const { return data_ != nullptr; }

  glm::vec3 WorldToLocal(const glm::vec3& world) const;
  glm::vec3 LocalToWorld(const glm::vec3& local) const;
  // World-space box around the mesh's geometry.
  void WorldBounds(glm::vec3& lo, glm::vec3& hi) const;

  // Nearest point of this surface within maxDistance of a world point.
  NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance, int areaMask = NavMeshAreas::kAllAreas) const;

  // The shortest way over this surface from `from` to the point of it nearest to `to` (looked
  // for within `reach` of `to`), as world-space corners starting at `from`. When the two do not
  // connect, the way ends at the reachable point nearest to that goal and `partial` is set.
  // False when either end is off the surface or no way was found.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, float reach, int areaMask,
                     std::vector<glm::vec3>& corners, bool* partial = nullptr) const;

  // Changes whenever the mesh changes (rebuilt, replaced or carved); polygon references taken
  // before a change must be looked up again.
  std::uint64_t Revision() const { return revision_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshAgent;
  friend class NavigationSystem;

  // Nearest point inside the box of world half size `halfExtents` around a world point.
  bool FindNearest(const glm::vec3& world, const glm::vec3& halfExtents, int areaMask, NavMeshData::PolyRef* ref,
                   glm::vec3* local) const;
  glm::vec3 LocalExtents(const glm::vec3& worldHalfExtents) const;
  // Sets the run-time carving (local volumes); a shared mesh is copied first.
  void ApplyCarving(std::vector<NavMeshVolume> volumes);

  std::shared_ptr<NavMeshData> data_;
  std::string buildError_;
  std::uint64_t revision_ = 0;
  // Obstacles carving this surface and the volume each carves, kept while it moves less than
  // its move threshold.
  std::vector<std::pair<Ref<NavMeshObstacle>, NavMeshVolume>> carvers_;
};

}  // namespace engine
