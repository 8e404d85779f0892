/*
 * Collects interface triangles into shared vertex and index lists, and splits the indices into
 * segments wherever the clip changes.
 */
#include "frontend/render/UiBatch.h"

namespace frontend {

void UiBatch::SetClip(bool clipped, const glm::vec4& clip) {
  clipped_ = clipped;
  // A zeroed rectangle makes all unclipped states compare equal, so they share a segment.
  clip_ = clipped ? clip : glm::vec4(0.0f);
}

// Must run before the new indices are appended, since a new segment starts at the current index
// count.
void UiBatch::Extend(std::uint32_t indexCount) {
  if (segments_.empty() || segments_.back().clipped != clipped_ || segments_.back().clip != clip_) {
    segments_.push_back({static_cast<std::uint32_t>(indices_.size()), 0, clipped_, clip_});
  }
  segments_.back().indexCount += indexCount;
}

void UiBatch::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], std::uint32_t color, float mode) {
  Extend(6);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uv[i], color, mode, grey_});
  // With four vertices already stored, this adds 4, 5, 6 and 4, 6, 7.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiBatch::AddTriangle(const glm::vec3 (&corners)[3], const glm::vec2 (&uv)[3], std::uint32_t color, float mode) {
  Extend(3);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 3; ++i) vertices_.push_back({corners[i], uv[i], color, mode, grey_});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace frontend
