#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

struct SpriteInfo {
  glm::vec2 uv0{0.0f}, uv1{0.0f};  // top-left and bottom-right in the atlas, 0..1
  glm::ivec2 size{0};              // pixels
  glm::vec4 border{0.0f};          // nine-slice borders in pixels: left, bottom, right, top
};

// The interface's pictures, drawn in code at start-up and packed into one RGBA texture: plain
// shapes for panels, bars and the joystick, the vignette, and icons for resources, rooms and
// buttons. Content names sprites by these names; an unknown name draws as a plain rectangle and
// is reported once.
class SpriteAtlas {
 public:
  static constexpr const char* kWhite = "White";

  void Build();
  bool Built() const { return !pixels_.empty(); }

  const SpriteInfo* Find(std::string_view name) const;
  const SpriteInfo& White() const { return white_; }
  // The named sprite, or White after one warning naming it.
  const SpriteInfo& FindOrWhite(std::string_view name) const;
  std::vector<std::string> Names() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // RGBA8, top row first
  // Alpha of one atlas pixel inside a sprite, for checks: (x, y) from the sprite's top-left.
  std::uint8_t AlphaAt(const SpriteInfo& sprite, int x, int y) const;

 private:
  std::unordered_map<std::string, SpriteInfo> sprites_;
  SpriteInfo white_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace frontend
