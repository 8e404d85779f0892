#pragma once

#include <cstdint>
#include <deque>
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
  // A copy of this mesh, tiles and all, without building anything: the same as building it
  // again from its geometry and settings (with its run-time volumes, if any, carved alike).
  std::shared_ptr<NavMeshData> Clone() const;
  // From now on this mesh and its copies keep the tiles their carving builds, each with the
  // run-time volumes it was built for, and take a kept one instead of building it again.
  void ShareCarvedTiles();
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
  // The range of tiles whose bordered build area a volume's footprint may reach (a superset).
  void TileRange(const NavMeshVolume& volume, int& x0, int& z0, int& x1, int& z1) const;
  void BinStaticVolumes();
  void BuildFloorGrid();

  // A carved tile as built: its run-time volumes and its Detour data (empty: nothing walkable).
  struct TileRecipe {
    int tx = 0, tz = 0;
    std::vector<NavMeshVolume> volumes;
    bool known = false;
    std::vector<unsigned char> data;
  };
  struct TileCache {
    static constexpr std::size_t kMaxRecipes = 256;
    std::deque<TileRecipe> recipes;  // a deque: recipes stay where they are while others are added
    TileRecipe& Find(int tx, int tz, std::vector<NavMeshVolume> volumes);
  };
  std::shared_ptr<TileCache> tileCache_;

  // A volume's place in the tile grid.
  struct TileSpan {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool Contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  };

  NavMeshGeometry geometry_;
  NavMeshBuildSettings settings_;
  std::vector<NavMeshVolume> dynamicVolumes_;
  std::vector<float> vertices_;  // triangle soup of the shapes, 3 floats per vertex
  std::vector<int> triangles_;
  std::vector<unsigned char> triangleAreas_;  // area + 1 per triangle (0 = not walkable)
  std::vector<int> floorTriangles_;           // indices of the walkable triangles
  // Per tile (row by row), the static volumes that may reach it, in list order: a tile marks
  // only those. The run-time volumes keep their spans.
  std::vector<std::vector<std::uint32_t>> tileVolumes_;
  std::vector<TileSpan> dynamicSpans_;
  // The walkable triangles binned by their XZ bounds into square cells, so a floor height
  // looks at the few under the point; triangles spanning many cells are always looked at.
  glm::vec2 floorOrigin_{0.0f};
  float floorCell_ = 1.0f;
  int floorCellsX_ = 0, floorCellsZ_ = 0;
  std::vector<std::uint32_t> floorStarts_;  // floorCellsX_ · floorCellsZ_ + 1 offsets
  std::vector<int> floorBinned_;            // triangle indices by cell
  std::vector<int> floorLarge_;
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  int tilesX_ = 0, tilesZ_ = 0;
  std::uint64_t revision_ = 0;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
