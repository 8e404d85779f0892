/*
 * Turns boxes and flat planes into a tiled Detour navigation mesh with Recast, and answers
 * nearest-point, sliding-move and path queries on it. Build validates the input and hands over to
 * Init, which triangulates the shapes, lays out the tile grid and has BuildTile make each tile.
 * The triangles, bounds and volumes stay in the object, because SetDynamicVolumes later runs
 * BuildTile again on just the tiles that a changed volume reaches. Such a rebuild makes polygon
 * references into the old tile invalid, so a held reference must be checked again. FindNearest and
 * MoveAlongSurface correct the voxel-based heights through FloorHeight, while FindPath returns
 * Detour's own.
 */
#include "engine/navigation/NavMeshData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace engine {

namespace {

// Detour needs at least 10 of the 32 bits as a salt that exposes stale references, which leaves 22
// to share. At the full 14 tile bits, 8 remain for polygons, so 256 per tile.
constexpr int kMaxTileBits = 14;       // 32-bit polygon references: tile + polygon bits = 22
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 2048;
constexpr int kMaxVisited = 16;
// Polygons a path query may cross: enough for the short ways around an obstacle or an edge.
constexpr int kMaxPathPolygons = 128;

// Collects Recast's warnings and errors so that a failed build can say why.
class BuildContext : public rcContext {
 public:
  // Passing true switches logging on; rcContext does not call doLog otherwise.
  BuildContext() : rcContext(true) {}
  std::string messages;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS) return;
    if (!messages.empty()) messages += "; ";
    messages.append(msg, static_cast<std::size_t>(len));
  }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool FinitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
int NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return static_cast<int>(p);
}

// Log base 2 rounded down, 0 for both 0 and 1. After NextPow2 it is the number of bits needed to
// number v things: 5 becomes 8, which gives 3 bits.
int Log2(unsigned v) {
  int r = 0;
  while (v > 1) {
    v >>= 1;
    ++r;
  }
  return r;
}

// A quaternion too short to divide by becomes the identity instead of NaN.
glm::quat Normalised(const glm::quat& q) {
  const float len = glm::length(q);
  return len > 1e-6f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// The eight corners of a box.
std::array<glm::vec3, 8> Corners(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation) {
  const glm::quat r = Normalised(rotation);
  const glm::vec3 h = size * 0.5f;
  std::array<glm::vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side of one axis, so corner 5 (binary 101) is +x, -y, +z. Init names
    // box faces by these indices, so the order must not change.
    const glm::vec3 s((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    out[static_cast<std::size_t>(i)] = center + r * s;
  }
  return out;
}

// Convex hull of points on the XZ plane (monotone chain); returns x, y, z triples with y = 0.
std::vector<float> FootprintHull(const std::array<glm::vec3, 8>& corners) {
  std::vector<glm::vec2> pts;
  for (const glm::vec3& c : corners) pts.emplace_back(c.x, c.z);
  // The chain below needs the points ordered by x, then by z (held in y here).
  std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // Positive when o, a, b turn counter-clockwise, zero when they lie on one line. Popping on <= 0
  // therefore also drops collinear and repeated points, which matter here: an upright box projects
  // its 8 corners onto 4 places, two on each.
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(2 * pts.size());
  std::size_t k = 0;
  // One half of the outline, from the smallest point to the largest.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // The other half, walking back. The limit t keeps the pops from eating into the finished first
  // half.
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
    hull[k++] = pts[i - 1];
  }
  // The walk back ends on the starting point again, so the last entry is dropped. An upright box
  // leaves k = 5 and so 4 points, or 12 floats.
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> out;
  for (const glm::vec2& p : hull) {
    out.push_back(p.x);
    out.push_back(0.0f);
    out.push_back(p.y);
  }
  return out;
}

// Axis-aligned bounds of the rotated box, which may be larger than its size: a unit cube turned 45
// degrees about Y is about 1.41 wide in x and z.
void VolumeBounds(const NavMeshVolume& v, glm::vec3& lo, glm::vec3& hi) {
  const auto corners = Corners(v.center, v.size, v.rotation);
  lo = hi = corners[0];
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
}

// Gives areaCode to the walkable spans inside the upright prism over the volume's footprint, from
// its lowest to its highest corner. A tilted volume thus marks more than the box itself.
void MarkVolume(rcContext& ctx, const NavMeshVolume& v, unsigned char areaCode, rcCompactHeightfield& chf) {
  const auto corners = Corners(v.center, v.size, v.rotation);
  std::vector<float> hull = FootprintHull(corners);
  // Three floats per point, so fewer than 9 means fewer than three points and no enclosed area.
  if (hull.size() < 9) return;  // degenerate footprint
  float ymin = corners[0].y, ymax = corners[0].y;
  for (const glm::vec3& c : corners) {
    ymin = std::min(ymin, c.y);
    ymax = std::max(ymax, c.y);
  }
  rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), ymin, ymax, areaCode, chf);
}

