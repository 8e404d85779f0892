#pragma once

#include <string>

#include <glm/glm.hpp>

namespace frontend {

// A framebuffer of its own (RGBA8 colour, 24-bit depth) to draw into instead of the window:
// screenshots and benchmarks get exactly the size they ask for, whatever the screen allows, and
// nothing depends on the window being visible.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Create(glm::ivec2 size, std::string& error);
  // Drawing and reading go to this target until Unbind.
  void Bind() const;
  static void Unbind();
  glm::ivec2 Size() const { return size_; }

 private:
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace frontend
