#include "frontend/render/UiPass.h"

#include <cstddef>
#include <cstdint>

#include "frontend/gl/GlApi.h"
#include "frontend/render/UiBatch.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/SpriteAtlas.h"

namespace frontend {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uTransform * vec4(aPos, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 oColor;
void main() {
  if (vMode > 0.5) {
    oColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  } else {
    oColor = texture(uSprites, vUv) * vColor;
  }
}
)";

}  // namespace

UiPass::~UiPass() {
  if (!gl.loaded) return;
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (ibo_) gl.DeleteBuffers(1, &ibo_);
}

bool UiPass::Init(const SpriteAtlas& sprites, const FontAtlas* font, std::string& error) {
  if (!program_.Build("interface", kVertex, kFragment, error)) return false;
  uTransform_ = program_.Uniform("uTransform");
  program_.Use();
  program_.Set(program_.Uniform("uSprites"), 0);
  program_.Set(program_.Uniform("uFont"), 1);

  sprites_.Upload(GpuTexture::Format::Rgba8, sprites.Width(), sprites.Height(), sprites.Pixels().data());
  if (font && font->Loaded()) {
    font_.Upload(GpuTexture::Format::R8, font->Width(), font->Height(), font->Pixels().data());
  } else {
    const std::uint8_t empty = 0;  // without a font, text draws nothing
    font_.Upload(GpuTexture::Format::R8, 1, 1, &empty);
  }

  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.GenBuffers(1, &ibo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                         reinterpret_cast<void*>(offsetof(UiVertex, color)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, mode)));
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl.BindVertexArray(0);
  return true;
}

void UiPass::Draw(const UiBatch& batch, const glm::mat4& transform) {
  if (batch.Empty()) return;
  program_.Use();
  program_.Set(uTransform_, transform);
  sprites_.Bind(0);
  font_.Bind(1);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(UiVertex)),
                batch.Vertices().data(), GL_STREAM_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(std::uint32_t)),
                batch.Indices().data(), GL_STREAM_DRAW);
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.Indices().size()), GL_UNSIGNED_INT, nullptr);
  gl.BindVertexArray(0);
  gl.ActiveTexture(GL_TEXTURE0);
}

}  // namespace frontend