// Matches the flags BuildTile writes, where area i has bit i. The mask -1 becomes 0xffff and
// admits all sixteen areas; a mask of 0 admits none.
dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

// The query points into the mesh, so it is freed first. The mesh then frees the tile data it was
// given with DT_TILE_FREE_DATA.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Returns the first problem found, or an empty string when the input can be built. Init and
// BuildTile divide by these sizes and cast the results to int without checking again, so a new
// setting needs its limits here.
std::string NavMeshData::Validate(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  std::ostringstream err;
  if (geometry.shapes.empty()) return "navigation geometry has no shapes";
  for (std::size_t i = 0; i < geometry.shapes.size(); ++i) {
    const NavMeshShape& shape = geometry.shapes[i];
    const bool plane = shape.kind == NavMeshShape::Kind::kPlane;
    // Tested before the comparisons below, since NaN compares false with everything and would pass
    // a `<= 0` test.
    if (!Finite(shape.center) || !Finite(shape.size) || !Finite(shape.rotation)) {
      err << "shape " << i << ": center, size and rotation must be finite";
      return err.str();
    }
    // A plane's height is ignored, so its size.y may be zero or less.
    if (shape.size.x <= 0.0f || shape.size.z <= 0.0f || (!plane && shape.size.y <= 0.0f)) {
      err << "shape " << i << ": size must be positive";
      return err.str();
    }
    // Normalised would quietly turn such a rotation into the identity, so it is refused here.
    if (glm::length(shape.rotation) < 1e-6f) {
      err << "shape " << i << ": rotation is not a rotation";
      return err.str();
    }
    if (!NavMeshAreas::IsValidArea(shape.area)) {
      err << "shape " << i << ": area " << shape.area << " is outside 0.." << NavMeshAreas::kMaxAreas - 1;
      return err.str();
    }
  }
  for (std::size_t i = 0; i < geometry.volumes.size(); ++i) {
    const NavMeshVolume& v = geometry.volumes[i];
    if (!Finite(v.center) || !Finite(v.size) || !Finite(v.rotation) || glm::length(v.rotation) < 1e-6f) {
      err << "volume " << i << ": center, size and rotation must be finite";
      return err.str();
    }
    if (v.size.x <= 0.0f || v.size.y <= 0.0f || v.size.z <= 0.0f) {
      err << "volume " << i << ": size must be positive";
      return err.str();
    }
    if (!NavMeshAreas::IsValidArea(v.area)) {
      err << "volume " << i << ": area " << v.area << " is outside 0.." << NavMeshAreas::kMaxAreas - 1;
      return err.str();
    }
  }
  if (!FinitePositive(s.cellSize) || !FinitePositive(s.cellHeight)) return "cellSize and cellHeight must be positive";
  if (!FinitePositive(s.agentHeight)) return "agentHeight must be positive";
  // Recast wants a walkable height of at least 3 cells. With cellHeight 0.1, an agentHeight of
  // 0.25 is only 2.5 cells and is refused.
  if (s.agentHeight / s.cellHeight < 3.0f) return "agentHeight must be at least three cellHeights";
  if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f) return "agentRadius must not be negative";
  if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) return "agentMaxClimb must not be negative";
  // Staying below 90 keeps the cosine in Init above zero, so an upright wall, whose normal has y =
  // 0, does not count as floor.
  if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f) {
    return "agentMaxSlope must be in [0, 90) degrees";
  }
  if (s.tileSize < 8 || s.tileSize > 1024) return "tileSize must be in 8..1024 cells";
  if (!std::isfinite(s.minRegionArea) || s.minRegionArea < 0.0f || !std::isfinite(s.edgeMaxLength) ||
      s.edgeMaxLength < 0.0f || !std::isfinite(s.edgeMaxError) || s.edgeMaxError < 0.0f ||
      !std::isfinite(s.detailSampleDistance) || s.detailSampleDistance < 0.0f ||
      !std::isfinite(s.detailSampleMaxError) || s.detailSampleMaxError < 0.0f) {
    return "region and edge settings must be finite and not negative";
  }

  // Size limits of the tile grid and of a span column.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const NavMeshShape& shape : geometry.shapes) {
    glm::vec3 size = shape.size;
    if (shape.kind == NavMeshShape::Kind::kPlane) size.y = 0.0f;
    for (const glm::vec3& c : Corners(shape.center, size, shape.rotation)) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
  }
  // Counted in double, so that an oversized geometry is refused before Init casts the same numbers
  // to int. A 200 × 200 ground at cellSize 0.25 has 800 cells a side; at 48 cells per tile that is
  // 16.67, rounded up to 17, so 289 tiles.
  const double cellsX = std::ceil((hi.x - lo.x) / s.cellSize);
  const double cellsZ = std::ceil((hi.z - lo.z) / s.cellSize);
  const double tiles = std::ceil(cellsX / s.tileSize) * std::ceil(cellsZ / s.tileSize);
  if (tiles > double(1 << kMaxTileBits)) {
    err << "geometry is too large: " << tiles << " tiles, at most " << (1 << kMaxTileBits)
        << "; raise cellSize or tileSize";
    return err.str();
  }
  // The extra height is the room BuildTile adds around the bounds: 1 unit below and agentHeight
  // above. Keep the two in step, since a span cannot store a height beyond RC_SPAN_MAX_HEIGHT
  // cells.
  if ((hi.y - lo.y + s.agentHeight + 1.0f) / s.cellHeight >= double(RC_SPAN_MAX_HEIGHT)) {
    return "geometry is too tall for cellHeight; raise cellHeight";
  }
  return {};
}

