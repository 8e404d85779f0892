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
  FrameShadow shadow;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  FrameLight sun;  // the main directional light; intensity 0 when the scene has none
  std::vector<FrameLight> pointLights;
  // A colour laid over the whole view with a dark-edged falloff (0 alpha: none).
  glm::vec4 vignette{0.0f};

  // From here on, meshes whose bounding sphere lies wholly outside the camera's view are
  // dropped as they are added. Set the camera first.
  void CullToCamera();
  // Fits the sun's shadow map to the view: the stretch of the view within `shadow.distance`,
  // down to the ground, seen along the sun. Needs the camera and the sun; without a sun, or
  // with `shadow.enabled` off, there are no shadows. From here on, opaque meshes out of view
  // but in the shadow map's box are kept as shadow casters. Call before adding meshes.
  void FitShadows();
  // Returns false when the mesh is not in view (it may still cast a shadow into it). Outlined
  // meshes are drawn again as a dark hull around them.
  bool AddMesh(PrimitiveMesh kind, const glm::mat4& model, const glm::vec4& color, const glm::vec3& emission,
               bool transparent, bool outlined = false);
  std::size_t CulledCount() const { return culled_; }
  void AddLight(const FrameLight& light);
  // Particles that blend over the world, and glowing ones that add their light to it.
  void AddBillboard(const Billboard& billboard) { billboards_.push_back(billboard); }
  void AddGlow(const Billboard& billboard) { glows_.push_back(billboard); }
  // A polyline drawn as a ribbon that faces the camera, with a width and a colour at each point
  // (lines and trails). Set the camera first.
  void AddRibbon(std::span<const glm::vec3> points, std::span<const float> widths, std::span<const glm::vec4> colors);
  // Sorts the transparent meshes farthest first; call once everything is added.
  void Finish();

  const std::vector<MeshInstance>& Opaque(PrimitiveMesh kind) const { return opaque_[static_cast<int>(kind)]; }
  // Opaque meshes out of view that cast shadows into it.
  const std::vector<MeshInstance>& Casters(PrimitiveMesh kind) const { return casters_[static_cast<int>(kind)]; }
  // Opaque meshes in view drawn with an outline (copies of their Opaque entries).
  const std::vector<MeshInstance>& Outlined(PrimitiveMesh kind) const { return outlined_[static_cast<int>(kind)]; }
  // Whether opaque meshes of this primitive cast shadows: the flat ones, seen edge-on by the
  // sun, would only put acne on what lies under them.
  static bool CastsShadow(PrimitiveMesh kind) { return kind != PrimitiveMesh::Plane && kind != PrimitiveMesh::Quad; }
  const std::vector<TransparentMesh>& Transparent() const { return transparent_; }
  const std::vector<Billboard>& Billboards() const { return billboards_; }
  const std::vector<Billboard>& Glows() const { return glows_; }
  const std::vector<RibbonVertex>& Ribbons() const { return ribbons_; }  // triangle list
  std::size_t MeshCount() const;

  // World-space canvases (positions in world units) and the screen canvas (positions in
  // drawable pixels, origin bottom-left).
  UiBatch worldUi;
  UiBatch screenUi;

 private:
  std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> opaque_;
  std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> casters_;
  std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> outlined_;
  std::vector<TransparentMesh> transparent_;
  std::vector<Billboard> billboards_;
  std::vector<Billboard> glows_;
  std::vector<RibbonVertex> ribbons_;
  std::array<glm::vec4, 6> planes_{};  // inward normals and offsets of the view volume
  glm::mat3 lightBasis_{1.0f};         // rows: the light's right, up and travel directions
  bool culling_ = false;
  bool casting_ = false;
  std::size_t culled_ = 0;
};

}  // namespace frontend
