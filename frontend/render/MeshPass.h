#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameTypes.h"

namespace frontend {

class RenderFrame;
class ShadowMap;

// Draws the frame's meshes: one instanced draw per primitive for each of the sun's shadow map,
// the opaque meshes, the outlines and the blended meshes (farthest first; consecutive copies of
// one primitive share a draw). Lit by the sun (its light taken away where the shadow map says a
// caster stands between), a sky/ground ambient, a rim at silhouettes and up to eight point
// lights, with distance fog.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string& error);
  // Puts every copy the frame draws into the instance buffer; first of the frame's mesh draws.
  void Upload(const RenderFrame& frame);
  // Draws the casters' depth into the shadow map and comes back to the framebuffer and viewport
  // that were bound. Nothing when the frame has no shadows.
  void DrawShadows(const RenderFrame& frame);
  void DrawOpaque(const RenderFrame& frame);
  // The dark hulls around outlined meshes; after the opaque ones.
  void DrawOutlines(const RenderFrame& frame);
  void DrawTransparent(const RenderFrame& frame);

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  void SetUniforms(const RenderFrame& frame);
  void DrawInstances(PrimitiveMesh kind, std::size_t firstInstance, std::size_t count);

  ShaderProgram program_, depth_, outline_;
  std::unique_ptr<ShadowMap> shadowMap_;
  unsigned noShadowTexture_ = 0;  // bound when there is no map, so the sampler always has one
  bool shadowsDrawn_ = false;     // this frame's map holds its casters
  std::array<GpuMesh, kPrimitiveMeshCount> meshes_{};
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<MeshInstance> staging_;
  // Where each list starts in the instance buffer.
  std::array<std::size_t, kPrimitiveMeshCount> opaqueFirst_{}, outlinedFirst_{};
  std::size_t transparentFirst_ = 0;
  int uViewProj_ = -1, uCameraPos_ = -1, uSunDir_ = -1, uSunColor_ = -1, uSkyAmbient_ = -1, uGroundAmbient_ = -1,
      uPointCount_ = -1, uPointPosRange_ = -1, uPointColor_ = -1, uFogColor_ = -1, uFogRange_ = -1, uRim_ = -1,
      uShadowMatrix_ = -1, uShadow_ = -1, uShadowMap_ = -1;
  int uDepthViewProj_ = -1;
  int uOutlineViewProj_ = -1, uOutlineCameraPos_ = -1, uOutlineForward_ = -1, uOutlineScale_ = -1, uOutlineExtent_ = -1,
      uOutlineColor_ = -1, uOutlineFogColor_ = -1, uOutlineFogRange_ = -1;
};

}  // namespace frontend