// Returns null on failure, with the reason in `error` if one was passed. The geometry and settings
// are copied into the object because later tile rebuilds read them.
std::shared_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                                std::string* error) {
  if (std::string problem = Validate(geometry, settings); !problem.empty()) {
    if (error) *error = std::move(problem);
    return nullptr;
  }
  std::shared_ptr<NavMeshData> data(new NavMeshData());
  data->geometry_ = geometry;
  data->settings_ = settings;
  if (!data->Init(error)) return nullptr;
  return data;
}

// Fills the triangle lists, floor list and bounds by appending, so it must run once on a fresh
// object whose input passed Validate. A failure in one tile fails the whole build.
bool NavMeshData::Init(std::string* error) {
  const NavMeshBuildSettings& s = settings_;
  // A face is walkable when the y of its unit normal exceeds this. For 45 degrees the limit is
  // about 0.707, and a flat floor has 1.
  const float cosSlope = std::cos(glm::radians(s.agentMaxSlope));

  // Triangles of every shape, wound so that Recast's normal (cross of the first two edges)
  // points out of the shape.
  auto addQuad = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec3& outward, int area) {
    // Each quad stores its own four vertices, so corners shared between faces are repeated and the
    // indices start from this base.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const glm::vec3* v : {&a, &b, &c, &d}) {
      vertices_.push_back(v->x);
      vertices_.push_back(v->y);
      vertices_.push_back(v->z);
    }
    // Callers list the corners around the face in either direction. If the normal points inward,
    // swapping the last two indices turns the triangle over: 0, 1, 2 becomes 0, 2, 1.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const bool flip = glm::dot(n, outward) < 0.0f;
    const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& t : tris) {
      triangles_.push_back(base + t[0]);
      triangles_.push_back(base + (flip ? t[2] : t[1]));
      triangles_.push_back(base + (flip ? t[1] : t[2]));
    }
    const glm::vec3 unit = glm::normalize(outward);
    // Codes are area + 1 because Recast's null area is 0, which is also the number of kWalkable.
    // Steep and not-walkable faces get the null code but stay in the triangle list, so they still
    // take up space and limit the headroom below them.
    const unsigned char code =
        (area != NavMeshAreas::kNotWalkable && unit.y > cosSlope) ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
    triangleAreas_.push_back(code);
    triangleAreas_.push_back(code);
  };

  for (const NavMeshShape& shape : geometry_.shapes) {
    const glm::quat r = Normalised(shape.rotation);
    if (shape.kind == NavMeshShape::Kind::kPlane) {
      // Zero height puts the plane at its centre, just as Validate measured it.
      const glm::vec3 size(shape.size.x, 0.0f, shape.size.z);
      const auto c = Corners(shape.center, size, r);
      // Corners with y = -h and y = +h coincide for a flat plane; use the bottom four.
      addQuad(c[0], c[1], c[5], c[4], r * glm::vec3(0, 1, 0), shape.area);
      continue;
    }
    const auto c = Corners(shape.center, shape.size, r);
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z.
    addQuad(c[2], c[3], c[7], c[6], r * glm::vec3(0, 1, 0), shape.area);   // top
    // All six faces are added, as the rotation decides which of them is floor. A box rolled 90
    // degrees about Z is walked on by what was a side face.
    addQuad(c[0], c[1], c[5], c[4], r * glm::vec3(0, -1, 0), shape.area);  // bottom
    addQuad(c[0], c[2], c[6], c[4], r * glm::vec3(-1, 0, 0), shape.area);  // -x
    addQuad(c[1], c[3], c[7], c[5], r * glm::vec3(1, 0, 0), shape.area);   // +x
    addQuad(c[0], c[1], c[3], c[2], r * glm::vec3(0, 0, -1), shape.area);  // -z
    addQuad(c[4], c[5], c[7], c[6], r * glm::vec3(0, 0, 1), shape.area);   // +z
  }

  // Keeps the walkable triangles apart, so that FloorHeight need not search walls and undersides.
  for (std::size_t t = 0; t < triangleAreas_.size(); ++t) {
    if (triangleAreas_[t] != RC_NULL_AREA) floorTriangles_.push_back(static_cast<int>(t));
  }

  boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
  boundsMax_ = glm::vec3(-std::numeric_limits<float>::max());
  for (std::size_t i = 0; i < vertices_.size(); i += 3) {
    const glm::vec3 v(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }

  // At least one cell, so geometry of no extent along an axis still gets a tile.
  const int cellsX = std::max(1, static_cast<int>(std::ceil((boundsMax_.x - boundsMin_.x) / s.cellSize)));
  const int cellsZ = std::max(1, static_cast<int>(std::ceil((boundsMax_.z - boundsMin_.z) / s.cellSize)));
  // Integer division rounded up: 800 cells at 48 per tile give 847 / 48 = 17 tiles.
  tilesX_ = (cellsX + s.tileSize - 1) / s.tileSize;
  tilesZ_ = (cellsZ + s.tileSize - 1) / s.tileSize;

  // For 17 × 17 = 289 tiles the next power of two is 512, so 9 bits. That leaves 13 bits, or 8192
  // polygons per tile. More tiles mean fewer polygons in each.
  const int tileBits = std::min(Log2(static_cast<unsigned>(NextPow2(static_cast<unsigned>(tilesX_ * tilesZ_)))),
                                kMaxTileBits);
  const int polyBits = 22 - tileBits;
  dtNavMeshParams params{};
  // The grid starts at the lower corner of the bounds without any border. BuildTile and
  // TilesTouched compute tile positions from the same corner.
  params.orig[0] = boundsMin_.x;
  params.orig[1] = boundsMin_.y;
  params.orig[2] = boundsMin_.z;
  params.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;

  mesh_ = dtAllocNavMesh();
  query_ = dtAllocNavMeshQuery();
  // The order of the tests matters: the query is initialised on a mesh that must already be
  // initialised.
  if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    if (error) *error = "could not allocate the navigation mesh";
    return false;
  }
  for (int tz = 0; tz < tilesZ_; ++tz) {
    for (int tx = 0; tx < tilesX_; ++tx) {
      if (!BuildTile(tx, tz, error)) return false;
    }
  }
  return true;
}

