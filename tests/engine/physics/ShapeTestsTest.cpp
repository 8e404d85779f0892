/*
 * Checks the shape geometry functions (overlap, raycast, contact and closest point) against
 * results worked out by hand for spheres, capsules and boxes, both axis-aligned and rotated.
 * Overlap and raycast run from tables whose rows carry a name for failure messages, while contact
 * and closest point are checked call by call. The tests share no state, so they can run in any
 * order. Expected vectors are compared component by component within a small tolerance, because
 * rotation and normalisation leave rounding errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Math.h"
#include "engine/physics/Shape.h"
#include "engine/physics/ShapeTests.h"

using engine::Shape;
namespace shapes = engine::shapes;
namespace math = engine::math;

namespace {

// The tolerance is absolute and applies to each component separately, not to the distance between
// the points. The checks are non-fatal, so one call can report up to three mismatches.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are in degrees. Rotating the three unit axes by one quaternion keeps them perpendicular
// and of unit length, and `half` is measured along those rotated axes, not the world's.
Shape RotatedBox(const glm::vec3& c, const glm::vec3& euler, const glm::vec3& half) {
  const glm::quat q = math::Euler(euler);
  return Shape::Box(c, q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1), half);
}

struct OverlapCase {
  std::string name;
  Shape a, b;
  bool overlaps;
};

}  // namespace

// Touching counts as overlapping: unit spheres 2 apart overlap, at 2.01 they don't.
TEST(ShapeTests, OverlapTable) {
  const Shape unitBox = Shape::Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  const Shape upright = Shape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f);  // 2 tall, radius 0.5
  // Several rows bracket a threshold. The corner of the box turned 45 degrees lies at x = 0.707,
  // 0.393 from a centre at 1.1, so radius 0.35 falls short and 0.4 reaches. The upright capsule is
  // sqrt(0.3² + 0.3²) = 0.424 from the box edge, so 0.4 misses and 0.43 hits. Near the unit box's
  // corner the sphere is only 0.4 away on each axis but 0.693 in a straight line, which a per-axis
  // comparison with its 0.6 radius would get wrong.
  const OverlapCase cases[] = {
      {"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.01f, 0, 0}, 1), false},
      {"spheres touching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2, 0, 0}, 1), true},
      {"sphere near box corner", Shape::Sphere({0.9f, 0.9f, 0.9f}, 0.6f), unitBox, false},
      {"sphere at box face", Shape::Sphere({0.9f, 0, 0}, 0.45f), unitBox, true},
      {"sphere inside box", Shape::Sphere({0.1f, 0, 0}, 0.01f), unitBox, true},
      {"sphere short of a rotated box corner", Shape::Sphere({1.1f, 0, 0}, 0.35f),
       RotatedBox({0, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"sphere reaching a rotated box corner", Shape::Sphere({1.1f, 0, 0}, 0.4f),
       RotatedBox({0, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"sphere beside rotated box face", Shape::Sphere({0.8f, 0, 0.8f}, 0.35f),
       RotatedBox({0, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"sphere over capsule cap", Shape::Sphere({0, 1.4f, 0}, 0.41f), upright, true},
      {"sphere beside capsule", Shape::Sphere({1.1f, 0, 0}, 0.5f), upright, false},
      {"parallel capsules", upright, Shape::Capsule({0.99f, -0.5f, 0}, {0.99f, 0.5f, 0}, 0.5f), true},
      {"crossed capsules apart", upright, Shape::Capsule({-1, 0, 1.1f}, {1, 0, 1.1f}, 0.5f), false},
      {"capsule through box", Shape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), unitBox, true},
      {"capsule beside box edge", Shape::Capsule({0.8f, -3, 0.8f}, {0.8f, 3, 0.8f}, 0.4f), unitBox, false},
      {"capsule near box edge", Shape::Capsule({0.8f, -3, 0.8f}, {0.8f, 3, 0.8f}, 0.43f), unitBox, true},
      {"capsule end over box", Shape::Capsule({0, 0.8f, 0}, {0, 3, 0}, 0.31f), unitBox, true},
      {"boxes apart", unitBox, Shape::Box({1.01f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"boxes touching", unitBox, Shape::Box({1, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
      // Only the edge axes separate these two.
      {"rotated boxes edge gap", RotatedBox({0, 0, 0}, {45, 0, 0}, {0.5f, 0.5f, 0.5f}),
       RotatedBox({0, 1.42f, 1.42f}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"rotated boxes overlapping", RotatedBox({0, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}),
       Shape::Box({1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(shapes::Overlaps(c.a, c.b), c.overlaps) << c.name;
    // The answer must not depend on argument order, including for pairs of different shape types.
    EXPECT_EQ(shapes::Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
  }
}

// `distance` and `normal` are compared only when `hits` is true; rows that miss fill them with
// zeros.
struct RayCase {
  std::string name;
  Shape shape;
  glm::vec3 origin, direction;
  float maxDistance;
  bool hits;
  float distance;
  glm::vec3 normal;
};

TEST(ShapeTests, RaycastTable) {
  // Centre -0.5 plus half height 0.5 puts the top face at y = 0, so heights above the ground equal
  // y.
  const Shape ground = Shape::Box({0, -0.5f, 0}, {50, 0.5f, 50});
  // A ray starting inside a shape is expected to miss. For the rotated box, the near corner is at
  // x = 5 - 0.707 and the ray passes 0.1 to its side; on a 45-degree face that adds 0.1, giving
  // 5.1 - 0.707 = 4.393.
  const RayCase cases[] = {
      {"down onto the ground", ground, {3, 1, 4}, {0, -1, 0}, 5, true, 1, {0, 1, 0}},
      {"ground out of reach", ground, {3, 6, 4}, {0, -1, 0}, 5, false, 0, {}},
      {"starting inside the ground", ground, {0, -0.2f, 0}, {0, -1, 0}, 5, false, 0, {}},
      {"sphere front", Shape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 10, true, 4, {0, 0, -1}},
      {"sphere missed", Shape::Sphere({0, 1.01f, 5}, 1), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
      {"sphere behind", Shape::Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
      {"rotated box face next to its corner", RotatedBox({5, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}), {0, 0, 0.1f},
       {1, 0, 0}, 10, true, 5.1f - std::sqrt(0.5f), {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
      {"capsule side", Shape::Capsule({3, -1, 0}, {3, 1, 0}, 0.5f), {0, 0.5f, 0}, {1, 0, 0}, 10, true, 2.5f,
       {-1, 0, 0}},
      {"capsule cap from above", Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 5, 0}, {0, -1, 0}, 10, true, 3.5f,
       {0, 1, 0}},
      {"capsule along its axis, beside it", Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), {0.6f, 5, 0}, {0, -1, 0},
       10, false, 0, {}},
  };
  for (const RayCase& c : cases) {
    // Neither start value matches a row that hits, so a hit that leaves its outputs unwritten
    // fails.
    float t = -1;
    glm::vec3 n(0);
    const bool hit = shapes::Raycast(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance, t, n);
    // Fatal, so the first wrong hit or miss ends the whole table.
    ASSERT_EQ(hit, c.hits) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(t, c.distance, 1e-4f) << c.name;
    ExpectNear(n, c.normal);
  }
}

// The normal points from the second shape towards the first, the way the first must move to get
// free, and the point lies on the second shape's surface.
TEST(ShapeTests, ContactGivesDepthNormalAndPointOnTheOtherSurface) {
  const Shape ground = Shape::Box({0, -0.5f, 0}, {50, 0.5f, 50});
  // A ball sunk 0.1 into the ground.
  shapes::ContactInfo c = shapes::Contact(Shape::Sphere({2, 0.4f, 3}, 0.5f), ground);
  EXPECT_NEAR(c.depth, 0.1f, 1e-5f);
  ExpectNear(c.normal, {0, 1, 0});
  ExpectNear(c.point, {2, 0, 3});

  // The same seen from the ground: normal and point turn to the ball's side.
  c = shapes::Contact(ground, Shape::Sphere({2, 0.4f, 3}, 0.5f));
  EXPECT_NEAR(c.depth, 0.1f, 1e-5f);
  ExpectNear(c.normal, {0, -1, 0});
  // The point is now the ball's lowest one, at 0.4 - 0.5 = -0.1.
  ExpectNear(c.point, {2, -0.1f, 3});

  // A sphere whose centre is inside a box leaves through the nearest face.
  c = shapes::Contact(Shape::Sphere({0.4f, 0, 0}, 0.2f), Shape::Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
  ExpectNear(c.normal, {1, 0, 0});
  // The centre is 0.1 from the face at x = 0.5, and the radius of 0.2 must clear it too: 0.1 + 0.2
  // = 0.3.
  EXPECT_NEAR(c.depth, 0.3f, 1e-5f);

  // A lying capsule sunk into the ground and a box resting on it.
  c = shapes::Contact(Shape::Capsule({-1, 0.3f, 0}, {1, 0.3f, 0}, 0.5f), ground);
  EXPECT_NEAR(c.depth, 0.2f, 1e-5f);
  ExpectNear(c.normal, {0, 1, 0});
  // Only the height is checked, since every point along the lying capsule is equally deep.
  EXPECT_NEAR(c.point.y, 0, 1e-5f);
  c = shapes::Contact(Shape::Box({1, 0.45f, 1}, {0.5f, 0.5f, 0.5f}), ground);
  EXPECT_NEAR(c.depth, 0.05f, 1e-5f);
  ExpectNear(c.normal, {0, 1, 0});
  // The whole bottom face is equally deep, and the expected point is its middle, raised to the
  // ground's surface.
  ExpectNear(c.point, {1, 0, 1});

  // Apart: the gap comes back as a negative depth.
  c = shapes::Contact(Shape::Sphere({0, 3, 0}, 1), Shape::Sphere({0, 0, 0}, 1));
  // Centres 3 apart minus two radii of 1 leave a gap of 1.
  EXPECT_NEAR(c.depth, -1.0f, 1e-5f);
}

TEST(ShapeTests, ClosestPointIsOnTheSurfaceOrThePointItself) {
  const Shape box = RotatedBox({0, 0, 0}, {0, 90, 0}, {2, 1, 0.5f});  // long along world Z
  ExpectNear(shapes::ClosestPoint(box, {0, 0, 5}), {0, 0, 2});
  // A point inside comes back unchanged rather than being pushed out to the surface.
  ExpectNear(shapes::ClosestPoint(box, {0.1f, 0.2f, 0.3f}), {0.1f, 0.2f, 0.3f});
  const Shape capsule = Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
  ExpectNear(shapes::ClosestPoint(capsule, {3, 0.5f, 0}), {0.5f, 0.5f, 0});
  // Beyond the end, the nearest point of the inner segment is its tip at y = 1, and the radius
  // adds 0.5.
  ExpectNear(shapes::ClosestPoint(capsule, {0, 4, 0}), {0, 1.5f, 0});
}
