#pragma once

#include <array>
#include <string>
#include <vector>

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameTypes.h"

namespace frontend {

class RenderFrame;

// Draws the frame's meshes: one instanced draw per primitive for the opaque ones, then the
// blended ones farthest first (consecutive copies of one primitive share a draw). Lit by the
// sun, a sky/ground ambient, up to eight point lights, with distance fog.
class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string& error);
  void DrawOpaque(const RenderFrame& frame);
  void DrawTransparent(const RenderFrame& frame);

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  void SetUniforms(const RenderFrame& frame);
  void DrawInstances(PrimitiveMesh kind, std::size_t firstInstance, std::size_t count);

  ShaderProgram program_;
  std::array<GpuMesh, kPrimitiveMeshCount> meshes_{};
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<MeshInstance> staging_;
  int uViewProj_ = -1, uCameraPos_ = -1, uSunDir_ = -1, uSunColor_ = -1, uSkyAmbient_ = -1, uGroundAmbient_ = -1,
      uPointCount_ = -1, uPointPosRange_ = -1, uPointColor_ = -1, uFogColor_ = -1, uFogRange_ = -1;
};

}  // namespace frontend