// Builds the tile at column tx, row tz from the stored triangles and both volume lists, replacing
// the one there. The old tile goes first, so after a failure the slot is empty. True can also mean
// an empty slot, when nothing in the tile is walkable.
bool NavMeshData::BuildTile(int tx, int tz, std::string* error) {
  const NavMeshBuildSettings& s = settings_;
  // Detour refuses to add a tile where one already stands. Removing it also changes the slot's
  // salt, which makes references to its polygons invalid.
  if (dtTileRef old = mesh_->getTileRefAt(tx, tz, 0)) mesh_->removeTile(old, nullptr, nullptr);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes to the cautious side: clearance and radius up, climb down. With the default
  // settings this gives 20 cells of height, 4 of climb and 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  // The small subtraction keeps a ratio that should be whole, but came out slightly above, from
  // costing an extra cell.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Lengths and areas become cells here: 0.5 square units at cellSize 0.25 is 0.5 / 0.0625 = 8
  // cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  // In cells: regions smaller than this are joined to a neighbour where possible. At cellSize 0.25
  // it equals 25 square units.
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.tileSize = s.tileSize;
  // Cells beyond the tile's own square, so that erosion and regions at its edge see the
  // neighbouring geometry and adjoining tiles match. With a radius of 2 this is 5, and the width
  // is 48 + 10 = 58. TilesTouched repeats this sum and must change with it.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // Recast takes either 0, for no sampling, or at least 0.9 cells.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

  const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
  const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
  // With 12-unit tiles and a border of 1.25, tile 1 reads from 10.75 to 25.25 past the lower
  // bound.
  cfg.bmin[0] = boundsMin_.x + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = boundsMin_.y - 1.0f;
  cfg.bmin[2] = boundsMin_.z + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = boundsMin_.x + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[1] = boundsMax_.y + s.agentHeight;
  cfg.bmax[2] = boundsMin_.z + static_cast<float>(tz + 1) * tileWorld + border;

  BuildContext ctx;
  // Reports the failed step together with what Recast logged, and returns false so that callers
  // can return it directly.
  auto fail = [&](const char* step) {
    if (error) {
      *error = std::string("navigation mesh build failed at ") + step;
      if (!ctx.messages.empty()) *error += ": " + ctx.messages;
    }
    return false;
  };

  // Owns the intermediate Recast objects, so each early return below frees them.
  struct Owned {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~Owned() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(cset);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  } o;
  if (!o.hf || !o.chf || !o.cset || !o.pmesh || !o.dmesh) return fail("allocation");

  if (!rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return fail("heightfield");
  }
  // Each tile is handed all the triangles; Recast clips them to the box set above.
  if (!rcRasterizeTriangles(&ctx, vertices_.data(), static_cast<int>(vertices_.size() / 3), triangles_.data(),
                            triangleAreas_.data(), static_cast<int>(triangles_.size() / 3), *o.hf,
                            cfg.walkableClimb)) {
    return fail("rasterization");
  }
  // No ledge filter: erosion already keeps agentRadius from every drop, and the filter would
  // take one more cell off some edges than others.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
  // Removes floor with too little clearance above it, such as the ground under a low box.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf)) {
    return fail("compact heightfield");
  }

  // Carve before eroding, so that agents keep their radius away from obstacles too; other
  // areas are painted after, onto what is left.
  auto carveAndPaint = [&](bool carving) {
    // Dynamic volumes come after the fixed ones, so where two painted areas overlap the dynamic
    // one wins. Painting skips spans that are already null, so it cannot bring back carved or
    // eroded floor.
    for (const auto* list : {&geometry_.volumes, &dynamicVolumes_}) {
      for (const NavMeshVolume& v : *list) {
        const bool carves = v.area == NavMeshAreas::kNotWalkable;
        if (carves != carving) continue;
        MarkVolume(ctx, v, carves ? RC_NULL_AREA : static_cast<unsigned char>(v.area + 1), *o.chf);
      }
    }
  };
  carveAndPaint(true);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return fail("erosion");
  carveAndPaint(false);

  if (!rcBuildDistanceField(&ctx, *o.chf)) return fail("distance field");
  // The border size lets Recast mark the border cells as such, so they yield no polygons in this
  // tile.
  if (!rcBuildRegions(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset)) return fail("contours");
  if (o.cset->nconts == 0) return true;  // nothing walkable in this tile
  if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return fail("polygons");
  if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh)) {
    return fail("detail mesh");
  }
  if (o.pmesh->npolys == 0) return true;
  // The same sum as polyBits in Init. The two must agree, or a polygon index could exceed its bits
  // in a reference.
  const int maxPolys = 1 << (22 - std::min(Log2(static_cast<unsigned>(NextPow2(static_cast<unsigned>(tilesX_ * tilesZ_)))),
                                           kMaxTileBits));
  if (o.pmesh->npolys > maxPolys || o.pmesh->nverts >= 0xffff) return fail("polygon limits (geometry too detailed)");

  // Recast area codes are area + 1; Detour keeps the area itself and its bit as the flags
  // that query filters test.
  std::vector<unsigned short> flags(static_cast<std::size_t>(o.pmesh->npolys));
  for (int i = 0; i < o.pmesh->npolys; ++i) {
    // For example code 3 becomes area 2 with flag 4. Areas stay below 16, so the bit fits the
    // 16-bit flags.
    const int area = static_cast<int>(o.pmesh->areas[i]) - 1;
    o.pmesh->areas[i] = static_cast<unsigned char>(area);
    flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params{};
  params.verts = o.pmesh->verts;
  params.vertCount = o.pmesh->nverts;
  params.polys = o.pmesh->polys;
  params.polyAreas = o.pmesh->areas;
  params.polyFlags = flags.data();
  params.polyCount = o.pmesh->npolys;
  params.nvp = o.pmesh->nvp;
  params.detailMeshes = o.dmesh->meshes;
  params.detailVerts = o.dmesh->verts;
  params.detailVertsCount = o.dmesh->nverts;
  params.detailTris = o.dmesh->tris;
  params.detailTriCount = o.dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  // Detour's tile y is the row along z.
  params.tileY = tz;
  params.tileLayer = 0;
  // Taken from the polygon mesh, not cfg: Recast has already removed the border from these bounds.
  std::memcpy(params.bmin, o.pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, o.pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* tileData = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) return fail("tile data");
  // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added. When adding fails it
  // does not, hence the dtFree.
  if (dtStatusFailed(mesh_->addTile(tileData, tileSize, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(tileData);
    return fail("adding the tile");
  }
  return true;
}

float NavMeshData::FloorHeight(const glm::vec3& p) const {
  // The band keeps other storeys out. With cellHeight 0.1 and p.y = 1, floors from about 0.8 to
  // 1.1 qualify.
  const float below = p.y - 2.0f * settings_.cellHeight - 1e-4f;
  const float above = p.y + settings_.cellHeight + 1e-4f;
  float best = p.y;
  bool found = false;
  for (int t : floorTriangles_) {
    const int* tri = &triangles_[static_cast<std::size_t>(t) * 3];
    const float* a = &vertices_[static_cast<std::size_t>(tri[0]) * 3];
    const float* b = &vertices_[static_cast<std::size_t>(tri[1]) * 3];
    const float* c = &vertices_[static_cast<std::size_t>(tri[2]) * 3];
    // Barycentric coordinates on the XZ plane.
    const float d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
    // d is twice the triangle's signed area seen from above, so a sliver would make the divisions
    // below meaningless.
    if (std::abs(d) < 1e-12f) continue;
    const float u = ((b[2] - c[2]) * (p.x - c[0]) + (c[0] - b[0]) * (p.z - c[2])) / d;
    const float v = ((c[2] - a[2]) * (p.x - c[0]) + (a[0] - c[0]) * (p.z - c[2])) / d;
    const float w = 1.0f - u - v;
    // The slight tolerance stops a point on the seam between two triangles from being missed by
    // both.
    constexpr float kEdge = -1e-4f;
    if (u < kEdge || v < kEdge || w < kEdge) continue;
    const float y = u * a[1] + v * b[1] + w * c[1];
    if (y < below || y > above) continue;
    if (!found || y > best) {
      best = y;
      found = true;
    }
  }
  return best;
}

// Appends the tiles to `out` without removing repeats; SetDynamicVolumes does that.
void NavMeshData::TilesTouched(const NavMeshVolume& volume, std::vector<std::pair<int, int>>& out) const {
  glm::vec3 lo, hi;
  VolumeBounds(volume, lo, hi);
  // A volume changes the tiles whose bordered build area it reaches.
  const int walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize - 1e-4f));
  // The same border as in BuildTile. With 12-unit tiles and a pad of 1.25, a volume from 9 to 11
  // reaches 12.25, so tile 1 is rebuilt too although the volume lies wholly in tile 0.
  const float pad = static_cast<float>(walkableRadius + 3) * settings_.cellSize;
  const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
  // Clamping to the grid leaves x0 > x1 or z0 > z1 for a volume far outside it, and the loops then
  // add nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - pad - boundsMin_.x) / tileWorld)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - pad - boundsMin_.z) / tileWorld)));
  const int x1 = std::min(tilesX_ - 1, static_cast<int>(std::floor((hi.x + pad - boundsMin_.x) / tileWorld)));
  const int z1 = std::min(tilesZ_ - 1, static_cast<int>(std::floor((hi.z + pad - boundsMin_.z) / tileWorld)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) out.emplace_back(x, z);
  }
}

