/*
 * Draws the frame's built-in meshes through OpenGL, with sun shadows, outlines, fog and blending.
 * Init builds the programs and one vertex array per primitive. Each frame, Upload packs the
 * RenderFrame's lists into one instance buffer and notes where each list starts, and the draw
 * methods combine those starts with list sizes read from the frame again. The frame must therefore
 * stay unchanged from Upload through the last draw. DrawShadows comes between Upload and
 * DrawOpaque, because SetUniforms samples the shadow map only once shadowsDrawn_ says it was
 * filled.
 */
#include "frontend/render/MeshPass.h"

#include <cstddef>

#include "frontend/gl/GlApi.h"
#include "frontend/render/MeshData.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/ShadowMap.h"

namespace frontend {

namespace {

// Attribute locations must match the pointers set in Init and DrawInstances. The mat4 at location
// 3 takes 3 to 6, one per column, which is why the colour sits at 7. The normal is divided by each
// axis's squared length: with a scale of 2 along x, the x part becomes 2 · n.x / 4 = n.x / 2, the
// inverse scale a normal needs. It leaves here unnormalised, and the fragment shader normalises
// it.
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

// Ambient, sun and point lights are summed and multiply the vertex colour; highlight, rim and
// emission are added afterwards, so the mesh's colour does not tint them. Shadow strength limits
// how much sun is lost: 0.6 in full shadow leaves 0.4. A point light fades with the square of its
// remaining range, so halfway out it gives 0.25. Fog is linear: from 50 to 150, a point 100 away
// is half fog. Alpha is not fogged.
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
uniform vec3 uRim;            // colour × strength
uniform mat4 uShadowMatrix;   // world to the shadow map's texture space
uniform vec4 uShadow;         // on (0 or 1), strength, filter radius (texture units), bias (world units)
uniform sampler2DShadow uShadowMap;
out vec4 oColor;

// How much of the sun reaches this point: four comparison lookups (each blends 2 × 2 texels) on
// a turned square, so edges come out soft without a wide kernel.
float SunVisibility(vec3 world, vec3 n) {
  vec3 p = world + (n - uSunDir) * uShadow.w;  // off the surface and toward the sun: no acne
  vec3 s = (uShadowMatrix * vec4(p, 1.0)).xyz;
  vec2 edge = abs(s.xy * 2.0 - 1.0);
  float outside = max(edge.x, edge.y);
  if (outside >= 1.0 || s.z >= 1.0) return 1.0;
  float r = uShadow.z;
  float v = texture(uShadowMap, vec3(s.xy + vec2(-0.33, -1.0) * r, s.z));
  v += texture(uShadowMap, vec3(s.xy + vec2(1.0, -0.33) * r, s.z));
  v += texture(uShadowMap, vec3(s.xy + vec2(0.33, 1.0) * r, s.z));
  v += texture(uShadowMap, vec3(s.xy + vec2(-1.0, 0.33) * r, s.z));
  // Fade out toward the map's edges instead of stopping at a line.
  return mix(v * 0.25, 1.0, smoothstep(0.85, 1.0, outside));
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toCamera = uCameraPos - vWorld;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  vec3 light = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
  vec3 l = -uSunDir;
  float diffuse = max(dot(n, l), 0.0);
  float sunLit = 1.0;
  if (diffuse > 0.0 && uShadow.x > 0.5) sunLit = mix(1.0, SunVisibility(vWorld, n), uShadow.y);
  light += uSunColor * diffuse * sunLit;
  float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.2 * sunLit : 0.0;
  vec3 highlight = uSunColor * specular;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float len = length(d);
    float fall = clamp(1.0 - len / uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(len, 1e-4)), 0.0) * fall * fall;
  }
  // A rim where the surface turns from the camera; only on sides, so the ground seen far off
  // and the tops of things keep their colour.
  float facing = 1.0 - max(dot(n, v), 0.0);
  vec3 rim = uRim * (facing * facing * facing) * (1.0 - n.y * n.y);
  vec3 color = vColor.rgb * light + highlight + rim + vEmission;
  float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Depth only, from the sun; copies that do not cast are sent outside the clip volume.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
void main() {
  gl_Position = iEmission.w > 0.5 ? uViewProj * (iModel * vec4(aPos, 1.0)) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

// No colour output is needed: the depth written by rasterisation is the whole result.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The outline: the mesh grown about its centre by a width that keeps to a few pixels at any
// distance, drawn from the inside (back faces only) in one dark colour behind the mesh itself.
constexpr const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uForward;
uniform float uScale;   // world units of outline per unit of depth in the view
uniform vec3 uExtent;   // the primitive's half size along its own axes
out vec3 vWorld;
void main() {
  float depth = max(dot(iModel[3].xyz - uCameraPos, uForward), 0.1);
  vec3 axes = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
  vec3 grow = 1.0 + (uScale * depth) / max(axes * uExtent, vec3(1e-4));
  vec4 world = iModel * vec4(aPos * grow, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

// The fog formula is the same as in kFragment. Keep the two in step, or outlines would stand out
// from the meshes they surround as both recede.
constexpr const char* kOutlineFragment = R"(
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec3 uColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  float fog = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  oColor = vec4(mix(uColor, uFogColor, fog), 1.0);
}
)";

// Half sizes of each primitive about its origin, for growing its outline.
constexpr glm::vec3 kHalfExtent[kPrimitiveMeshCount] = {
    {0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.5f},   {5.0f, 0.01f, 5.0f},
    {0.5f, 0.5f, 0.01f}, {0.5f, 1.0f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.125f, 0.5f}, {0.5f, 0.5f, 0.5f},
};

}  // namespace

// The header only forward-declares ShadowMap, so the constructor and destructor are defined here,
// where the unique_ptr can see the whole type.
MeshPass::MeshPass() : shadowMap_(std::make_unique<ShadowMap>()) {}

// Needs the GL context still current. A name of 0 means Init never got as far as creating that
// object, so an Init that failed early is handled too.
MeshPass::~MeshPass() {
  if (!gl.loaded) return;
  for (GpuMesh& m : meshes_) {
    if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl.DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl.DeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer_) gl.DeleteBuffers(1, &instanceBuffer_);
  if (noShadowTexture_) gl.DeleteTextures(1, &noShadowTexture_);
}

// Call once with a GL context current, before any other method that draws. The programs are built
// first, so a shader failure returns with `error` filled before any texture or buffer of this
// class exists.
bool MeshPass::Init(std::string& error) {
  if (!program_.Build("mesh", kVertex, kFragment, error)) return false;
  if (!depth_.Build("shadow depth", kDepthVertex, kDepthFragment, error)) return false;
  if (!outline_.Build("outline", kOutlineVertex, kOutlineFragment, error)) return false;
  // Locations belong to a linked program, so they are looked up after Build and kept to avoid
  // lookups by name in each frame.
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
  uRim_ = program_.Uniform("uRim");
  uShadowMatrix_ = program_.Uniform("uShadowMatrix");
  uShadow_ = program_.Uniform("uShadow");
  uShadowMap_ = program_.Uniform("uShadowMap");
  // The same uniform name has its own location in each program, hence a separate member for each
  // uViewProj.
  uDepthViewProj_ = depth_.Uniform("uViewProj");
  uOutlineViewProj_ = outline_.Uniform("uViewProj");
  uOutlineCameraPos_ = outline_.Uniform("uCameraPos");
  uOutlineForward_ = outline_.Uniform("uForward");
  uOutlineScale_ = outline_.Uniform("uScale");
  uOutlineExtent_ = outline_.Uniform("uExtent");
  uOutlineColor_ = outline_.Uniform("uColor");
  uOutlineFogColor_ = outline_.Uniform("uFogColor");
  uOutlineFogRange_ = outline_.Uniform("uFogRange");
  // The program must be current while its uniforms are set. The sampler's unit stays with the
  // program, so setting it once here is enough.
  program_.Use();
  program_.Set(uShadowMap_, 1);  // texture unit 1; unit 0 belongs to the interface's atlases

  // A one-texel map that is never in shadow, bound whenever the frame has none.
  gl.GenTextures(1, &noShadowTexture_);
  gl.BindTexture(GL_TEXTURE_2D, noShadowTexture_);
  // All bits set reads as depth 1.0, the far end. With the LEQUAL comparison below, any reference
  // depth up to 1 passes, which means lit.
  const GLuint farthest = 0xFFFFFFFFu;
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &farthest);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A sampler2DShadow lookup is defined only on a depth texture with comparison turned on.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.BindTexture(GL_TEXTURE_2D, 0);

