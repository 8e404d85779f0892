#include "engine/physics/SpatialGrid.h"

namespace engine {

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize) {}

bool SpatialGrid::SetCellSize(float size) {
  if (!(size > 0.0f) || !std::isfinite(size)) return false;
  cellSize_ = size;
  return true;
}

void SpatialGrid::Build(const std::vector<Entry>& entries) {
  for (auto& p : pending_) p.clear();
  for (const Entry& e : entries) {
    int level = 0;
    while (level < kLevels - 1 && e.radius > LevelCap(level)) ++level;
    pending_[level].push_back(e);
  }
  count_ = entries.size();
  for (int i = 0; i < kLevels; ++i) {
    levels_[i].entries.swap(pending_[i]);  // the level sorts them in place below
    BuildLevel(levels_[i], cellSize_ * std::pow(kLevelScale, static_cast<float>(i)));
  }
}

void SpatialGrid::Clear() {
  if (count_ == 0) return;
  count_ = 0;
  for (int i = 0; i < kLevels; ++i) {
    levels_[i].entries.clear();
    BuildLevel(levels_[i], cellSize_);
  }
}

void SpatialGrid::BuildLevel(Level& level, float cellSize) {
  std::vector<Entry>& input = level.entries;
  level.maxRadius = 0.0f;
  if (input.empty()) {
    level.width = level.height = 0;
    level.starts.assign(1, 0);
    return;
  }
  // A dense rectangle of cells around the entries' centres. A world spread far wider than it is
  // full gets coarser cells, so the table stays about as large as the entry list.
  const std::size_t maxCells = std::max<std::size_t>(4096, input.size() * 4);
  float minX = input[0].center.x, maxX = minX, minZ = input[0].center.z, maxZ = minZ;
  for (const Entry& e : input) {
    minX = std::min(minX, e.center.x);
    maxX = std::max(maxX, e.center.x);
    minZ = std::min(minZ, e.center.z);
    maxZ = std::max(maxZ, e.center.z);
    level.maxRadius = std::max(level.maxRadius, e.radius);
  }
  for (;;) {
    level.cellSize = cellSize;
    level.invCellSize = 1.0f / cellSize;
    level.minX = level.CellOf(minX);
    level.minZ = level.CellOf(minZ);
    level.width = level.CellOf(maxX) - level.minX + 1;
    level.height = level.CellOf(maxZ) - level.minZ + 1;
    if (static_cast<double>(level.width) * static_cast<double>(level.height) <= static_cast<double>(maxCells)) break;
    cellSize *= 2.0f;
  }
  const std::size_t cells = static_cast<std::size_t>(level.width * level.height);
  auto cellOf = [&](const Entry& e) {
    return static_cast<std::size_t>(level.CellOf(e.center.z) - level.minZ) * static_cast<std::size_t>(level.width) +
           static_cast<std::size_t>(level.CellOf(e.center.x) - level.minX);
  };
  // Counting sort by cell: count, prefix sums, then place.
  level.starts.assign(cells + 1, 0);
  for (const Entry& e : input) ++level.starts[cellOf(e) + 1];
  for (std::size_t c = 0; c < cells; ++c) level.starts[c + 1] += level.starts[c];
  std::vector<Entry>& sorted = sorted_;
  sorted.resize(input.size());
  std::vector<std::uint32_t>& next = level.starts;
  for (const Entry& e : input) sorted[next[cellOf(e)]++] = e;
  // Placing advanced each start to the next cell's; shift back.
  for (std::size_t c = cells; c > 0; --c) next[c] = next[c - 1];
  next[0] = 0;
  input.swap(sorted);
}

}  // namespace engine
