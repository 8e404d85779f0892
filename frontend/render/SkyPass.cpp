/*
 * Draws the sky gradient and the vignette with two programs that share one vertex shader and an
 * empty vertex array. Init must succeed before either draw. DrawSky changes the depth and culling
 * state and then sets it to fixed values, while DrawVignette leaves such state to the caller.
 */
#include "frontend/render/SkyPass.h"

#include "frontend/gl/GlApi.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the whole -1 to 1 square
// without a vertex buffer.
constexpr const char* kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)";

// Each pixel is taken back to a world point on the far plane, and the direction to it from the
// camera picks the colour. Both halves start from uHorizon, so they meet without a seam.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, dir.y))
                            : mix(uHorizon, uGround, smoothstep(0.0, 0.25, -dir.y));
  oColor = vec4(color, 1.0);
}
)";

// Dividing by the square root of 2 puts the corners at 1. The middle of an edge is at 0.71, giving
// about 0.57 of the alpha; below 0.35 nothing is tinted.
constexpr const char* kVignetteFragment = R"(
in vec2 vNdc;
uniform vec4 uColor;
out vec4 oColor;
void main() {
  float d = length(vNdc) / 1.41421356;
  float t = smoothstep(0.35, 1.0, d);
  oColor = vec4(uColor.rgb, uColor.a * t);
}
)";

}  // namespace

SkyPass::~SkyPass() {
  if (vao_ && gl.loaded) gl.DeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string& error) {
  if (!sky_.Build("sky", kFullScreenVertex, kSkyFragment, error)) return false;
  if (!vignette_.Build("vignette", kFullScreenVertex, kVignetteFragment, error)) return false;
  uInverseViewProj_ = sky_.Uniform("uInverseViewProj");
  uCameraPos_ = sky_.Uniform("uCameraPos");
  uZenith_ = sky_.Uniform("uZenith");
  uHorizon_ = sky_.Uniform("uHorizon");
  uGround_ = sky_.Uniform("uGround");
  uVignetteColor_ = vignette_.Uniform("uColor");
  gl.GenVertexArrays(1, &vao_);  // the core profile draws nothing without one bound
  return true;
}

void SkyPass::DrawSky(const RenderFrame& frame) {
  sky_.Use();
  sky_.Set(uInverseViewProj_, glm::inverse(frame.camera.ViewProjection()));
  sky_.Set(uCameraPos_, frame.camera.position);
  sky_.Set(uZenith_, frame.environment.skyZenith);
  sky_.Set(uHorizon_, frame.environment.skyHorizon);
  sky_.Set(uGround_, frame.environment.groundColor);
  // The triangle's depth is exactly 1, so GL_LESS would reject it against a depth buffer cleared
  // to 1.
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);  // the screen triangle has no outside to keep
  gl.BindVertexArray(vao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindVertexArray(0);
  // Puts back culling, depth writes and GL_LESS by value, not by what was set before the call.
  gl.Enable(GL_CULL_FACE);
  gl.DepthMask(GL_TRUE);
  gl.DepthFunc(GL_LESS);
}

void SkyPass::DrawVignette(const RenderFrame& frame) {
  if (frame.vignette.a <= 0.0f) return;
  vignette_.Use();
  vignette_.Set(uVignetteColor_, frame.vignette);
  gl.BindVertexArray(vao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindVertexArray(0);
}

}  // namespace frontend