  gl.GenBuffers(1, &instanceBuffer_);
  // The loop index is the PrimitiveMesh value, so meshes_ can later be indexed directly by kind.
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const MeshData data = MeshData::Primitive(static_cast<PrimitiveMesh>(k));
    GpuMesh& m = meshes_[static_cast<std::size_t>(k)];
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.GenBuffers(1, &m.ibo);
    // Bound before the buffers and pointers, so that the vertex array records them.
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    // Only position and normal are fed to the shaders; the vertex's uv is skipped over by the
    // stride.
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding is part of the vertex array's state, so it must be made while m.vao
    // is bound. DrawInstances relies on it and binds no index buffer itself.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(data.indices.size());
    // Instance attributes; their offsets are set per draw.
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Locations 3 to 6 are the model matrix's columns, 7 the colour and 8 the emission. A divisor
    // of 1 moves them on once per instance instead of once per vertex.
    for (GLuint loc = 3; loc <= 8; ++loc) {
      gl.EnableVertexAttribArray(loc);
      gl.VertexAttribDivisor(loc, 1);
    }
  }
  // Unbound so that a later index buffer binding elsewhere cannot change the last primitive's
  // vertex array.
  gl.BindVertexArray(0);
  return true;
}

// Shared by DrawOpaque and DrawTransparent. Leaves program_ current and texture unit 0 active.
void MeshPass::SetUniforms(const RenderFrame& frame) {
  program_.Use();
  program_.Set(uViewProj_, frame.camera.ViewProjection());
  program_.Set(uCameraPos_, frame.camera.position);
  // Normalising a zero vector would give NaN and spoil every lit pixel, so a sun without a
  // direction points straight down.
  const glm::vec3 sunDir =
      glm::length(frame.sun.direction) > 0 ? glm::normalize(frame.sun.direction) : glm::vec3(0, -1, 0);
  program_.Set(uSunDir_, sunDir);
  program_.Set(uSunColor_, frame.sun.color * frame.sun.intensity);
  const FrameEnvironment& env = frame.environment;
  program_.Set(uSkyAmbient_, env.ambientSky);
  program_.Set(uGroundAmbient_, env.ambientGround);
  const int count = static_cast<int>(frame.pointLights.size());
  program_.Set(uPointCount_, count);
  // RenderFrame::AddLight stops adding at kMaxPointLights, which keeps the loop inside these
  // arrays. The shader's own arrays hold 8, so raising the limit means changing both.
  glm::vec4 posRange[RenderFrame::kMaxPointLights];
  glm::vec3 colors[RenderFrame::kMaxPointLights];
  for (int i = 0; i < count; ++i) {
    const FrameLight& l = frame.pointLights[static_cast<std::size_t>(i)];
    // The shader divides by the range, so a zero or negative one becomes a tiny positive value.
    posRange[i] = glm::vec4(l.position, l.range > 0 ? l.range : 1e-3f);
    colors[i] = l.color * l.intensity;
  }
  if (count > 0) {
    gl.Uniform4fv(uPointPosRange_, count, &posRange[0].x);
    gl.Uniform3fv(uPointColor_, count, &colors[0].x);
  }
  program_.Set(uFogColor_, env.fogColor);
  program_.Set(uFogRange_, glm::vec2(env.fogStart, env.fogEnd));
  program_.Set(uRim_, env.rimColor * env.rimStrength);

  const FrameShadow& shadow = frame.shadow;
  // The frame asking for shadows is not enough: DrawShadows may have returned early, for example
  // when Ensure failed, and the map would then not hold this frame's casters.
  const bool on = shadowsDrawn_ && shadow.enabled;
  // Clip space to texture space: [-1, 1] to [0, 1] on every axis.
  glm::mat4 toTexture(0.5f);
  // glm::mat4(0.5f) puts 0.5 on the whole diagonal, w included. This column adds the offset and
  // sets w back to 1, so −1 maps to 0 and 1 maps to 1. FitShadows builds an orthographic
  // projection, so w stays 1 and the shader need not divide by it.
  toTexture[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  program_.Set(uShadowMatrix_, toTexture * shadow.viewProj);
  // Softness counts texels and the shader wants texture units: a softness of 2 on a 2048 map gives
  // 2 / 2048, about 0.001.
  const float texel = shadow.resolution > 0 ? 1.0f / static_cast<float>(shadow.resolution) : 0.0f;
  program_.Set(uShadow_, glm::vec4(on ? 1.0f : 0.0f, shadow.strength, shadow.softness * texel, shadow.bias));
  // Unit 1 is the one the sampler was given in Init. Unit 0 is made active again afterwards, so
  // later texture binds do not replace the shadow map.
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, on ? shadowMap_->Texture() : noShadowTexture_);
  gl.ActiveTexture(GL_TEXTURE0);
}

