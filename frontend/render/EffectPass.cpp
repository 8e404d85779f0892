/*
 * Draws a frame's ribbons as plain triangles and its particles as instanced quads, each kind with
 * its own program, vertex array and buffer. Init must succeed with a context current before Draw
 * is called. Draw refills the buffers from the RenderFrame and paints ribbons, then blended
 * billboards, then glows with additive blending. Depth, culling and the enabling of blending are
 * left to the caller, which must also have set the alpha blend function.
 */
#include "frontend/render/EffectPass.h"

#include <cstddef>

#include "frontend/gl/GlApi.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

namespace {

// There is no corner buffer: gl_VertexID 0 to 5 gives (-1,-1), (1,-1), (1,1) and (-1,-1), (1,1),
// (-1,1), two triangles per instance. With an axis of length 2 and a size of 0.5 the quad is 2
// long and 0.5 wide; an axis shorter than the size is stretched to the size. When the axis points
// straight at the camera the cross product vanishes, so uRight stands in for the side.
constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iAxis;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2((gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4) ? 1.0 : -1.0,
                     (gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5) ? 1.0 : -1.0);
  vec3 center = iPositionSize.xyz;
  float size = iPositionSize.w;
  float len = length(iAxis.xyz);
  vec3 world;
  if (len > 1e-5) {
    // A streak: long along its axis, `size` wide across it and across the view.
    vec3 along = iAxis.xyz / len;
    vec3 side = cross(along, uCameraPos - center);
    float sideLen = length(side);
    side = sideLen > 1e-5 ? side / sideLen : uRight;
    world = center + side * (corner.x * 0.5 * size) + along * (corner.y * 0.5 * max(len, size));
  } else {
    world = center + (uRight * corner.x + uUp * corner.y) * (0.5 * size);
  }
  vCorner = corner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Alpha falls off from the centre by a smoothstep: at r = 0.5, a is 0.5 and the factor is 0.25 * 2
// = 0.5. From r = 1 outward it is zero, so the quad's corners do not show.
constexpr const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  float r = length(vCorner);
  float a = clamp(1.0 - r, 0.0, 1.0);
  oColor = vec4(vColor.rgb, vColor.a * a * a * (3.0 - 2.0 * a));
}
)";

// Ribbon corners arrive in world space, already widened into triangles, so only the
// view-projection is applied.
constexpr const char* kRibbonVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kRibbonFragment = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

}  // namespace

// The gl.loaded test avoids calling through a function table that was not filled in; zero names
// are objects Init did not get to create.
EffectPass::~EffectPass() {
  if (!gl.loaded) return;
  for (unsigned* vao : {&billboardVao_, &ribbonVao_}) {
    if (*vao) gl.DeleteVertexArrays(1, vao);
  }
  for (unsigned* buffer : {&billboardBuffer_, &ribbonBuffer_}) {
    if (*buffer) gl.DeleteBuffers(1, buffer);
  }
}

// Stops at the first program that fails to build, before any vertex array or buffer exists, so
// their names stay zero.
bool EffectPass::Init(std::string& error) {
  if (!billboard_.Build("particles", kBillboardVertex, kBillboardFragment, error)) return false;
  if (!ribbon_.Build("lines", kRibbonVertex, kRibbonFragment, error)) return false;
  uBillboardViewProj_ = billboard_.Uniform("uViewProj");
  uBillboardRight_ = billboard_.Uniform("uRight");
  uBillboardUp_ = billboard_.Uniform("uUp");
  uBillboardCamera_ = billboard_.Uniform("uCameraPos");
  uRibbonViewProj_ = ribbon_.Uniform("uViewProj");

  gl.GenVertexArrays(1, &billboardVao_);
  gl.GenBuffers(1, &billboardBuffer_);
  gl.BindVertexArray(billboardVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  gl.EnableVertexAttribArray(0);
  // Four floats starting at position take in size as well, so size must stay directly behind
  // position in Billboard; the shader reads it as w.
  gl.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                         reinterpret_cast<void*>(offsetof(Billboard, position)));
  // Advances once per instance, so all six vertices of a quad share one Billboard.
  gl.VertexAttribDivisor(0, 1);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                         reinterpret_cast<void*>(offsetof(Billboard, color)));
  gl.VertexAttribDivisor(1, 1);
  gl.EnableVertexAttribArray(2);
  // The fourth float here is the padding, which the shader does not read.
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                         reinterpret_cast<void*>(offsetof(Billboard, axis)));
  gl.VertexAttribDivisor(2, 1);

  gl.GenVertexArrays(1, &ribbonVao_);
  gl.GenBuffers(1, &ribbonBuffer_);
  gl.BindVertexArray(ribbonVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                         reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                         reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
  gl.BindVertexArray(0);
  return true;
}