// Replaces the whole dynamic list and returns how many tiles were rebuilt. A moved volume counts
// as one removed and one added, so both its old and its new place are refreshed; volumes that
// compare equal cost nothing.
int NavMeshData::SetDynamicVolumes(std::vector<NavMeshVolume> volumes) {
  std::vector<std::pair<int, int>> dirty;
  auto contains = [](const std::vector<NavMeshVolume>& list, const NavMeshVolume& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  for (const NavMeshVolume& v : dynamicVolumes_) {
    if (!contains(volumes, v)) TilesTouched(v, dirty);
  }
  for (const NavMeshVolume& v : volumes) {
    if (!contains(dynamicVolumes_, v)) TilesTouched(v, dirty);
  }
  // Must come before the rebuild, because BuildTile reads this list.
  dynamicVolumes_ = std::move(volumes);
  // Sorting brings repeats together for unique, so a tile reached by several volumes is built
  // once.
  std::sort(dirty.begin(), dirty.end());
  dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
  for (const auto& [x, z] : dirty) {
    // The same inputs built before, so a failure here would be a Recast resource problem; the
    // tile is then simply left out.
    BuildTile(x, z, nullptr);
  }
  // Tells holders of polygon references that some may have become invalid. An unchanged list
  // leaves the number alone.
  if (!dirty.empty()) ++revision_;
  return static_cast<int>(dirty.size());
}

int NavMeshData::TileCount() const {
  int n = 0;
  // The const pointer selects the public getTile overload; the non-const one is private to
  // dtNavMesh.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // The mesh has a power of two of slots, and those without a tile have no header.
    if (tile && tile->header) ++n;
  }
  return n;
}

