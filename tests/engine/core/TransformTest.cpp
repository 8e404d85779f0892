/*
 * Checks how a transform hierarchy turns local position, rotation and scale into world values.
 * Objects are linked through the parent argument of CreateObject or through SetParent, and world
 * values are then read back from the scene's transforms. Vectors are compared component by
 * component within a tolerance, because rotations leave small rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"

using engine::GameObject;
using engine::Scene;
namespace math = engine::math;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, ChildWorldPoseFollowsParent) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 2});
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(math::Euler(0, 90, 0));
  // Yaw 90 turns +Z to +X.
  ExpectNear(child.transform().Position(), {12, 0, 0});
  ExpectNear(child.transform().Forward(), {1, 0, 0});
  // Scale stretches the child's local offset before rotation and translation apply: 2 * 2 = 4
  // along +X, so the child moves from 12 to 14.
  parent.transform().SetLocalScale({2, 2, 2});
  ExpectNear(child.transform().Position(), {14, 0, 0});
  ExpectNear(child.transform().LossyScale(), {2, 2, 2});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalPose) {
  Scene scene;
  GameObject& anchor = scene.CreateObject("anchor");
  anchor.transform().SetPosition({5, 0, 0});
  anchor.transform().SetRotation(math::Euler(0, 90, 0));

  GameObject& a = scene.CreateObject("a");
  a.transform().SetPosition({1, 2, 3});
  // With true the world position stays, so the local one has to be recomputed against the moved
  // and turned anchor.
  a.transform().SetParent(&anchor.transform(), true);
  ExpectNear(a.transform().Position(), {1, 2, 3});

  GameObject& b = scene.CreateObject("b");
  b.transform().SetPosition({0, 0, 1});
  // With false the local numbers stay: (0, 0, 1) turned by yaw 90 is (1, 0, 0), and the anchor's 5
  // makes it 6.
  b.transform().SetParent(&anchor.transform(), false);
  ExpectNear(b.transform().LocalPosition(), {0, 0, 1});
  ExpectNear(b.transform().Position(), {6, 0, 0});
}

TEST(Transform, ChildrenKeepOrderAndSiblingIndexMoves) {
  Scene scene;
  GameObject& p = scene.CreateObject("p");
  for (const char* n : {"a", "b", "c"}) scene.CreateObject(n, &p.transform());
  // Moving index 2 to the front shifts the others back by one, giving c, a, b.
  p.transform().GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(p.transform().GetChild(0)->gameObject().Name(), "c");
  EXPECT_EQ(p.transform().GetChild(1)->gameObject().Name(), "a");
  EXPECT_EQ(p.transform().Find("b")->gameObject().Name(), "b");
  EXPECT_EQ(p.transform().GetChild(7), nullptr);
}

TEST(Transform, PointConversionsRoundTrip) {
  Scene scene;
  GameObject& go = scene.CreateObject("go");
  go.transform().SetPosition({3, -1, 4});
  go.transform().SetRotation(math::Euler(10, 20, 30));
  go.transform().SetLocalScale({1, 2, 3});
  const glm::vec3 p{0.5f, -2.0f, 7.0f};
  ExpectNear(go.transform().InverseTransformPoint(go.transform().TransformPoint(p)), p);
  // p is not of unit length, so the pair must restore length as well as direction.
  ExpectNear(go.transform().InverseTransformDirection(go.transform().TransformDirection(p)), p);
}

TEST(Transform, CachedWorldPoseInvalidatedByGrandparentMove) {
  Scene scene;
  GameObject& g = scene.CreateObject("g");
  GameObject& p = scene.CreateObject("p", &g.transform());
  GameObject& c = scene.CreateObject("c", &p.transform());
  // This read makes the world pose be computed once before the grandparent moves; without it a
  // stale cached value could not show up below.
  ExpectNear(c.transform().Position(), {0, 0, 0});
  g.transform().SetPosition({0, 5, 0});
  ExpectNear(c.transform().Position(), {0, 5, 0});
  // Two writes with no read between them: the second must still reach c, even though its pose was
  // already out of date.
  g.transform().SetPosition({0, 6, 0});
  g.transform().SetPosition({0, 7, 0});
  ExpectNear(c.transform().Position(), {0, 7, 0});
}
