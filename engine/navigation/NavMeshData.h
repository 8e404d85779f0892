#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// A built navigation mesh in its surface's local frame: a tiled Detour mesh made from a
// NavMeshGeometry. It knows nothing of transforms, so any number of surfaces (identical wagon
// decks) can share one, each placing it where its own transform is. Carving obstacles rebuild
// only the tiles they touch; a mesh that is carved at run time belongs to one surface.
class NavMeshData {
 public:
  using PolyRef = std::uint32_t;

  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Builds a mesh; on bad input or a failed build returns null and says why in `error`.
  static std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                            std::string* error = nullptr);
  // Checks geometry and settings without building. Empty string when they are usable.
  static std::string Validate(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

  const NavMeshGeometry& Geometry() const { return geometry_; }
  const NavMeshBuildSettings& Settings() const { return settings_; }
  // Bounds of the geometry in local space.
  const glm::vec3& BoundsMin() const { return boundsMin_; }
  const glm::vec3& BoundsMax() const { return boundsMax_; }
  int TileCount() const;
  int PolygonCount() const;
  // Bumped whenever tiles are rebuilt; holders of polygon references check it.
  std::uint64_t Revision() const { return revision_; }

  // Replaces the run-time carving volumes (local space). Rebuilds the tiles touched by volumes
  // that were added or removed; returns how many tiles were rebuilt.
  int SetDynamicVolumes(std::vector<NavMeshVolume> volumes);
  const std::vector<NavMeshVolume>& DynamicVolumes() const { return dynamicVolumes_; }

  // ---- queries, all in local space; `areaMask` bit i admits area i
  // Nearest polygon to `point` within the box of half size `halfExtents`.
  bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask, PolyRef* ref,
                   glm::vec3* nearest) const;
  // Slides from `start` (on polygon `ref`) toward `end`, staying on polygons of `areaMask`.
  // Writes the reached point (on the surface) and its polygon.
  bool MoveAlongSurface(PolyRef ref, const glm::vec3& start, const glm::vec3& end, int areaMask, PolyRef* endRef,
                        glm::vec3* reached) const;
  // Corners of the shortest way over the surface from `start` (on polygon `ref`) to the polygon
  // `endRef` near `end`, at most `maxCorners` of them, the first being `start`. When the polygons
  // do not connect, the way leads to the reachable point nearest to `end` and `partial` is set.
  // False when no way was found at all.
  bool FindPath(PolyRef ref, const glm::vec3& start, PolyRef endRef, const glm::vec3& end, int areaMask,
                std::vector<glm::vec3>& corners, bool* partial = nullptr, int maxCorners = 16) const;
  bool IsValid(PolyRef ref) const;
  int AreaOf(PolyRef ref) const;  // -1 for an invalid reference

 private:
  NavMeshData() = default;
  bool Init(std::string* error);
  bool BuildTile(int tx, int tz, std::string* error);
  // Recast floors sit up to a cell height above the geometry; this is the true floor height at
  // a mesh point (or its own height when no walkable triangle is right under it).
  float FloorHeight(const glm::vec3& meshPoint) const;
  void TilesTouched(const NavMeshVolume& volume, std::vector<std::pair<int, int>>& out) const;

  NavMeshGeometry geometry_;
  NavMeshBuildSettings settings_;
  std::vector<NavMeshVolume> dynamicVolumes_;
  std::vector<float> vertices_;  // triangle soup of the shapes, 3 floats per vertex
  std::vector<int> triangles_;
  std::vector<unsigned char> triangleAreas_;  // area + 1 per triangle (0 = not walkable)
  std::vector<int> floorTriangles_;           // indices of the walkable triangles
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  int tilesX_ = 0, tilesZ_ = 0;
  std::uint64_t revision_ = 0;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