void EffectPass::Draw(const RenderFrame& frame) {
  const glm::mat4 viewProj = frame.camera.ViewProjection();
  const auto& ribbons = frame.Ribbons();
  if (!ribbons.empty()) {
    ribbon_.Use();
    ribbon_.Set(uRibbonViewProj_, viewProj);
    gl.BindVertexArray(ribbonVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbons.size() * sizeof(RibbonVertex)), ribbons.data(),
                  GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbons.size()));
  }
  const auto& billboards = frame.Billboards();
  const auto& glows = frame.Glows();
  if (!billboards.empty() || !glows.empty()) {
    const glm::mat4& v = frame.camera.view;
    billboard_.Use();
    billboard_.Set(uBillboardViewProj_, viewProj);
    // The first two rows of the view matrix are the camera's right and up in world space; glm
    // indexes the column first, so a row is v[0][0], v[1][0], v[2][0].
    billboard_.Set(uBillboardRight_, glm::vec3(v[0][0], v[1][0], v[2][0]));
    billboard_.Set(uBillboardUp_, glm::vec3(v[0][1], v[1][1], v[2][1]));
    billboard_.Set(uBillboardCamera_, frame.camera.position);
    gl.BindVertexArray(billboardVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    // Both lists in one upload: the blended ones, then the glowing ones.
    const std::size_t total = billboards.size() + glows.size();
    // Null data reserves new storage without filling it, so the driver need not wait for a draw
    // still reading the old contents.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Billboard)), nullptr, GL_STREAM_DRAW);
    if (!billboards.empty())
      gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboards.size() * sizeof(Billboard)),
                       billboards.data());
    if (!glows.empty())
      gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(billboards.size() * sizeof(Billboard)),
                       static_cast<GLsizeiptr>(glows.size() * sizeof(Billboard)), glows.data());
    if (!billboards.empty()) gl.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(billboards.size()));
    if (!glows.empty()) {
      // Light adds up: sparks and flashes brighten what is behind them whatever the order.
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      // OpenGL 3.3 draws cannot start at a later instance, so the attributes are pointed past the
      // blended billboards instead. With 100 of them at 48 bytes, position starts at 4800, color
      // at 4816 and axis at 4832.
      for (GLuint loc = 0; loc <= 2; ++loc) {
        const std::size_t base = billboards.size() * sizeof(Billboard);
        const std::size_t field = loc == 0 ? offsetof(Billboard, position)
                                           : (loc == 1 ? offsetof(Billboard, color) : offsetof(Billboard, axis));
        gl.VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(base + field));
      }
      gl.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(glows.size()));
      // The vertex array remembers these offsets, so they go back to the buffer's start; otherwise
      // the next frame's blended billboards would be read from the wrong place.
      for (GLuint loc = 0; loc <= 2; ++loc) {
        const std::size_t field = loc == 0 ? offsetof(Billboard, position)
                                           : (loc == 1 ? offsetof(Billboard, color) : offsetof(Billboard, axis));
        gl.VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(field));
      }
      // Back to ordinary alpha blending, which the canvases drawn after this pass rely on.
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  gl.BindVertexArray(0);
}

}  // namespace frontend
