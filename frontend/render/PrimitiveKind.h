#pragma once

#include <cstdint>

namespace frontend {

// The built-in meshes, sized like the usual engine primitives: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across, a 10 × 10 plane facing +Y and a
// unit quad facing −Z.
enum class PrimitiveKind : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kPrimitiveKindCount = 6;

const char* PrimitiveName(PrimitiveKind kind);

}  // namespace frontend
