/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen space. The settings are public fields, so each use
 * reads them through the private getters that bring them into range. HalfExtents is the shared
 * base of the projection and both conversion directions, which keeps them consistent. Screen
 * conversions and rays are built on the viewport ones.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::Awake() { RenderSystem::For(scene()).Register(*this); }

// Refusing sizes below 1 keeps Aspect() and ScreenToViewportPoint from dividing by zero. A refused
// call leaves both old values in place.
bool Camera::SetPixelSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  pixelWidth_ = width;
  pixelHeight_ = height;
  return true;
}

// NaN is tested apart because std::clamp and std::max would let it through.
float Camera::Fov() const { return std::isnan(fieldOfView) ? 60.0f : std::clamp(fieldOfView, 0.01f, 179.0f); }
float Camera::Near() const { return std::isnan(nearClipPlane) ? 0.3f : std::max(nearClipPlane, 1e-4f); }
float Camera::Far() const {
  const float n = Near();
  // A far plane too close to the near one is moved 0.001 beyond it, because ProjectionMatrix
  // divides by f - n.
  return std::isnan(farClipPlane) || farClipPlane <= n + 1e-3f ? n + 1e-3f : farClipPlane;
}
float Camera::OrthoSize() const {
  return std::isnan(orthographicSize) || orthographicSize <= 1e-6f ? 1e-6f : orthographicSize;
}

glm::vec2 Camera::HalfExtents() const {
  // At 60 degrees and 1280 × 720, h is tan(30°) = 0.577 and the half-width 1.026.
  const float h = orthographic ? OrthoSize() : std::tan(Fov() * math::kDeg2Rad * 0.5f);
  return glm::vec2(h * Aspect(), h);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // The camera's frame without scale: +Z forward stays +Z forward in camera space.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The pose takes camera space to world space, so its inverse goes the other way. Leaving scale
  // out keeps a scaled object from stretching the view.
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float n = Near();
  const float f = Far();
  const glm::vec2 half = HalfExtents();
  // glm indexes by column, then row, so m[3][2] is the constant added to z.
  glm::mat4 m(0.0f);
  if (orthographic) {
    m[0][0] = 1.0f / half.x;
    m[1][1] = 1.0f / half.y;
    m[2][2] = 2.0f / (f - n);
    m[3][2] = -(f + n) / (f - n);
    m[3][3] = 1.0f;
  } else {
    m[0][0] = 1.0f / half.x;
    m[1][1] = 1.0f / half.y;
    m[2][2] = (f + n) / (f - n);
    // At z = n, the clip z is -n and w is n, giving -1; at z = f both are f, giving +1.
    m[3][2] = -2.0f * f * n / (f - n);
    m[2][3] = 1.0f;  // w = distance in front
  }
  return m;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 c = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  const glm::vec2 half = HalfExtents();
  glm::vec2 ndc;
  if (orthographic) {
    ndc = glm::vec2(c.x, c.y) / half;
  } else {
    // On the camera's plane the projection has no finite value; keep the sign and stay finite.
    const float z = std::abs(c.z) < 1e-7f ? (c.z < 0.0f ? -1e-7f : 1e-7f) : c.z;
    ndc = glm::vec2(c.x, c.y) / (half * z);
  }
  // z stays the unclamped camera distance. In perspective, a point behind the camera has its x and
  // y flipped by the negative divisor, so check the sign of z before using them.
  return glm::vec3(ndc * 0.5f + 0.5f, c.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
  const glm::vec2 half = HalfExtents();
  // Perspective undoes the earlier division by z, so at z = 0 each viewport point lands on the
  // camera position.
  const glm::vec2 xy = orthographic ? ndc * half : ndc * half * viewport.z;
  return transform().Position() + transform().Rotation() * glm::vec3(xy, viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return glm::vec3(screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return glm::vec3(viewport.x * static_cast<float>(pixelWidth_), viewport.y * static_cast<float>(pixelHeight_),
                   viewport.z);
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  const float n = Near();
  const glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, n));
  if (orthographic) return Ray(onNear, transform().Rotation() * math::kForward);
  // The direction runs from the camera through the near-plane point; a near distance above zero
  // keeps it from being a zero vector. Orthographic rays are parallel instead.
  return Ray(onNear, onNear - transform().Position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
