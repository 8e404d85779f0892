#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cell indices are clamped so that far-away (or huge) coordinates stay representable.
constexpr double kCellLimit = 1073741824.0;  // 2^30
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize), invCellSize_(1.0f / cellSize) {
  starts_.assign(bucketCount_ + 1, 0);
}

bool SpatialGrid::SetCellSize(float size) {
  if (!(size > 0.0f) || !std::isfinite(size)) return false;
  cellSize_ = size;
  invCellSize_ = 1.0f / size;
  return true;
}

std::int64_t SpatialGrid::CellOf(float v) const {
  const double c = std::floor(static_cast<double>(v) * static_cast<double>(invCellSize_));
  return static_cast<std::int64_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

bool SpatialGrid::Fits(const Bounds& b) const {
  const std::int64_t nx = CellOf(b.max.x) - CellOf(b.min.x) + 1;
  const std::int64_t nz = CellOf(b.max.z) - CellOf(b.min.z) + 1;
  return nx * nz <= kMaxCellsPerItem;
}

void SpatialGrid::Build(const std::vector<Item>& items) {
  ranges_.resize(items.size());
  std::size_t total = 0;
  minX_ = minZ_ = static_cast<std::int64_t>(kCellLimit);
  maxX_ = maxZ_ = -static_cast<std::int64_t>(kCellLimit);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Bounds& b = items[i].bounds;
    CellRange r{CellOf(b.min.x), CellOf(b.min.z), CellOf(b.max.x), CellOf(b.max.z)};
    ranges_[i] = r;
    total += static_cast<std::size_t>((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1));
    minX_ = std::min(minX_, r.x0);
    minZ_ = std::min(minZ_, r.z0);
    maxX_ = std::max(maxX_, r.x1);
    maxZ_ = std::max(maxZ_, r.z1);
  }
  if (items.empty()) {
    minX_ = minZ_ = 0;
    maxX_ = maxZ_ = -1;
  }
  // About one bucket per entry; the table only grows, so a steady world reuses its memory.
  while (bucketCount_ < total && bucketCount_ < (1u << 20)) bucketCount_ <<= 1;
  starts_.assign(bucketCount_ + 1, 0);

  // Counting sort by bucket: count, prefix sums, then place.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CellRange& r = ranges_[i];
    for (std::int64_t z = r.z0; z <= r.z1; ++z) {
      for (std::int64_t x = r.x0; x <= r.x1; ++x) ++starts_[Bucket(x, z) + 1];
    }
  }
  for (std::uint32_t b = 0; b < bucketCount_; ++b) starts_[b + 1] += starts_[b];
  entries_.resize(total);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CellRange& r = ranges_[i];
    for (std::int64_t z = r.z0; z <= r.z1; ++z) {
      for (std::int64_t x = r.x0; x <= r.x1; ++x) entries_[starts_[Bucket(x, z)]++] = items[i].entry;
    }
  }
  // Placing advanced each start to the next bucket's; shift back.
  for (std::uint32_t b = bucketCount_; b > 0; --b) starts_[b] = starts_[b - 1];
  starts_[0] = 0;
}

}  // namespace engine
