#include "frontend/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::PrimitiveMesh;

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a quad a-b-c-d (counter-clockwise seen from outside, as given by its normal).
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData Cube() {
  MeshData m;
  const float h = 0.5f;
  // For each face: normal and two tangents u, v with u × v = n.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const glm::vec3 n = f[0], u = f[1] * h, v = f[2] * h, c = n * h;
    AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
  }
  return m;
}

// A surface of revolution around +Y: `profile(t)` gives (radius, y, normal radius, normal y) for
// t in [0, 1] from bottom to top.
template <class Profile>
MeshData Revolve(int rings, int segments, Profile profile) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const glm::vec4 p = profile(t);
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float cx = std::sin(a), cz = std::cos(a);
      glm::vec3 pos{p.x * cx, p.y, p.x * cz};
      glm::vec3 n{p.z * cx, p.w, p.z * cz};
      m.vertices.push_back({pos, glm::normalize(n), {static_cast<float>(s) / static_cast<float>(segments), t}});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + 1, c = a + row, d = c + 1;
      // Segments run from +Z toward +X and rings upward, so (a, b, c) faces out.
      for (std::uint32_t i : {a, b, c, b, d, c}) m.indices.push_back(i);
    }
  }
  // Drop degenerate triangles at the poles so winding checks hold everywhere.
  std::vector<std::uint32_t> kept;
  kept.reserve(m.indices.size());
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 &p0 = m.vertices[m.indices[i]].position, &p1 = m.vertices[m.indices[i + 1]].position,
                    &p2 = m.vertices[m.indices[i + 2]].position;
    if (glm::length(glm::cross(p1 - p0, p2 - p0)) > 1e-7f) {
      kept.insert(kept.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    }
  }
  m.indices = std::move(kept);
  return m;
}

// Tessellation stays low: the game's look is low-poly, and under a software rasteriser every
// vertex of every copy costs main-thread time.
constexpr int kSegments = 16;

MeshData Sphere() {
  return Revolve(10, kSegments, [](float t) {
    const float phi = kPi * (t - 0.5f);  // -90° .. 90°
    // Exactly zero at the poles, so the triangles there collapse and are dropped.
    const float r = (t <= 0.0f || t >= 1.0f) ? 0.0f : std::cos(phi), y = std::sin(phi);
    return glm::vec4(0.5f * r, 0.5f * y, r, y);
  });
}

