/*
 * Draws the built-in meshes as instanced copies, lit by a sun, point lights and ambient light,
 * then fogged. Init uploads each primitive once, and all of them share one instance buffer.
 * DrawOpaque fills that buffer with the opaque and the transparent copies of the frame, and
 * DrawTransparent merely draws from the tail of it. So DrawOpaque must run first, with the same
 * unchanged frame, or the second call would read the wrong instances.
 */
#include "frontend/render/MeshPass.h"

#include <cstddef>

#include "frontend/gl/GlApi.h"
#include "frontend/render/MeshData.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

namespace {

// The matrix attribute takes four locations, 3 to 6, one per column. Dividing each column by its
// squared length gives the inverse transpose for rotation times scale: an x scale of 2 yields 2 /
// 4 = 0.5, so normals stay perpendicular on stretched meshes. Their length is not kept, which is
// why the fragment shader normalizes.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  // Normal transform for rotation × scale without inverting a matrix per vertex.
  mat3 m = mat3(iModel);
  vNormal = m[0] * (aNormal.x / dot(m[0], m[0])) + m[1] * (aNormal.y / dot(m[1], m[1])) +
            m[2] * (aNormal.z / dot(m[2], m[2]));
  vWorld = world.xyz;
  vColor = iColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProj * world;
}
)";

// Ambient follows n.y: 1 takes the sky colour, -1 the ground colour, 0 the mean. Highlights need
// diffuse light, so faces turned from the sun get none. Point lights fall off as the square of the
// remaining range: at 5 of 10 units, 0.5 squared is 0.25. Fog comes last and so dims emission too:
// with a range of 40 to 160, distance 100 gives 0.5. Alpha is left unfogged.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toCamera = uCameraPos - vWorld;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  vec3 light = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
  vec3 l = -uSunDir;
  float diffuse = max(dot(n, l), 0.0);
  light += uSunColor * diffuse;
  float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.2 : 0.0;
  vec3 highlight = uSunColor * specular;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float len = length(d);
    float fall = clamp(1.0 - len / uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(len, 1e-4)), 0.0) * fall * fall;
  }
  vec3 color = vColor.rgb * light + highlight + vEmission;
  float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

}  // namespace

MeshPass::~MeshPass() {
  // With the context gone there is nothing left to delete, and the GL calls must not be made.
  if (!gl.loaded) return;
  for (GpuMesh& m : meshes_) {
    if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl.DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl.DeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer_) gl.DeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::Init(std::string& error) {
  // A failed build returns before any buffer is created, leaving nothing half set up.
  if (!program_.Build("mesh", kVertex, kFragment, error)) return false;
  uViewProj_ = program_.Uniform("uViewProj");
  uCameraPos_ = program_.Uniform("uCameraPos");
  uSunDir_ = program_.Uniform("uSunDir");
  uSunColor_ = program_.Uniform("uSunColor");
  uSkyAmbient_ = program_.Uniform("uSkyAmbient");
  uGroundAmbient_ = program_.Uniform("uGroundAmbient");
  uPointCount_ = program_.Uniform("uPointCount");
  uPointPosRange_ = program_.Uniform("uPointPosRange");
  uPointColor_ = program_.Uniform("uPointColor");
  uFogColor_ = program_.Uniform("uFogColor");
  uFogRange_ = program_.Uniform("uFogRange");

  gl.GenBuffers(1, &instanceBuffer_);
  // The loop index doubles as the PrimitiveMesh value and the slot in meshes_, so the enum must
  // run from 0 without gaps up to kPrimitiveMeshCount.
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const MeshData data = MeshData::Primitive(static_cast<PrimitiveMesh>(k));
    GpuMesh& m = meshes_[static_cast<std::size_t>(k)];
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.GenBuffers(1, &m.ibo);
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding is stored in the vertex array, so this must happen while m.vao is
    // bound; DrawInstances then needs no index binding of its own.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(data.indices.size());
    // Instance attributes; their offsets are set per draw.
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Locations 3 to 6 hold the model matrix, 7 the colour and 8 the emission. Each advances once
    // per instance.
    for (GLuint loc = 3; loc <= 8; ++loc) {
      gl.EnableVertexAttribArray(loc);
      gl.VertexAttribDivisor(loc, 1);
    }
  }
  gl.BindVertexArray(0);
  return true;
}

