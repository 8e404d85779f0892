#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The broadphase: a loose uniform grid of square columns over the XZ plane (the levels are flat
// and wide, so a column holds everything above and below its square).
//
// Each entry lies in exactly one cell, the one holding its bounding sphere's centre, so a query
// widens its rectangle by the largest bounding radius of the grid and finds every entry once,
// with no de-duplication. Cells are stored row by row, so the cells of one row of a query are
// one contiguous run of entries. Larger colliders go to coarser levels (cells kLevelScale times
// wider each), so a few big ones (wagons, stations) do not widen every query; anything larger
// than the coarsest level allows stays out of the grid and the caller tests it directly.
//
// The grid is rebuilt in one pass (a counting sort) from the caller's entries. Each entry
// carries the bounding sphere, layer bit, trigger flag and generation of its proxy, so a query
// rejects most candidates without leaving the entry array, and the caller skips entries whose
// generation is stale (the proxy moved or left since the build). Entries are 32 bytes, two to a
// cache line; what a hit needs beyond them the caller keeps per slot.
class SpatialGrid {
 public:
  struct Entry {
    glm::vec3 center;
    float radius;
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint32_t layerBit;
    std::uint16_t trigger;
    std::uint16_t sphere;  // the bounding sphere is the shape itself
  };
  static_assert(sizeof(Entry) == 32);

  static constexpr int kLevels = 3;
  static constexpr float kLevelScale = 4.0f;

  explicit SpatialGrid(float cellSize = 8.0f);

  float CellSize() const { return cellSize_; }
  // Takes effect at the next Build. Values that are not positive and finite are refused.
  bool SetCellSize(float size);
  // Whether an entry of this bounding radius goes in the grid.
  bool Fits(float radius) const { return radius <= LevelCap(kLevels - 1); }

  void Build(const std::vector<Entry>& entries);
  // Empties the grid (keeping its memory).
  void Clear();
  bool Empty() const { return count_ == 0; }
  std::size_t EntryCount() const { return count_; }

  // Calls f(entry) for every entry whose bounding sphere may reach the XZ rectangle (a superset:
  // the caller tests the sphere); f returns true to stop. Returns true when stopped.
  template <class F>
  bool ForEachNear(float minX, float minZ, float maxX, float maxZ, F&& f) const {
    for (const Level& level : levels_) {
      if (level.entries.empty()) continue;
      const float r = level.maxRadius;
      const std::int64_t x0 = std::max(level.CellOf(minX - r), level.minX);
      const std::int64_t x1 = std::min(level.CellOf(maxX + r), level.minX + level.width - 1);
      const std::int64_t z0 = std::max(level.CellOf(minZ - r), level.minZ);
      const std::int64_t z1 = std::min(level.CellOf(maxZ + r), level.minZ + level.height - 1);
      if (x0 > x1 || z0 > z1) continue;
      for (std::int64_t z = z0; z <= z1; ++z) {
        const std::size_t row = static_cast<std::size_t>(z - level.minZ) * static_cast<std::size_t>(level.width);
        const std::uint32_t begin = level.starts[row + static_cast<std::size_t>(x0 - level.minX)];
        const std::uint32_t end = level.starts[row + static_cast<std::size_t>(x1 - level.minX) + 1];
        for (std::uint32_t i = begin; i < end; ++i) {
          if (f(level.entries[i])) return true;
        }
      }
    }
    return false;
  }

