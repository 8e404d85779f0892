#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace engine {

// The component that gives a scene object its path: it owns the Bézier path (in the object's
// local space) and the vertex path sampled from it, and rebuilds the vertex path on every
// change. The vertex path answers in world space through this object's transform, so moving
// or turning the object moves the path with it.
//
//   auto& lane = go.AddComponent<PathCreator>();
//   lane.SetAnchors({{0, 0, -14}, {0, 0, 4.5f}, {0, 0, 23}});
//   glm::vec3 p = lane.vertexPath().GetPointAtTime(0.5f, EndOfPathInstruction::Stop);
class PathCreator : public Component {
 public:
  PathCreator();

  const BezierPath& path() const { return path_; }
  // The sampled path; stays valid (and current) for the component's lifetime.
  const VertexPath& vertexPath() const;

  // Every change below rebuilds the vertex path and raises OnPathUpdated.
  void SetPath(BezierPath path);
  void SetAnchors(std::vector<glm::vec3> anchors);
  void SetAnchor(std::size_t k, const glm::vec3& localPosition);  // out of range: ignored
  void SetAutoControlLength(float value);
  // Sampling accuracy: the largest turn in degrees between two vertices, and the least spacing.
  void SetVertexPathSettings(float maxAngleError, float minVertexSpacing = VertexPath::kDefaultMinVertexSpacing);
  float MaxAngleError() const { return maxAngleError_; }
  float MinVertexSpacing() const { return minVertexSpacing_; }
  // Back to the default path: two anchors, from the object's origin one unit along +Z.
  void ResetPath();

  // Anchor k of the Bézier path in world space (the origin when out of range).
  glm::vec3 GetAnchorWorld(std::size_t k) const;

  // Raised after each rebuild.
  Event<> OnPathUpdated;

 private:
  void Rebuild();

  BezierPath path_;
  mutable VertexPath vertexPath_;
  float maxAngleError_ = VertexPath::kDefaultMaxAngleError;
  float minVertexSpacing_ = VertexPath::kDefaultMinVertexSpacing;
};

}  // namespace engine
