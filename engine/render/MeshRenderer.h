#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

// The built-in meshes, with the sizes of a unit primitive: cube, sphere (diameter 1), capsule
// and cylinder (diameter 1, height 2, along Y), plane (10 × 10 in XZ, facing +Y) and quad
// (1 × 1 in XY, facing −Z). Low-poly shapes for models made of parts: cone (base diameter 1 at
// y = −1, tip at y = 1, as the cylinder it tapers), dome (a half sphere of diameter 1 on its flat
// base at y = 0), torus (a ring around Y, 1 across, its tube 0.25 thick) and prism (a unit cube's
// footprint with a ridge along X at the top, a roof).
enum class PrimitiveMesh : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Dome, Torus, Prism };

std::string_view PrimitiveMeshName(PrimitiveMesh mesh);
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

// Draws one primitive mesh with its material at its transform.
class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Cube) : mesh_(mesh) {}

  PrimitiveMesh Mesh() const { return mesh_; }
  void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }

  // The mesh's own box in local space; a set one replaces the primitive's (for a stand-in mesh
  // drawn at another size).
  Bounds LocalBounds() const;
  void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
  void ResetLocalBounds() { localBounds_.reset(); }
  static Bounds PrimitiveBounds(PrimitiveMesh mesh);

  Bounds WorldBounds() const override;

 protected:
  void Awake() override;

 private:
  PrimitiveMesh mesh_;
  std::optional<Bounds> localBounds_;
};

}  // namespace engine