  // Calls f(entry) for every entry that may touch the ray origin + t·dir, 0 <= t <= maxT (dir of
  // unit length, maxT finite). Rows are visited along the ray; `reach()` gives the distance
  // beyond which nothing is wanted any more (the nearest hit so far), which ends the walk early.
  template <class F, class R>
  void ForEachAlongRay(const glm::vec3& origin, const glm::vec3& dir, float maxT, F&& f, R&& reach) const {
    for (const Level& level : levels_) {
      if (level.entries.empty()) continue;
      const double r = level.maxRadius;
      const double cs = level.cellSize;
      // The ray's part inside the level's rectangle, widened by the largest radius.
      double t0 = 0.0, t1 = maxT;
      if (!Clip(origin.x, dir.x, level.minX * cs - r, (level.minX + level.width) * cs + r, t0, t1) ||
          !Clip(origin.z, dir.z, level.minZ * cs - r, (level.minZ + level.height) * cs + r, t0, t1)) {
        continue;
      }
      const double za = origin.z + dir.z * t0, zb = origin.z + dir.z * t1;
      std::int64_t zFirst = level.CellOf(static_cast<float>(std::min(za, zb) - r));
      std::int64_t zLast = level.CellOf(static_cast<float>(std::max(za, zb) + r));
      zFirst = std::max(zFirst, level.minZ);
      zLast = std::min(zLast, level.minZ + level.height - 1);
      const bool forward = dir.z >= 0.0f;
      for (std::int64_t k = 0; k <= zLast - zFirst; ++k) {
        const std::int64_t z = forward ? zFirst + k : zLast - k;
        // Where the ray is within reach of this row's entries.
        double s0 = t0, s1 = t1;
        if (!Clip(origin.z, dir.z, z * cs - r, (z + 1) * cs + r, s0, s1)) continue;
        if (s0 > static_cast<double>(reach())) break;  // rows further on start even later
        s1 = std::min(s1, static_cast<double>(reach()));
        const double xa = origin.x + dir.x * s0, xb = origin.x + dir.x * s1;
        const std::int64_t x0 = std::max(level.CellOf(static_cast<float>(std::min(xa, xb) - r)), level.minX);
        const std::int64_t x1 =
            std::min(level.CellOf(static_cast<float>(std::max(xa, xb) + r)), level.minX + level.width - 1);
        if (x0 > x1) continue;
        const std::size_t row = static_cast<std::size_t>(z - level.minZ) * static_cast<std::size_t>(level.width);
        const std::uint32_t begin = level.starts[row + static_cast<std::size_t>(x0 - level.minX)];
        const std::uint32_t end = level.starts[row + static_cast<std::size_t>(x1 - level.minX) + 1];
        for (std::uint32_t i = begin; i < end; ++i) f(level.entries[i]);
      }
    }
  }

 private:
  // Cell indices are clamped so that far-away coordinates stay representable.
  static constexpr float kCellLimit = 1073741824.0f;  // 2^30

  struct Level {
    float cellSize = 8.0f;
    float invCellSize = 0.125f;
    float maxRadius = 0.0f;  // largest bounding radius among its entries
    std::int64_t minX = 0, minZ = 0;
    std::int64_t width = 0, height = 0;
    std::vector<std::uint32_t> starts;  // width · height + 1 offsets into entries, row by row
    std::vector<Entry> entries;

    std::int64_t CellOf(float v) const {
      float c = v * invCellSize;
      if (!(c == c)) return 0;  // NaN
      c = std::clamp(c, -kCellLimit, kCellLimit);
      // floor without a library call (the baseline x86-64 has no rounding instruction)
      const auto i = static_cast<std::int64_t>(c);
      return i - (c < static_cast<float>(i) ? 1 : 0);
    }
  };

  // Narrows [t0, t1] to where origin + t·dir lies in [lo, hi]; false when that is empty.
  static bool Clip(double origin, double dir, double lo, double hi, double& t0, double& t1) {
    if (std::abs(dir) < 1e-12) return origin >= lo && origin <= hi;
    double a = (lo - origin) / dir, b = (hi - origin) / dir;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  }

  // Largest bounding radius a level takes: its cell size.
  float LevelCap(int level) const { return cellSize_ * std::pow(kLevelScale, static_cast<float>(level)); }
  void BuildLevel(Level& level, float cellSize);

  float cellSize_;
  std::size_t count_ = 0;
  Level levels_[kLevels];
  std::vector<Entry> pending_[kLevels];  // scratch of Build
  std::vector<Entry> sorted_;            // scratch of BuildLevel
};

}  // namespace engine
