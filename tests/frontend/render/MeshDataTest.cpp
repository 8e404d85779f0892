/*
 * Builds the primitive meshes through MeshData::Primitive and checks their geometry, so a wrong
 * size, a flipped triangle or an inward normal fails here rather than on screen. The first test
 * compares extents with a table, then walks the index list three at a time. The second checks
 * which way normals point from the shape's middle, and that the engine's own bounds for a
 * primitive match the mesh built for it.
 */
#include <gtest/gtest.h>

#include "engine/render/Bounds.h"
#include "frontend/render/MeshData.h"

namespace {

using engine::PrimitiveMesh;
using frontend::MeshData;

TEST(MeshData, PrimitivesHaveTheirUsualSizesAndConsistentFaces) {
  struct Case {
    PrimitiveMesh kind;
    glm::vec3 min, max;
  };
  const Case cases[] = {
      {PrimitiveMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
      {PrimitiveMesh::Cone, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveMesh::Dome, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Torus, {-0.5f, -0.125f, -0.5f}, {0.5f, 0.125f, 0.5f}},
      {PrimitiveMesh::Prism, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::PrimitiveMeshName(c.kind));
    const MeshData m = MeshData::Primitive(c.kind);
    ASSERT_FALSE(m.indices.empty());
    // The triangle loop below reads i + 1 and i + 2, so a list that is not a multiple of three
    // must stop the test here.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    const glm::vec3 lo = m.BoundsMin(), hi = m.BoundsMax();
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(lo[a], c.min[a], 1e-3f);
      EXPECT_NEAR(hi[a], c.max[a], 1e-3f);
    }
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // Every triangle's winding agrees with its normals: culling keeps the outside.
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& d = m.vertices[m.indices[i + 2]];
      // The cross product's direction follows the winding and its length is twice the triangle's
      // area, so zero means a collapsed triangle. On a quad whose normals are (0, 0, -1) the
      // normals sum to (0, 0, -3), so the cross product needs a negative z to pass.
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
      EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
  }
}

TEST(MeshData, ClosedSolidsPointTheirNormalsOutward) {
  // Plane and Quad are left out because they are flat through the origin: position and normal are
  // perpendicular there, and the dot product would say nothing.
  for (PrimitiveMesh kind : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                             PrimitiveMesh::Cylinder, PrimitiveMesh::Cone, PrimitiveMesh::Dome, PrimitiveMesh::Prism}) {
    const MeshData m = MeshData::Primitive(kind);
    for (const auto& v : m.vertices) {
      // The centre is inside each of these, so outward normals point away from it.
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << engine::PrimitiveMeshName(kind);
    }
  }
  // The torus's normals point away from the middle of its tube.
  for (const auto& v : MeshData::Primitive(PrimitiveMesh::Torus).vertices) {
    // The tube's centre circle has radius 0.5 - 0.125 = 0.375, from the torus's extents. For a
    // vertex at (0.5, 0, 0) the ring point is (0.375, 0, 0), leaving (0.125, 0, 0) as the outward
    // direction.
    const glm::vec3 ring = glm::normalize(glm::vec3(v.position.x, 0.0f, v.position.z)) * 0.375f;
    EXPECT_GT(glm::dot(v.normal, v.position - ring), 0.0f);
  }
  // Each primitive's bounds as the engine gives them hold its mesh.
  for (int k = 0; k < 10; ++k) {
    // The kinds are reached by number, 0 to 9, so a kind numbered higher is not checked until the
    // loop's bound grows.
    const auto kind = static_cast<PrimitiveMesh>(k);
    const MeshData m = MeshData::Primitive(kind);
    const engine::Bounds b = engine::MeshRenderer::PrimitiveBounds(kind);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(m.BoundsMin()[a], b.Min()[a], 1e-3f) << engine::PrimitiveMeshName(kind);
      EXPECT_NEAR(m.BoundsMax()[a], b.Max()[a], 1e-3f) << engine::PrimitiveMeshName(kind);
    }
  }
  const MeshData quad = MeshData::Primitive(PrimitiveMesh::Quad);
  EXPECT_EQ(quad.vertices[0].normal, glm::vec3(0, 0, -1));  // visible from a camera looking along +Z
}

}  // namespace
