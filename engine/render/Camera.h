#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

// A view of the scene from its transform: looking along +Z with +Y up, in the left-handed world.
//
// Spaces:
//   viewport  x and y in [0, 1] across the view, (0, 0) at the bottom left; z is the distance in
//             front of the camera along its forward axis (negative behind it)
//   screen    the viewport scaled to the pixel size: (0, 0) is the bottom-left pixel corner
//   clip      what ProjectionMatrix() × ViewMatrix() gives: OpenGL's convention, with
//             x/w, y/w and z/w in [−1, 1] inside the view, z/w = −1 on the near plane and +1 on
//             the far plane, w = distance in front (1 when orthographic). Camera space
//             (x right, y up, z forward) maps onto it without mirroring, so a triangle keeps its
//             winding as seen from the camera.
//
// Settings out of range are clamped when used: field of view to [0.01°, 179°], the near plane
// to at least 0.0001, the far plane to beyond the near one, the orthographic size above 0.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The viewport's size in pixels (1280 × 720 until set). Sizes below 1 are refused (false).
  bool SetPixelSize(int width, int height);
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  float Aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

  glm::mat4 ViewMatrix() const;        // world → camera space
  glm::mat4 ProjectionMatrix() const;  // camera space → clip space
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The world point at viewport (x, y) and distance z in front of the camera.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

  // A ray from the near plane through the point, away from the camera (z of the point unused).
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

 protected:
  void Awake() override;

 private:
  float Fov() const;
  float Near() const;
  float Far() const;
  float OrthoSize() const;
  // Half the view's width and height at distance 1 (perspective) or in units (orthographic).
  glm::vec2 HalfExtents() const;

  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
};

}  // namespace engine
