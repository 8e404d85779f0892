#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class OffMeshLink;

// The navigation of one scene: its surfaces, agents, obstacles, off-mesh links and area names.
// Each frame after the sequences (AfterUpdate) it brings obstacle carving up to date and then
// moves every agent. The components add it to their scene themselves.
class NavigationSystem final : public SceneSystem {
 public:
  // A point found on a surface.
  struct SurfacePoint {
    NavMeshSurface* surface = nullptr;
    NavMeshData::PolyRef polygon = 0;
    glm::vec3 local{0.0f};  // in the surface's frame
    glm::vec3 world{0.0f};
    float distance = 0.0f;
    int area = -1;
  };

  explicit NavigationSystem(Scene& scene);
  ~NavigationSystem() override;

  int Order() const override { return -50; }  // after the sequences (-100)
  void AfterUpdate() override;

  NavMeshAreas& areas() { return areas_; }
  const NavMeshAreas& areas() const { return areas_; }

  // Nearest point on any active surface within `maxDistance` of `point`, on an area in
  // `areaMask`. Misses for a non-positive or non-finite distance or point.
  NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance, int areaMask = NavMeshAreas::kAllAreas);
  // Nearest point on any active surface inside the box of half size `halfExtents` around
  // `point` (the point an agent is placed at). False when there is none.
  bool FindSurfacePoint(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask, SurfacePoint& out);

  // A mesh for this geometry, shared: the one already built from equal geometry and settings
  // when there is one, otherwise a new build (null with `error` set when it fails). Builds are
  // kept (the last few, across reloads), so building the same level again builds nothing; a
  // surface that carves a shared mesh carves a copy of its own.
  std::shared_ptr<NavMeshData> SharedMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                          std::string* error = nullptr);
  // The same as a mesh of one's own: a copy of the kept build, just as a new build would be.
  std::shared_ptr<NavMeshData> OwnMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                       std::string* error = nullptr);
  // Builds kept at most.
  static constexpr std::size_t kKeptBuilds = 4;

  // Applies obstacle changes to the surfaces now (the frame step does it before agents move;
  // queries do it when an obstacle was switched since).
  void UpdateCarving();

  std::vector<NavMeshSurface*> Surfaces() const;
  std::vector<NavMeshAgent*> Agents() const;
  std::vector<OffMeshLink*> Links() const;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  friend class NavMeshSurface;
  friend class OffMeshLink;

  void Register(NavMeshSurface& s);
  void Unregister(NavMeshSurface& s);
  void Register(NavMeshAgent& a);
  void Unregister(NavMeshAgent& a);
  void Register(NavMeshObstacle& o);
  void Unregister(NavMeshObstacle& o);
  void Register(OffMeshLink& l);
  void Unregister(OffMeshLink& l);
  void MarkCarvingDirty() { carvingDirty_ = true; }
  const std::vector<Ref<OffMeshLink>>& LinkRefs() const { return links_; }
  void SurfaceReady();
  static NavMeshSurface* HomeOf(NavMeshObstacle& o);

  NavMeshAreas areas_;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<Ref<NavMeshObstacle>> obstacles_;
  std::vector<Ref<OffMeshLink>> links_;
  struct KeptBuild {
    std::uint64_t key = 0;  // hash of geometry and settings
    std::uint64_t lastUse = 0;
    std::shared_ptr<NavMeshData> mesh;  // never carved: carvers copy it first
  };
  std::vector<KeptBuild> builds_;
  std::uint64_t buildUses_ = 0;
  bool carvingDirty_ = false;
  // Scratch of UpdateCarving and AfterUpdate, kept so a warm step allocates nothing.
  struct CarvingBox {
    NavMeshObstacle* obstacle;
    NavMeshSurface* home;
    glm::vec3 lo, hi;
  };
  std::vector<CarvingBox> boxes_;
  std::vector<std::pair<Ref<NavMeshObstacle>, NavMeshVolume>> carvers_;
  std::vector<NavMeshVolume> volumes_;
  std::vector<NavMeshAgent*> agentScratch_;
};

}  // namespace engine
