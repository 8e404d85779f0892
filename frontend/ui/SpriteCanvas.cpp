/*
 * Rasterises signed-distance shapes into a float RGBA buffer. The shape factories return closures
 * that give the distance at a point, Union and Subtract wrap such closures, and nothing is
 * evaluated until Fill or Erase runs over the pixels. Each call works on what earlier calls left,
 * so swapping a Fill and an Erase changes the picture. ToRgba8 converts a copy and leaves the
 * canvas paintable.
 */
#include "frontend/ui/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr float kPi = 3.14159265358979f;

// Weight is 1 from half a pixel inside, 0 from half a pixel outside and linear between: a distance
// of 0.25 gives 0.25, -0.25 gives 0.75.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

void Over(glm::vec4& dst, const glm::vec4& src, float coverage) {
  const float a = src.a * coverage;
  // Leaving here also keeps outA above zero for the division below.
  if (a <= 0.0f) return;
  const float outA = a + dst.a * (1.0f - a);
  // Colours are weighted by their alpha and divided by the result to stay straight. Over a clear
  // pixel the source colour survives unchanged; half coverage of an opaque colour over an opaque
  // pixel gives the plain average.
  const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
  dst = glm::vec4(rgb, outA);
}
}  // namespace

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), glm::vec4(1, 1, 1, 0)) {}

void SpriteCanvas::Fill(const Shape& shape, const glm::vec4& color) {
  Fill(shape, [&](glm::vec2) { return color; });
}

void SpriteCanvas::Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float c = Coverage(shape(p));
      if (c > 0.0f) Over(pixels_[static_cast<std::size_t>(y * width_ + x)], color(p), c);
    }
  }
}

void SpriteCanvas::Erase(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Only alpha shrinks and the colour stays. Erasing twice at half coverage leaves a quarter
      // of the alpha.
      pixels_[static_cast<std::size_t>(y * width_ + x)].a *= 1.0f - Coverage(shape(p));
    }
  }
}

std::vector<std::uint8_t> SpriteCanvas::ToRgba8() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128.
      out[i * 4 + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  return out;
}

SpriteCanvas::Shape SpriteCanvas::Circle(glm::vec2 center, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

// The radius runs along the middle of the band: radius 10 with thickness 4 covers 8 to 12.
SpriteCanvas::Shape SpriteCanvas::Ring(glm::vec2 center, float radius, float thickness) {
  return [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - 0.5f * thickness; };
}

SpriteCanvas::Shape SpriteCanvas::Box(glm::vec2 center, glm::vec2 halfSize, float cornerRadius) {
  return [=](glm::vec2 p) {
    // q is measured from the box shrunk by the corner radius. With half width 10, radius 2 and a
    // point 13 right of the centre, q.x is 5 and the distance 5 - 2 = 3.
    const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(cornerRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
  };
}

SpriteCanvas::Shape SpriteCanvas::Segment(glm::vec2 a, glm::vec2 b, float thickness) {
  return [=](glm::vec2 p) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps. The two ends must differ, since their squared
    // distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - 0.5f * thickness;
  };
}

SpriteCanvas::Shape SpriteCanvas::Polygon(std::vector<glm::vec2> v) {
  return [v = std::move(v)](glm::vec2 p) {
    // Distance to the nearest edge, signed by the even-odd rule.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const glm::vec2 e = v[j] - v[i], w = p - v[i];
      const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // Half-open tests on y count a vertex shared by two edges once; each edge crossed flips the
      // sign.
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

SpriteCanvas::Shape SpriteCanvas::Star(glm::vec2 center, float outer, float inner, int points) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at -90 degrees, which points up because y runs down.
    const float a = kPi * static_cast<float>(i) / static_cast<float>(points) - 0.5f * kPi;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(std::move(v));
}

SpriteCanvas::Shape SpriteCanvas::Union(Shape a, Shape b) {
  return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

SpriteCanvas::Shape SpriteCanvas::Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside, so max keeps the part of a outside b.
  return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

}  // namespace frontend
