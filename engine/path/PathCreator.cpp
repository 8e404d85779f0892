/*
 * Keeps a Bézier path and the vertex path sampled from it in step. The setters change path_ or the
 * sampling settings and then call Rebuild, which resamples, binds the result to the owning object
 * and notifies listeners.
 */
#include "engine/path/PathCreator.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
BezierPath DefaultPath() { return BezierPath({glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)}); }
}  // namespace

// Uses the default constants rather than the member settings, which are declared after vertexPath_
// and so are not initialised yet. path_ is declared first and can be read here.
PathCreator::PathCreator()
    : path_(DefaultPath()),
      vertexPath_(path_, VertexPath::kDefaultMaxAngleError, VertexPath::kDefaultMinVertexSpacing) {}

const VertexPath& PathCreator::vertexPath() const {
  // The owner is known only once the component is attached, after construction.
  vertexPath_.BindSpace(&gameObject());
  return vertexPath_;
}

void PathCreator::SetPath(BezierPath path) {
  path_ = std::move(path);
  Rebuild();
}

void PathCreator::SetAnchors(std::vector<glm::vec3> anchors) {
  path_.SetAnchors(std::move(anchors));
  Rebuild();
}

void PathCreator::SetAnchor(std::size_t k, const glm::vec3& localPosition) {
  // Returning early also spares listeners an event when nothing changed.
  if (k >= path_.AnchorCount()) return;
  path_.SetAnchor(k, localPosition);
  Rebuild();
}

void PathCreator::SetAutoControlLength(float value) {
  path_.SetAutoControlLength(value);
  Rebuild();
}

void PathCreator::SetVertexPathSettings(float maxAngleError, float minVertexSpacing) {
  maxAngleError_ = maxAngleError;
  minVertexSpacing_ = minVertexSpacing;
  Rebuild();
}

void PathCreator::ResetPath() {
  path_ = DefaultPath();
  Rebuild();
}

glm::vec3 PathCreator::GetAnchorWorld(std::size_t k) const {
  if (k >= path_.AnchorCount()) return glm::vec3(0.0f);
  return transform().TransformPoint(path_.GetAnchor(k));
}

void PathCreator::Rebuild() {
  vertexPath_ = VertexPath(path_, maxAngleError_, minVertexSpacing_);
  vertexPath_.BindSpace(&gameObject());
  // Raised last, so listeners already read the new, bound path.
  OnPathUpdated.Raise();
}

}  // namespace engine