int NavMeshData::PolygonCount() const {
  int n = 0;
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

// Either output may be null, and both are left alone on failure. The box selects polygons by their
// bounds, so the point returned can lie outside it.
bool NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask, PolyRef* ref,
                              glm::vec3* nearest) const {
  if (!Finite(point) || !Finite(halfExtents)) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  dtPolyRef found = 0;
  float pt[3];
  const float center[3] = {point.x, point.y, point.z};
  const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // Finding nothing still counts as success in Detour, with a reference of 0, so both are tested.
  if (dtStatusFailed(query_->findNearestPoly(center, ext, &filter, &found, pt)) || found == 0) return false;
  if (ref) *ref = found;
  if (nearest) {
    *nearest = glm::vec3(pt[0], pt[1], pt[2]);
    nearest->y = FloorHeight(*nearest);
  }
  return true;
}

// Walks from `start` on polygon `ref` toward `end`, sliding along borders and areas the mask
// excludes. It fails if `ref` has gone stale, and the caller must then find a polygon again.
bool NavMeshData::MoveAlongSurface(PolyRef ref, const glm::vec3& start, const glm::vec3& end, int areaMask,
                                   PolyRef* endRef, glm::vec3* reached) const {
  if (!Finite(start) || !Finite(end) || !mesh_->isValidPolyRef(ref)) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  const float s[3] = {start.x, start.y, start.z};
  const float e[3] = {end.x, end.y, end.z};
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int visitedCount = 0;
  if (dtStatusFailed(query_->moveAlongSurface(ref, s, e, &filter, result, visited, &visitedCount, kMaxVisited))) {
    return false;
  }
  // The last polygon visited is where the move ended and becomes the caller's next `ref`.
  const dtPolyRef last = visitedCount > 0 ? visited[visitedCount - 1] : ref;
  // The result is not projected onto the surface; take the height there.
  float h = result[1];
  // This fails when rounding puts the point just outside the polygon. The closest point on it then
  // replaces all three coordinates.
  if (dtStatusSucceed(query_->getPolyHeight(last, result, &h))) {
    result[1] = h;
  } else {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(last, result, closest, nullptr))) {
      std::memcpy(result, closest, sizeof(result));
    }
  }
  if (endRef) *endRef = last;
  if (reached) {
    *reached = glm::vec3(result[0], result[1], result[2]);
    reached->y = FloorHeight(*reached);
  }
  return true;
}

