#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

// A small RGBA picture painted with signed-distance shapes, for the icons the front end draws
// itself. Coordinates are pixels from the top-left corner; every shape is antialiased over one
// pixel and laid over what is there.
class SpriteCanvas {
 public:
  // Distance from a point to a shape's edge, negative inside.
  using Shape = std::function<float(glm::vec2)>;

  SpriteCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Center() const { return {0.5f * static_cast<float>(width_), 0.5f * static_cast<float>(height_)}; }

  void Fill(const Shape& shape, const glm::vec4& color);
  // Paints each pixel with colour(p) weighted by the shape's coverage (gradients, shading).
  void Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& color);
  // Clears alpha where the shape is (cut-outs).
  void Erase(const Shape& shape);

  // RGBA8 rows, top first, colour not premultiplied.
  std::vector<std::uint8_t> ToRgba8() const;

  // Shapes.
  static Shape Circle(glm::vec2 center, float radius);
  static Shape Ring(glm::vec2 center, float radius, float thickness);
  static Shape Box(glm::vec2 center, glm::vec2 halfSize, float cornerRadius = 0.0f);
  static Shape Segment(glm::vec2 a, glm::vec2 b, float thickness);
  static Shape Polygon(std::vector<glm::vec2> points);  // any simple polygon
  static Shape Star(glm::vec2 center, float outer, float inner, int points);
  static Shape Union(Shape a, Shape b);
  static Shape Subtract(Shape a, Shape b);

 private:
  int width_, height_;
  std::vector<glm::vec4> pixels_;  // straight alpha
};

}  // namespace frontend