// Draws `count` consecutive instances starting at `firstInstance` in the instance buffer. Leaves
// the primitive's vertex array bound; callers unbind it after their last draw.
void MeshPass::DrawInstances(PrimitiveMesh kind, std::size_t firstInstance, std::size_t count) {
  const GpuMesh& m = meshes_[static_cast<std::size_t>(kind)];
  gl.BindVertexArray(m.vao);
  // Each VertexAttribPointer call captures the buffer bound here, so this must come before them.
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The start is applied by moving the attribute pointers: instance 10 begins 10 ·
  // sizeof(MeshInstance) bytes in, and the draw then counts its instances from 0.
  const std::size_t base = firstInstance * sizeof(MeshInstance);
  // A mat4 attribute is fed as four vec4 columns, which is how glm lays the matrix out in memory.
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

// Blended copies are stored in the order the frame holds them, so RenderFrame::Finish must have
// sorted them before this runs.
void MeshPass::Upload(const RenderFrame& frame) {
  // One buffer for the frame: by primitive the opaque copies and then the casters out of view
  // (so the shadow map draws both in one go), then the sorted blended copies, then the outlined
  // copies by primitive.
  staging_.clear();
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    // With 3 opaque cubes and 2 cube casters out of view, the next primitive starts at 5.
    // DrawOpaque draws the first 3 of that stretch and DrawShadows all 5.
    opaqueFirst_[static_cast<std::size_t>(k)] = staging_.size();
    const auto& list = frame.Opaque(static_cast<PrimitiveMesh>(k));
    staging_.insert(staging_.end(), list.begin(), list.end());
    const auto& casters = frame.Casters(static_cast<PrimitiveMesh>(k));
    staging_.insert(staging_.end(), casters.begin(), casters.end());
  }
  transparentFirst_ = staging_.size();
  for (const TransparentMesh& t : frame.Transparent()) staging_.push_back(t.instance);
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    // An outlined mesh is in the opaque list as well, so its instance is stored twice; the second
    // copy lets the outlined ones be drawn as one run.
    outlinedFirst_[static_cast<std::size_t>(k)] = staging_.size();
    const auto& list = frame.Outlined(static_cast<PrimitiveMesh>(k));
    staging_.insert(staging_.end(), list.begin(), list.end());
  }
  // Cleared here too, so a frame that skips DrawShadows does not sample an earlier frame's map.
  shadowsDrawn_ = false;
  if (staging_.empty()) return;
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = staging_.size() * sizeof(MeshInstance);
  // Capacity counts instances, not bytes, and never shrinks. Needing 100 reserves 200, and that
  // size is kept until a frame needs more than 200.
  if (staging_.size() > instanceCapacity_) instanceCapacity_ = staging_.size() * 2;
  // Fresh storage each frame (orphaning), so the driver need not wait for last frame's draws.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                GL_STREAM_DRAW);
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void MeshPass::DrawShadows(const RenderFrame& frame) {
  shadowsDrawn_ = false;
  // Ensure is tried last, so the map is prepared only when there is something to draw into it. If
  // it fails, shadowsDrawn_ stays false and the meshes are drawn fully sunlit.
  if (!frame.shadow.enabled || staging_.empty() || !shadowMap_->Ensure(frame.shadow.resolution)) return;
  GLint framebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  gl.GetIntegerv(GL_VIEWPORT, viewport);
  shadowMap_->BeginDraw();
  depth_.Use();
  // The same matrix goes into uShadowMatrix in SetUniforms; drawing and lookup must agree on it.
  depth_.Set(uDepthViewProj_, frame.shadow.viewProj);
  // The casters' far sides: a surface lit by the sun is never its own shadow's first surface.
  gl.CullFace(GL_FRONT);
  // Pushes the stored depth slightly away from the sun, more on steep slopes, as a margin against
  // surfaces shadowing themselves.
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(1.0f, 2.0f);
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const auto kind = static_cast<PrimitiveMesh>(k);
    // RenderFrame::AddMesh applies the same test, so a kind skipped here has no instance marked as
    // casting.
    if (!RenderFrame::CastsShadow(kind)) continue;
    // One draw covers both lists because Upload places them next to each other. Opaque copies that
    // do not cast are included, and the depth shader drops them by their emission w.
    const std::size_t n = frame.Opaque(kind).size() + frame.Casters(kind).size();
    if (n > 0) DrawInstances(kind, opaqueFirst_[static_cast<std::size_t>(k)], n);
  }
  gl.BindVertexArray(0);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  // Sets back-face culling outright instead of restoring a saved value; the other passes count on
  // it.
  gl.CullFace(GL_BACK);
  gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // Set only after the casters are drawn, since it is what lets SetUniforms bind the map.
  shadowsDrawn_ = true;
}

