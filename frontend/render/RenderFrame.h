#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/render/FrameTypes.h"
#include "frontend/render/UiBatch.h"

namespace frontend {

// Everything one frame draws, built on the CPU from the scene and then handed to the GPU in a
// few instanced draws. Holds no OpenGL state, so building it is measurable and testable
// without a context. Clear keeps the storage for the next frame.
class RenderFrame {
 public:
  static constexpr int kMaxPointLights = 8;

  void Clear();

  FrameCamera camera;
  FrameEnvironment environment;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  FrameLight sun;  // the main directional light; intensity 0 when the scene has none
  std::vector<FrameLight> pointLights;
  // A colour laid over the whole view with a dark-edged falloff (0 alpha: none).
  glm::vec4 vignette{0.0f};

  // From here on, meshes whose bounding sphere lies wholly outside the camera's view are
  // dropped as they are added. Set the camera first.
  void CullToCamera();
  // Returns false when the mesh was culled.
  bool AddMesh(PrimitiveMesh kind, const glm::mat4& model, const glm::vec4& color, const glm::vec3& emission,
               bool transparent);
  std::size_t CulledCount() const { return culled_; }
  void AddLight(const FrameLight& light);
  void AddBillboard(const Billboard& billboard) { billboards_.push_back(billboard); }
  // A polyline drawn as a ribbon that faces the camera, with a width and a colour at each point
  // (lines and trails). Set the camera first.
  void AddRibbon(std::span<const glm::vec3> points, std::span<const float> widths, std::span<const glm::vec4> colors);
  // Sorts the transparent meshes farthest first; call once everything is added.
  void Finish();

  const std::vector<MeshInstance>& Opaque(PrimitiveMesh kind) const { return opaque_[static_cast<int>(kind)]; }
  const std::vector<TransparentMesh>& Transparent() const { return transparent_; }
  const std::vector<Billboard>& Billboards() const { return billboards_; }
  const std::vector<RibbonVertex>& Ribbons() const { return ribbons_; }  // triangle list
  std::size_t MeshCount() const;

  // World-space canvases (positions in world units) and the screen canvas (positions in
  // drawable pixels, origin bottom-left).
  UiBatch worldUi;
  UiBatch screenUi;

 private:
  std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> opaque_;
  std::vector<TransparentMesh> transparent_;
  std::vector<Billboard> billboards_;
  std::vector<RibbonVertex> ribbons_;
  std::array<glm::vec4, 6> planes_{};  // inward normals and offsets of the view volume
  bool culling_ = false;
  std::size_t culled_ = 0;
};

}  // namespace frontend