MeshData Capsule() {
  // Hemisphere (radius 0.5) at each end of a cylinder 1 long: 2 high in all.
  const int capRings = 4;
  const int rings = capRings * 2 + 1;
  return Revolve(rings, kSegments, [=](float t) {
    const int r = static_cast<int>(std::lround(t * static_cast<float>(rings)));
    if (r <= capRings) {
      const float phi = -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
      return glm::vec4(0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    }
    const float phi = 0.5f * kPi * static_cast<float>(r - capRings - 1) / static_cast<float>(capRings);
    return glm::vec4(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
  });
}

MeshData Cylinder() {
  MeshData m = Revolve(1, kSegments, [](float t) { return glm::vec4(0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f); });
  // Caps as fans.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? -1.0f : 1.0f;
    const glm::vec3 n{0, y, 0};
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    const int segments = kSegments;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      m.vertices.push_back(
          {{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(s), b = a + 1;
      if (cap == 1) {
        m.indices.insert(m.indices.end(), {center, a, b});
      } else {
        m.indices.insert(m.indices.end(), {center, b, a});
      }
    }
  }
  return m;
}

MeshData Plane() {
  MeshData m;
  const int cells = 10;
  const glm::vec3 n{0, 1, 0};
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
      m.vertices.push_back({{-5.0f + 10.0f * u, 0.0f, -5.0f + 10.0f * v}, n, {u, v}});
    }
  }
  const std::uint32_t row = cells + 1;
  for (std::uint32_t z = 0; z < cells; ++z) {
    for (std::uint32_t x = 0; x < cells; ++x) {
      const std::uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

// The flat cap of a surface of revolution: a fan at height `y` of radius `radius`, facing up or
// down.
void AddCap(MeshData& m, float y, float radius, bool up) {
  const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
  const auto center = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(kSegments);
    m.vertices.push_back(
        {{radius * std::sin(a), y, radius * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
  }
  for (int s = 0; s < kSegments; ++s) {
    const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(s), b = a + 1;
    if (up) {
      m.indices.insert(m.indices.end(), {center, a, b});
    } else {
      m.indices.insert(m.indices.end(), {center, b, a});
    }
  }
}

// Adds a triangle facing the way of `n` whichever order its corners come in.
void AddFacet(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
  if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(b, c);
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {0.5f, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

MeshData Cone() {
  // The side's normal leans up by the slope: radius 0.5 over height 2.
  const glm::vec2 n = glm::normalize(glm::vec2(2.0f, 0.5f));
  MeshData m = Revolve(1, kSegments, [&](float t) { return glm::vec4(0.5f * (1.0f - t), -1.0f + 2.0f * t, n.x, n.y); });
  AddCap(m, -1.0f, 0.5f, false);
  return m;
}

MeshData Dome() {
  MeshData m = Revolve(5, kSegments, [](float t) {
    const float phi = 0.5f * kPi * t;
    const float r = t >= 1.0f ? 0.0f : std::cos(phi), y = std::sin(phi);
    return glm::vec4(0.5f * r, 0.5f * y, r, y);
  });
  AddCap(m, 0.0f, 0.5f, false);
  return m;
}

MeshData Torus() {
  MeshData m;
  constexpr float kRing = 0.375f, kTube = 0.125f;
  constexpr int kAround = kSegments, kTubeSides = 8;
  for (int i = 0; i <= kAround; ++i) {
    const float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kAround);
    for (int j = 0; j <= kTubeSides; ++j) {
      const float v = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(kTubeSides);
      const glm::vec3 n{std::cos(v) * std::sin(u), std::sin(v), std::cos(v) * std::cos(u)};
      const glm::vec3 p{(kRing + kTube * std::cos(v)) * std::sin(u), kTube * std::sin(v),
                        (kRing + kTube * std::cos(v)) * std::cos(u)};
      m.vertices.push_back(
          {p, n, {static_cast<float>(i) / static_cast<float>(kAround), static_cast<float>(j) / kTubeSides}});
    }
  }
  const auto row = static_cast<std::uint32_t>(kTubeSides + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kAround); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kTubeSides); ++j) {
      const std::uint32_t a = i * row + j, b = a + row, c = a + 1, d = b + 1;
      // u runs from +Z toward +X and v from the outer equator upward, so (a, b, c) faces out.
      m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
    }
  }
  return m;
}

MeshData Prism() {
  MeshData m;
  const float h = 0.5f;
  const glm::vec3 slopeFront = glm::normalize(glm::vec3(0, 0.5f, 1)),
                  slopeBack = glm::normalize(glm::vec3(0, 0.5f, -1));
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, 0}, {-h, h, 0}, slopeFront);
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, 0}, {h, h, 0}, slopeBack);
  AddFacet(m, {h, -h, -h}, {h, -h, h}, {h, h, 0}, {1, 0, 0});
  AddFacet(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, 0}, {-1, 0, 0});
  return m;
}

MeshData Quad() {
  MeshData m;
  AddQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
  // Texture coordinates run left to right as seen from the front (−Z).
  m.vertices[0].uv = {1, 0};
  m.vertices[1].uv = {0, 0};
  m.vertices[2].uv = {0, 1};
  m.vertices[3].uv = {1, 1};
  return m;
}

}  // namespace

glm::vec3 MeshData::BoundsMin() const {
  glm::vec3 lo(0.0f);
  if (vertices.empty()) return lo;
  lo = vertices.front().position;
  for (const auto& v : vertices) lo = glm::min(lo, v.position);
  return lo;
}

glm::vec3 MeshData::BoundsMax() const {
  glm::vec3 hi(0.0f);
  if (vertices.empty()) return hi;
  hi = vertices.front().position;
  for (const auto& v : vertices) hi = glm::max(hi, v.position);
  return hi;
}

MeshData MeshData::Primitive(engine::PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Cube:
      return Cube();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Capsule:
      return Capsule();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Plane:
      return Plane();
    case PrimitiveMesh::Quad:
      return Quad();
    case PrimitiveMesh::Cone:
      return Cone();
    case PrimitiveMesh::Dome:
      return Dome();
    case PrimitiveMesh::Torus:
      return Torus();
    case PrimitiveMesh::Prism:
      return Prism();
  }
  return {};
}

}  // namespace frontend