void MeshPass::DrawOpaque(const RenderFrame& frame) {
  if (staging_.empty()) return;
  SetUniforms(frame);
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    // Counts only the opaque list, so the casters out of view stored right after it are left out.
    const std::size_t n = frame.Opaque(static_cast<PrimitiveMesh>(k)).size();
    if (n > 0) DrawInstances(static_cast<PrimitiveMesh>(k), opaqueFirst_[static_cast<std::size_t>(k)], n);
  }
  gl.BindVertexArray(0);
}

void MeshPass::DrawOutlines(const RenderFrame& frame) {
  const FrameEnvironment& env = frame.environment;
  if (staging_.empty() || env.outlineWidth <= 0.0f) return;
  outline_.Use();
  outline_.Set(uOutlineViewProj_, frame.camera.ViewProjection());
  outline_.Set(uOutlineCameraPos_, frame.camera.position);
  // The shader projects onto this vector to get depth, so it must have unit length for the outline
  // to keep its width.
  outline_.Set(uOutlineForward_, frame.camera.forward);
  // A pixel at depth d is 2·d·tan(fov/2)/height world units; the width counts pixels of a
  // drawable 960 tall, so it takes the same share of any drawable.
  const float tanHalf = frame.camera.projection[1][1] != 0.0f ? 1.0f / frame.camera.projection[1][1] : 0.0f;
  // With a 90° field of view tanHalf is 1, so a width of 3 gives 3 · 2 / 960 = 0.00625. A mesh at
  // depth 10 then gets an outline 0.0625 world units wide.
  outline_.Set(uOutlineScale_, env.outlineWidth * 2.0f * tanHalf / 960.0f);
  outline_.Set(uOutlineColor_, env.outlineColor);
  outline_.Set(uOutlineFogColor_, env.fogColor);
  outline_.Set(uOutlineFogRange_, glm::vec2(env.fogStart, env.fogEnd));
  // The grown hull's near side would cover the mesh, so only its far side is drawn.
  gl.CullFace(GL_FRONT);
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const auto kind = static_cast<PrimitiveMesh>(k);
    const std::size_t n = frame.Outlined(kind).size();
    if (n == 0) continue;
    // Changes with the primitive, so it is set before each draw; kHalfExtent must keep the order
    // of PrimitiveMesh.
    outline_.Set(uOutlineExtent_, kHalfExtent[k]);
    DrawInstances(kind, outlinedFirst_[static_cast<std::size_t>(k)], n);
  }
  gl.CullFace(GL_BACK);
  gl.BindVertexArray(0);
}

// Blend and depth state are not touched here; the caller sets them.
void MeshPass::DrawTransparent(const RenderFrame& frame) {
  const auto& list = frame.Transparent();
  if (list.empty()) return;
  // Set again because DrawOutlines may have made another program current.
  SetUniforms(frame);
  for (std::size_t i = 0; i < list.size();) {
    // Extends the run while the kind stays the same. Cube, cube, sphere, cube makes three draws,
    // of 2, 1 and 1 instances. Joining the last cube to the first two would break the
    // farthest-first order that blending needs.
    std::size_t j = i + 1;
    while (j < list.size() && list[j].kind == list[i].kind) ++j;
    // Upload copied the list in this same order, so position i in the list is instance
    // transparentFirst_ + i in the buffer.
    DrawInstances(list[i].kind, transparentFirst_ + i, j - i);
    i = j;
  }
  gl.BindVertexArray(0);
}

}  // namespace frontend