// Called by both draw methods, because other passes may bind their own programs in between.
void MeshPass::SetUniforms(const RenderFrame& frame) {
  program_.Use();
  program_.Set(uViewProj_, frame.camera.ViewProjection());
  program_.Set(uCameraPos_, frame.camera.position);
  // Normalizing a zero vector would give NaN and spoil the lighting, so a sun without direction
  // shines straight down.
  const glm::vec3 sunDir =
      glm::length(frame.sun.direction) > 0 ? glm::normalize(frame.sun.direction) : glm::vec3(0, -1, 0);
  program_.Set(uSunDir_, sunDir);
  program_.Set(uSunColor_, frame.sun.color * frame.sun.intensity);
  const FrameEnvironment& env = frame.environment;
  program_.Set(uSkyAmbient_, env.ambientSky);
  program_.Set(uGroundAmbient_, env.ambientGround);
  const int count = static_cast<int>(frame.pointLights.size());
  program_.Set(uPointCount_, count);
  // These arrays hold kMaxPointLights entries and the shader's hold 8, so the frame's list must
  // not be longer than either.
  glm::vec4 posRange[RenderFrame::kMaxPointLights];
  glm::vec3 colors[RenderFrame::kMaxPointLights];
  for (int i = 0; i < count; ++i) {
    const FrameLight& l = frame.pointLights[static_cast<std::size_t>(i)];
    // The shader divides by the range, so zero or less becomes a tiny positive value that lights
    // practically nothing.
    posRange[i] = glm::vec4(l.position, l.range > 0 ? l.range : 1e-3f);
    colors[i] = l.color * l.intensity;
  }
  if (count > 0) {
    gl.Uniform4fv(uPointPosRange_, count, &posRange[0].x);
    gl.Uniform3fv(uPointColor_, count, &colors[0].x);
  }
  program_.Set(uFogColor_, env.fogColor);
  program_.Set(uFogRange_, glm::vec2(env.fogStart, env.fogEnd));
}

// OpenGL 3.3 has no base-instance draw, so the start is moved by re-pointing the attributes. With
// 96-byte instances, firstInstance 5 gives a base of 480 bytes. The instances must already be in
// the buffer.
void MeshPass::DrawInstances(PrimitiveMesh kind, std::size_t firstInstance, std::size_t count) {
  const GpuMesh& m = meshes_[static_cast<std::size_t>(kind)];
  gl.BindVertexArray(m.vao);
  // VertexAttribPointer records whichever array buffer is bound now, and binding a vertex array
  // does not restore that.
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t base = firstInstance * sizeof(MeshInstance);
  for (GLuint c = 0; c < 4; ++c) {
    gl.VertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                           reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
  }
  gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                         reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
  gl.VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                         reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
  gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void MeshPass::DrawOpaque(const RenderFrame& frame) {
  // Upload opaque and transparent copies in one buffer: opaque by primitive, then the sorted
  // transparent list.
  staging_.clear();
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const auto& list = frame.Opaque(static_cast<PrimitiveMesh>(k));
    staging_.insert(staging_.end(), list.begin(), list.end());
  }
  for (const TransparentMesh& t : frame.Transparent()) staging_.push_back(t.instance);
  // Empty means there are no transparent copies either, so DrawTransparent will return early as
  // well.
  if (staging_.empty()) return;
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = staging_.size() * sizeof(MeshInstance);
  // Doubling leaves headroom: if 100 copies exceed the capacity it becomes 200, and later frames
  // of up to 200 keep the same allocation size. It never shrinks.
  if (staging_.size() > instanceCapacity_) instanceCapacity_ = staging_.size() * 2;
  // Fresh storage each frame (orphaning), so the driver need not wait for last frame's draws.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                GL_STREAM_DRAW);
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

  SetUniforms(frame);
  std::size_t first = 0;
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const std::size_t n = frame.Opaque(static_cast<PrimitiveMesh>(k)).size();
    if (n > 0) DrawInstances(static_cast<PrimitiveMesh>(k), first, n);
    // Advances in the order the copies were staged, empty kinds included. With 3 copies of kind 0
    // and 2 of kind 1, the draws start at 0 and 3.
    first += n;
  }
  gl.BindVertexArray(0);
}

void MeshPass::DrawTransparent(const RenderFrame& frame) {
  const auto& list = frame.Transparent();
  if (list.empty()) return;
  SetUniforms(frame);
  std::size_t first = 0;
  // Transparent copies begin after every opaque one, so the counts are summed again: 3 and 2
  // opaque copies put the first transparent one at 5.
  for (int k = 0; k < kPrimitiveMeshCount; ++k) first += frame.Opaque(static_cast<PrimitiveMesh>(k)).size();
  // Merges just neighbours of the same kind, since grouping across the list would break its
  // far-to-near order. Kinds A, A, B, A become three draws, of 2, 1 and 1 copies.
  for (std::size_t i = 0; i < list.size();) {
    std::size_t j = i + 1;
    while (j < list.size() && list[j].kind == list[i].kind) ++j;
    DrawInstances(list[i].kind, first + i, j - i);
    i = j;
  }
  gl.BindVertexArray(0);
}

}  // namespace frontend
