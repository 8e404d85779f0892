/*
 * Ties the built-in meshes to their names and to boxes sized like their shapes. Both name lookups
 * scan one table, so the two directions cannot disagree. A renderer's world box is worked out on
 * each call from the set box or the primitive's own, then carried through the transform, so mesh
 * and transform changes need no refresh.
 */
#include "engine/render/MeshRenderer.h"

#include <array>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
constexpr std::array<std::pair<PrimitiveMesh, std::string_view>, 10> kNames{{
    {PrimitiveMesh::Cube, "Cube"},
    {PrimitiveMesh::Sphere, "Sphere"},
    {PrimitiveMesh::Capsule, "Capsule"},
    {PrimitiveMesh::Cylinder, "Cylinder"},
    {PrimitiveMesh::Plane, "Plane"},
    {PrimitiveMesh::Quad, "Quad"},
    {PrimitiveMesh::Cone, "Cone"},
    {PrimitiveMesh::Dome, "Dome"},
    {PrimitiveMesh::Torus, "Torus"},
    {PrimitiveMesh::Prism, "Prism"},
}};
}  // namespace

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
  for (const auto& [m, name] : kNames) {
    if (m == mesh) return name;
  }
  // A value outside the table still gets a usable name.
  return "Cube";
}

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
  for (const auto& [m, n] : kNames) {
    // The match is exact, including case: "cube" gives no mesh.
    if (n == name) return m;
  }
  return std::nullopt;
}

Bounds MeshRenderer::PrimitiveBounds(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Cube:
    case PrimitiveMesh::Sphere: return Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Cone: return Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f));
    // Centre and size: half a unit tall around y = 0.25 spans 0 to 0.5, which puts the flat base
    // on the origin.
    case PrimitiveMesh::Dome: return Bounds(glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f));
    case PrimitiveMesh::Torus: return Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 0.25f, 1.0f));
    case PrimitiveMesh::Prism: return Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
    case PrimitiveMesh::Plane: return Bounds(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 10.0f));
    case PrimitiveMesh::Quad: return Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f));
  }
  return Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
}

Bounds MeshRenderer::LocalBounds() const { return localBounds_ ? *localBounds_ : PrimitiveBounds(mesh_); }

Bounds MeshRenderer::WorldBounds() const { return LocalBounds().Transformed(transform().LocalToWorldMatrix()); }

void MeshRenderer::Awake() { RenderSystem::For(scene()).Register(*this); }

}  // namespace engine
