#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/path/EndOfPathInstruction.h"

namespace engine {

class BezierPath;
class GameObject;

// A Bézier path sampled into a polyline, for fast queries by distance along it. Vertices are
// kept wherever the curve's direction has turned by more than `maxAngleError` degrees since the
// last kept vertex (and at least `minVertexSpacing` apart), plus every anchor; straight stretches
// cost two vertices, bends as many as their accuracy needs.
//
// Vertices are stored in the path object's local space. When a space object is bound (the
// PathCreator binds its own), every point, direction, normal and rotation that the getters
// return is in world space through that object's transform, and points passed in are world
// points; it follows the transform as it moves. Without one, local space is world space.
//
// Lengths and distances are measured along the local curve: the path object is expected to have
// unit scale (rotation and translation are applied in full).
//
// Time is normalised distance: time t is the point at distance t × Length(). Distances and times
// beyond the ends are mapped by the EndOfPathInstruction (Loop when none is given).
class VertexPath {
 public:
  static constexpr float kDefaultMaxAngleError = 0.3f;  // degrees
  static constexpr float kDefaultMinVertexSpacing = 0.0f;

  VertexPath() = default;
  explicit VertexPath(const BezierPath& path, float maxAngleError = kDefaultMaxAngleError,
                      float minVertexSpacing = kDefaultMinVertexSpacing);

  // The object whose transform maps local to world space; empty for none.
  void BindSpace(GameObject* space);

  float Length() const { return length_; }
  std::size_t VertexCount() const { return localPoints_.size(); }
  // Vertex i in world space, its unit tangent and its normal; the time and distance at it.
  glm::vec3 GetPoint(std::size_t i) const;
  glm::vec3 GetTangent(std::size_t i) const;
  glm::vec3 GetNormal(std::size_t i) const;
  float GetTime(std::size_t i) const { return i < times_.size() ? times_[i] : 0.0f; }
  float GetDistance(std::size_t i) const { return GetTime(i) * length_; }

  // ---- sampling by normalised time
  glm::vec3 GetPointAtTime(float t, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  // Unit direction of travel (the curve's tangent; under Reverse it is not flipped on the way back).
  glm::vec3 GetDirectionAtTime(float t, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  // Horizontal unit vector to the right of the direction of travel (perpendicular to the path
  // object's up axis).
  glm::vec3 GetNormalAtTime(float t, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  // Facing along the direction, with the path object's up axis as up.
  glm::quat GetRotationAtTime(float t, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;

  // ---- sampling by distance along the path
  glm::vec3 GetPointAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  glm::vec3 GetDirectionAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  glm::vec3 GetNormalAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  glm::quat GetRotationAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
  // The heading at a distance: the rotation's angle about the vertical axis, in degrees [0, 360),
  // 0 facing +Z, 90 facing +X.
  float GetYawAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;

  // ---- nearest point to a world point
  float GetClosestTimeOnPath(const glm::vec3& worldPoint) const;
  float GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const;
  glm::vec3 GetClosestPointOnPath(const glm::vec3& worldPoint) const;

  // Maps a time beyond [0, 1] into it under the given mode.
  static float MapTime(float t, EndOfPathInstruction mode);

 private:
  struct Sample {
    std::size_t index;  // vertex before
    float blend;        // toward the vertex after
  };
  Sample Locate(float t, EndOfPathInstruction mode) const;
  glm::vec3 LocalPointAt(const Sample& s) const;
  glm::vec3 LocalTangentAt(const Sample& s) const;
  glm::vec3 ToWorldPoint(const glm::vec3& p) const;
  glm::vec3 ToWorldDirection(const glm::vec3& d) const;
  glm::vec3 WorldUp() const;
  float DistanceToTime(float d) const { return length_ > 0.0f ? d / length_ : 0.0f; }

  std::vector<glm::vec3> localPoints_;
  std::vector<glm::vec3> localTangents_;
  std::vector<float> times_;
  float length_ = 0.0f;
  Ref<GameObject> space_;
};

}  // namespace engine
