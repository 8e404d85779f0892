#include "frontend/render/UiBatch.h"

namespace frontend {

void UiBatch::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], std::uint32_t color, float mode) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uv[i], color, mode});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiBatch::AddTriangle(const glm::vec3 (&corners)[3], const glm::vec2 (&uv)[3], std::uint32_t color, float mode) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 3; ++i) vertices_.push_back({corners[i], uv[i], color, mode});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace frontend
