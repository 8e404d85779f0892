#pragma once

#include <string>

#include <glm/glm.hpp>

#include "frontend/gl/GpuTexture.h"
#include "frontend/gl/ShaderProgram.h"

namespace frontend {

class FontAtlas;
class SpriteAtlas;
class UiBatch;

// Draws user-interface triangles with the sprite and font atlases bound side by side, so a
// whole canvas (shapes, images and text interleaved in order) is one draw.
class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool Init(const SpriteAtlas& sprites, const FontAtlas* font, const FontAtlas* bold, std::string& error);
  // `transform` takes the batch's positions to clip space.
  void Draw(const UiBatch& batch, const glm::mat4& transform);

 private:
  ShaderProgram program_;
  GpuTexture sprites_, font_, bold_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int uTransform_ = -1;
};

}  // namespace frontend
