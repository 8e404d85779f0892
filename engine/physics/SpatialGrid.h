#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

// The broadphase: a uniform grid of square columns over the XZ plane (the levels are flat and
// wide, so a column holds everything above and below its square). Cells are hashed into a fixed
// number of buckets, so a level may have any size. The grid is rebuilt in one pass from the
// world's proxies; each entry carries the proxy's bounding sphere, layer bit, trigger flag and
// generation, so a query rejects most candidates without leaving the entry array, and entries of
// a proxy that moved or left since (whose generation was bumped) are skipped by the caller.
// A bucket may hold entries of other cells (hash collisions) and a proxy may span several cells:
// callers filter by bounds and visit each proxy once with their own stamps.
class SpatialGrid {
 public:
  struct Entry {
    glm::vec3 center;
    float radius;
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint32_t layerBit;
    std::uint32_t trigger;
  };
  struct Item {
    Bounds bounds;
    Entry entry;
  };

  // A proxy covering more cells than this is kept out of the grid and tested by every query.
  static constexpr std::int64_t kMaxCellsPerItem = 64;

  explicit SpatialGrid(float cellSize = 8.0f);

  float CellSize() const { return cellSize_; }
  // Takes effect at the next Build. Values that are not positive and finite are refused.
  bool SetCellSize(float size);

  bool Fits(const Bounds& bounds) const;
  void Build(const std::vector<Item>& items);
  bool Empty() const { return entries_.empty(); }

  std::int64_t CellOf(float v) const;
  // The rectangle of cells that holds every entry (valid when not Empty).
  std::int64_t MinCellX() const { return minX_; }
  std::int64_t MinCellZ() const { return minZ_; }
  std::int64_t MaxCellX() const { return maxX_; }
  std::int64_t MaxCellZ() const { return maxZ_; }

  // Calls f(entry) for the entries of every cell that the XZ rectangle touches; f returns true
  // to stop. Returns true when stopped.
  template <class F>
  bool ForEachInArea(float minX, float minZ, float maxX, float maxZ, F&& f) const {
    if (entries_.empty()) return false;
    const std::int64_t x0 = std::max(CellOf(minX), minX_), x1 = std::min(CellOf(maxX), maxX_);
    const std::int64_t z0 = std::max(CellOf(minZ), minZ_), z1 = std::min(CellOf(maxZ), maxZ_);
    if (x0 > x1 || z0 > z1) return false;
    if ((x1 - x0 + 1) * (z1 - z0 + 1) >= static_cast<std::int64_t>(bucketCount_)) {
      // Touches more cells than there are buckets: every entry once is cheaper.
      for (const Entry& e : entries_) {
        if (f(e)) return true;
      }
      return false;
    }
    for (std::int64_t z = z0; z <= z1; ++z) {
      for (std::int64_t x = x0; x <= x1; ++x) {
        if (ForEachInBucket(Bucket(x, z), f)) return true;
      }
    }
    return false;
  }

  // Every entry once per cell it covers.
  template <class F>
  bool ForEachEntry(F&& f) const {
    for (const Entry& e : entries_) {
      if (f(e)) return true;
    }
    return false;
  }
  std::size_t EntryCount() const { return entries_.size(); }

  template <class F>
  bool ForEachInCell(std::int64_t x, std::int64_t z, F&& f) const {
    if (entries_.empty()) return false;
    return ForEachInBucket(Bucket(x, z), f);
  }

 private:
  std::uint32_t Bucket(std::int64_t x, std::int64_t z) const {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & (bucketCount_ - 1);
  }
  template <class F>
  bool ForEachInBucket(std::uint32_t b, F& f) const {
    for (std::uint32_t i = starts_[b], end = starts_[b + 1]; i < end; ++i) {
      if (f(entries_[i])) return true;
    }
    return false;
  }

  struct CellRange {
    std::int64_t x0, z0, x1, z1;
  };

  float cellSize_;
  float invCellSize_;
  std::uint32_t bucketCount_ = 256;
  std::vector<std::uint32_t> starts_;  // bucketCount_ + 1 offsets into entries_
  std::vector<Entry> entries_;
  std::vector<CellRange> ranges_;  // scratch for Build
  std::int64_t minX_ = 0, minZ_ = 0, maxX_ = -1, maxZ_ = -1;
};

}  // namespace engine