// `corners` is emptied and `partial` cleared first, so neither keeps old values after a failure.
// When the goal cannot be reached, the way to the nearest polygon found is still a success, with
// `partial` set.
bool NavMeshData::FindPath(PolyRef ref, const glm::vec3& start, PolyRef endRef, const glm::vec3& end, int areaMask,
                           std::vector<glm::vec3>& corners, bool* partial, int maxCorners) const {
  corners.clear();
  if (partial) *partial = false;
  if (!Finite(start) || !Finite(end) || !mesh_->isValidPolyRef(ref) || !mesh_->isValidPolyRef(endRef)) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  const float s[3] = {start.x, start.y, start.z};
  float e[3] = {end.x, end.y, end.z};
  std::array<dtPolyRef, kMaxPathPolygons> polygons{};
  int count = 0;
  const dtStatus status = query_->findPath(ref, endRef, s, e, &filter, polygons.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  const bool reachedEnd = polygons[static_cast<std::size_t>(count - 1)] == endRef;
  if (partial) *partial = !reachedEnd || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // A way that stops short ends at the point of its last polygon nearest to the goal.
  if (!reachedEnd) {
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)], e, closest, nullptr)))
      return false;
    // The corner search below must end on the last polygon of the path, so the goal is moved
    // there.
    std::memcpy(e, closest, sizeof(e));
  }
  // At least 2, for the start and the end, and at most what `points` can hold.
  const int wanted = std::clamp(maxCorners, 2, kMaxPathPolygons);
  std::array<float, 3 * kMaxPathPolygons> points{};
  int found = 0;
  if (dtStatusFailed(
          query_->findStraightPath(s, e, polygons.data(), count, points.data(), nullptr, nullptr, &found, wanted)) ||
      found == 0) {
    return false;
  }
  corners.reserve(static_cast<std::size_t>(found));
  for (int i = 0; i < found; ++i) {
    const float* p = &points[static_cast<std::size_t>(3 * i)];
    corners.emplace_back(p[0], p[1], p[2]);
  }
  return true;
}

// Reference 0 is Detour's null. Others turn invalid once their tile is removed or rebuilt.
bool NavMeshData::IsValid(PolyRef ref) const { return ref != 0 && mesh_->isValidPolyRef(ref); }

// Gives -1 for a null or stale reference, else the area number as stored by BuildTile, without
// Recast's offset of one.
int NavMeshData::AreaOf(PolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly)) || !poly) return -1;
  return poly->getArea();
}

}  // namespace engine
