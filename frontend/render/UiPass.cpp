/*
 * Uploads the atlases once, then streams a UiBatch to the GPU and draws it segment by segment.
 * Init builds the program, fixes which texture unit each sampler reads, and records the vertex
 * layout in the vertex array; Draw relies on all three. The caller chooses blending and depth
 * state, as neither is set here.
 */
#include "frontend/render/UiPass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "frontend/gl/GlApi.h"
#include "frontend/render/UiBatch.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/SpriteAtlas.h"

namespace frontend {

namespace {

// The attribute locations must match the ones enabled in Init.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in float aGrey;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vMode;
out float vGrey;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  vGrey = aGrey;
  gl_Position = uTransform * vec4(aPos, 1.0);
}
)";

// Mode 0 reads the sprites, 1 the font and 2 the bold font; the thresholds lie halfway between, so
// small interpolation errors cannot switch textures. Font textures hold only coverage in red,
// which scales the alpha. Greyness blends toward the brightness: 0 keeps the colour, 1 removes it.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
in float vGrey;
uniform sampler2D uSprites;
uniform sampler2D uFont;
uniform sampler2D uBold;
out vec4 oColor;
void main() {
  vec4 c;
  if (vMode > 1.5) {
    c = vec4(vColor.rgb, vColor.a * texture(uBold, vUv).r);
  } else if (vMode > 0.5) {
    c = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  } else {
    c = texture(uSprites, vUv) * vColor;
  }
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  oColor = vec4(mix(c.rgb, vec3(luma), vGrey), c.a);
}
)";

}  // namespace

UiPass::~UiPass() {
  // Without loaded GL functions there is nothing to call, so the names are left alone.
  if (!gl.loaded) return;
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (ibo_) gl.DeleteBuffers(1, &ibo_);
}

bool UiPass::Init(const SpriteAtlas& sprites, const FontAtlas* font, const FontAtlas* bold, std::string& error) {
  if (!program_.Build("interface", kVertex, kFragment, error)) return false;
  uTransform_ = program_.Uniform("uTransform");
  // Uniforms are set on the program in use. The units 0, 1 and 2 match the Bind calls in Draw.
  program_.Use();
  program_.Set(program_.Uniform("uSprites"), 0);
  program_.Set(program_.Uniform("uFont"), 1);
  program_.Set(program_.Uniform("uBold"), 2);

  sprites_.Upload(GpuTexture::Format::Rgba8, sprites.Width(), sprites.Height(), sprites.Pixels().data());
  auto upload = [](GpuTexture& texture, const FontAtlas* atlas) {
    if (atlas && atlas->Loaded()) {
      texture.Upload(GpuTexture::Format::R8, atlas->Width(), atlas->Height(), atlas->Pixels().data());
    } else {
      const std::uint8_t empty = 0;  // without a font, text draws nothing
      texture.Upload(GpuTexture::Format::R8, 1, 1, &empty);
    }
  };
  upload(font_, font);
  upload(bold_, bold);

  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.GenBuffers(1, &ibo_);
  gl.BindVertexArray(vao_);
  // Each attribute pointer below remembers the buffer bound at this moment.
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                         reinterpret_cast<void*>(offsetof(UiVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  gl.EnableVertexAttribArray(2);
  // Four bytes are read from the packed colour and normalised, so 255 reaches the shader as 1.0.
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                         reinterpret_cast<void*>(offsetof(UiVertex, color)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, mode)));
  gl.EnableVertexAttribArray(4);
  gl.VertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, grey)));
  // The index buffer binding belongs to the vertex array, so it is made while that is still bound.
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
  bold_.Bind(2);
  gl.BindVertexArray(vao_);
  // Unlike the index buffer, this binding is not kept by the vertex array, and the upload needs
  // it.
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(UiVertex)),
                batch.Vertices().data(), GL_STREAM_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(std::uint32_t)),
                batch.Indices().data(), GL_STREAM_DRAW);
  // Segments are drawn in the order they were added, so later triangles land on top where they
  // blend.
  for (const UiBatch::Segment& segment : batch.Segments()) {
    if (segment.clipped) {
      gl.Enable(GL_SCISSOR_TEST);
      // The casts cut fractions off: 10.7 becomes 10. Negative sizes are raised to 0, because
      // glScissor rejects them with an error and would keep the previous rectangle.
      gl.Scissor(static_cast<GLint>(segment.clip.x), static_cast<GLint>(segment.clip.y),
                 static_cast<GLsizei>(std::max(0.0f, segment.clip.z)),
                 static_cast<GLsizei>(std::max(0.0f, segment.clip.w)));
    }
    // The last argument is an offset in bytes: a first index of 6 becomes 24.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(segment.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::size_t>(segment.firstIndex) * sizeof(std::uint32_t)));
    // Switched off after each clipped segment, so that neither the next unclipped one nor later
    // passes are cut.
    if (segment.clipped) gl.Disable(GL_SCISSOR_TEST);
  }
  gl.BindVertexArray(0);
  // Leaves unit 0 active for code that binds a texture without choosing a unit.
  gl.ActiveTexture(GL_TEXTURE0);
}

}  // namespace frontend
