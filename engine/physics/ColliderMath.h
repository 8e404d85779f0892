#pragma once

#include <cmath>

#include <glm/glm.hpp>

// Small helpers shared by the collider shapes.
namespace engine::collider_math {

inline float NonNegative(float v) { return v >= 0.0f && std::isfinite(v) ? v : 0.0f; }

inline glm::vec3 NonNegative(const glm::vec3& v) { return {NonNegative(v.x), NonNegative(v.y), NonNegative(v.z)}; }

// Length of a matrix column: the world scale along that local axis.
inline float AxisScale(const glm::mat4& m, int axis) { return glm::length(glm::vec3(m[axis])); }

}  // namespace engine::collider_math
