/*
 * Checks that sphere overlaps and raycasts in a physics world return exactly the colliders they
 * should, in a fixed order. A parameterised fixture fills a scene from a seeded generator and
 * compares the grid's answers with a plain loop over its own collider list, at four cell sizes and
 * again after moves and edits. The remaining tests use small hand-placed scenes where the expected
 * names and distances can be worked out on paper. Transform changes reach the world at a sync
 * point, so the tests sync or step between moving something and asking about it, except where the
 * delay or automatic syncing is itself under test. The last two tests cover the static facade,
 * which follows the current scene, and the layer table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"
#include "engine/random/Random.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Layers;
using engine::PhysicsWorld;
using engine::QueryTriggers;
using engine::Scene;
using namespace physics_test;
namespace shapes = engine::shapes;
namespace math = engine::math;

namespace {

// A cluttered world of every shape, size, rotation and layer, plus one collider too large for
// the grid, checked against brute force.
class RandomWorld : public ::testing::TestWithParam<float> {
 protected:
  // Runs before each parameterised test, with the cell size as the parameter. The ground goes in
  // first and takes index 0, so object i sits at index i + 1. Later code relies on that to leave
  // the ground alone and to know a collider's type from its index.
  void SetUp() override {
    world = &PhysicsWorld::Of(scene);
    ASSERT_TRUE(world->SetCellSize(GetParam()));
    GameObject& ground = MakeObject(scene, "ground", {0, -0.5f, 0}, Layers::kGround);
    colliders.push_back(&AddBox(ground, {400, 1, 400}));
    for (int i = 0; i < 300; ++i) {
      GameObject& go = MakeObject(scene, "c" + std::to_string(i),
                                  {rng.Range(-40.0f, 40.0f), rng.Range(-2.0f, 6.0f), rng.Range(-40.0f, 40.0f)},
                                  i % 17 == 0 ? 40 : rng.Range(0, 32));  // 40: no mask selects it
      // The rotation is set before the collider is added, and a second angle about another axis
      // tilts boxes and capsules out of the horizontal plane, so their world bounds are larger
      // than their own sizes.
      go.transform().SetRotation(math::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0));
      Collider* c = nullptr;
      // The type cycles with i, so index 1 holds a sphere, index 2 a box, index 3 a capsule, index
      // 4 a sphere again, and so on.
      switch (i % 3) {
        case 0:
          c = &AddSphere(go, rng.Range(0.1f, 3.0f));
          break;
        case 1:
          c = &AddBox(go, {rng.Range(0.1f, 6.0f), rng.Range(0.1f, 2.0f), rng.Range(0.1f, 4.0f)});
          break;
        default:
          c = &go.AddComponent<engine::CapsuleCollider>(rng.Range(0.2f, 1.0f), rng.Range(0.5f, 5.0f));
          break;
      }
      c->SetTrigger(rng.Chance(0.3f));
      colliders.push_back(c);
    }
  }

  // The reference answer: it tests each collider's world shape directly, with no grid involved.
  // Colliders that are switched off drop out through IsInWorld, and the sort by creation order
  // gives the order the world must return, so the vectors can be compared whole.
  std::vector<Collider*> BruteOverlap(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    for (Collider* c : colliders) {
      if (!c->IsInWorld() || !Layers::Contains(mask, c->gameObject().Layer())) continue;
      if (triggers == QueryTriggers::kIgnore && c->IsTrigger()) continue;
      if (shapes::OverlapsSphere(c->WorldShape(), center, radius)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    return out;
  }

  // Asks the same question through three entry points and expects one answer. A failed ASSERT
  // leaves this helper but not the calling test, which goes on to its next step. The generator's
  // seed is fixed, so a reported query number means the same query on the next run.
  void CheckQueries(int count) {
    for (int q = 0; q < count; ++q) {
      const glm::vec3 center(rng.Range(-50.0f, 50.0f), rng.Range(-3.0f, 8.0f), rng.Range(-50.0f, 50.0f));
      // Every tenth sphere is large, 10 to 60 units, and takes in many cells; the others go down
      // to radius 0, a bare point. Centres reach 50 while the small colliders stay within 40, so
      // some queries fall outside the clutter.
      const float radius = q % 10 == 0 ? rng.Range(10.0f, 60.0f) : rng.Range(0.0f, 8.0f);
      // Every fourth query selects all layers and the rest use 32 random bits. Multiples of four
      // are even, so the all-layer queries also include triggers.
      const LayerMask mask = q % 4 == 0 ? Layers::kAllLayers : static_cast<LayerMask>(rng.NextUInt());
      const QueryTriggers triggers = q % 2 ? QueryTriggers::kIgnore : QueryTriggers::kInclude;
      const auto expected = BruteOverlap(center, radius, mask, triggers);
      ASSERT_EQ(world->OverlapSphere(center, radius, mask, triggers), expected) << "query " << q;
      const auto view = world->OverlapSphereView(center, radius, mask, triggers);
      ASSERT_EQ(std::vector<Collider*>(view.begin(), view.end()), expected) << "query " << q;
      ASSERT_EQ(world->CheckSphere(center, radius, mask, triggers), !expected.empty()) << "query " << q;
    }
  }

  // Compares the nearest hit and the full hit list with a direct test of every collider. The
  // normals from the reference test are not compared here; the hand-placed ray test checks those.
  void CheckRays(int count) {
    for (int q = 0; q < count; ++q) {
      const glm::vec3 origin(rng.Range(-60.0f, 60.0f), rng.Range(-1.0f, 20.0f), rng.Range(-60.0f, 60.0f));
      // Every third ray is pushed downward. The random part has a y of at most 1, so after adding
      // -2 the ray must descend: (0.6, 0.5, 0) becomes (0.6, -1.5, 0), about (0.37, -0.93, 0) once
      // normalised.
      const glm::vec3 dir = glm::normalize(rng.InsideUnitSphere() + glm::vec3(0, q % 3 == 0 ? -2.0f : 0.0f, 0));
      const float maxDistance = q % 5 == 0 ? PhysicsWorld::kInfinity : rng.Range(1.0f, 80.0f);
      const LayerMask mask = q % 4 == 0 ? Layers::kAllLayers : static_cast<LayerMask>(rng.NextUInt());
      struct Expected {
        Collider* c;
        float t;
      };
      std::vector<Expected> all;
      for (Collider* c : colliders) {
        float t = 0;
        glm::vec3 n;
        // No trigger filter here: the world's ray calls below leave that argument out, and their
        // default includes triggers.
        if (c->IsInWorld() && Layers::Contains(mask, c->gameObject().Layer()) &&
            shapes::Raycast(c->WorldShape(), origin, dir, maxDistance, t, n)) {
          all.push_back({c, t});
        }
      }
      // Nearest first, with equal distances settled by creation order. Without the second rule two
      // colliders at the same distance could come out either way and the element-by-element
      // comparison would not be reliable.
      std::stable_sort(all.begin(), all.end(), [](const Expected& a, const Expected& b) {
        return a.t < b.t || (a.t == b.t && a.c->CreationOrder() < b.c->CreationOrder());
      });
      const auto hit = world->Raycast(origin, dir, maxDistance, mask);
      ASSERT_EQ(hit.has_value(), !all.empty()) << "ray " << q;
      const auto hits = world->RaycastAll(origin, dir, maxDistance, mask);
      ASSERT_EQ(hits.size(), all.size()) << "ray " << q;
      // Both optional and list are known to be empty here, so stop before reading hit or all[0].
      // Past this point the sizes are known to match, which keeps hits[i] in range in the loop
      // below.
      if (all.empty()) continue;
      EXPECT_EQ(hit->collider, all[0].c) << "ray " << q;
      EXPECT_NEAR(hit->distance, all[0].t, 1e-3f) << "ray " << q;
      for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(hits[i].collider, all[i].c) << "ray " << q;
    }
  }

  Scene scene;
  PhysicsWorld* world = nullptr;
  engine::Random rng{42};
  // In creation order, ground first. Entries stay for the whole test even when switched off; the
  // reference loops skip those themselves.
  std::vector<Collider*> colliders;
};

}  // namespace

// The sync puts the world and the reference loop on the same poses before the first question.
TEST_P(RandomWorld, QueriesMatchBruteForceInCreationOrder) {
  world->SyncTransforms();
  CheckQueries(300);
  CheckRays(200);
}

TEST_P(RandomWorld, QueriesFollowMovesEditsAndSwitchingOff) {
  world->SyncTransforms();
  // A few moves are patched into the grid; many rebuild it. Both must stay exact.
  for (int round = 0; round < 6; ++round) {
    // Even rounds move 3 of the 301 colliders and odd rounds 60, to land on either side of the
    // choice between patching and rebuilding.
    const int moves = round % 2 == 0 ? 3 : 60;
    for (int i = 0; i < moves; ++i) {
      // Starting at 1 spares the ground. The integer Range must exclude its upper end, or this
      // index could run one past the vector. The same collider may be drawn twice in a round.
      Collider* c = colliders[static_cast<std::size_t>(rng.Range(1, static_cast<int>(colliders.size())))];
      c->transform().SetPosition({rng.Range(-40.0f, 40.0f), rng.Range(-2.0f, 6.0f), rng.Range(-40.0f, 40.0f)});
    }
    if (round == 2) {
      // Indices 5, 8, 11 up to 38 are twelve boxes. They stay off through rounds 2 and 3, and a
      // move may pick one meanwhile, so switching it back on must use its new place and not the
      // one it left.
      for (std::size_t i = 5; i < 40; i += 3) colliders[i]->SetEnabled(false);
      // The cast holds because index 1 was made with i = 0, the sphere case.
      static_cast<engine::SphereCollider*>(colliders[1])->SetRadius(9.0f);  // edits count at once
    }
    if (round == 4) {
      for (std::size_t i = 5; i < 40; i += 3) colliders[i]->SetEnabled(true);
    }
    world->SyncTransforms();
    CheckQueries(60);
    CheckRays(40);
  }
}

// From cells far smaller than many colliders, where a sphere of radius 3 spans about 12 cells
// along an axis at size 0.5, to cells of 40 that split the 80-unit field into very few.
INSTANTIATE_TEST_SUITE_P(CellSizes, RandomWorld, ::testing::Values(0.5f, 3.0f, 8.0f, 40.0f));

TEST(Queries, OrderIsCreationOrderWhateverThePlaceAndEnableHistory) {
  Scene scene;
  // Created in the order a, b, c, but placed so that c's cell comes first and a's last.
  GameObject& a = MakeObject(scene, "a", {30, 0, 30});
  GameObject& b = MakeObject(scene, "b", {0, 0, 0});
  GameObject& c = MakeObject(scene, "c", {-30, 0, -30});
  // The spheres lie about 42 units from the origin at most, so the radius of 50 used below reaches
  // all three.
  for (GameObject* go : {&a, &b, &c}) AddSphere(*go, 1);
  auto& world = PhysicsWorld::Of(scene);
  const std::vector<std::string> all{"a", "b", "c"};
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 50)), all);
  // Switched off as b then a, and back on as a then b. A list that appended on enabling would now
  // read c, a, b; the query must still say a, b, c.
  b.GetComponent<Collider>()->SetEnabled(false);
  a.SetActive(false);
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 50)), std::vector<std::string>{"c"});
  a.SetActive(true);
  b.GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 50)), all);
  // Ties keep this order through a stable sort by distance.
  auto found = world.OverlapSphere({0, 0, 0}, 50);
  // A comparator that is false for every pair makes all elements equal, so a stable sort has to
  // leave them as they were.
  std::stable_sort(found.begin(), found.end(), [](Collider*, Collider*) { return false; });
  EXPECT_EQ(Names(found), all);
}

TEST(Queries, LayerMaskAndTriggerParameter) {
  Scene scene;
  // The spheres at x = 1 and x = -1 have radius 1 and touch the origin, so the probe of radius 0.5
  // reaches all three. Only the mask and the trigger setting decide each result.
  AddSphere(MakeObject(scene, "enemy", {0, 0, 0}, Layers::kEnemy), 1);
  AddSphere(MakeObject(scene, "trapZone", {1, 0, 0}, Layers::kTrap), 1, true);
  AddSphere(MakeObject(scene, "player", {-1, 0, 0}, Layers::kPlayer), 1);
  auto& world = PhysicsWorld::Of(scene);
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  // The trap is both on its own layer and a trigger, so its mask combined with kIgnore leaves
  // nothing. An unknown layer name adds no bit and does not spoil the other names in the mask.
  const Case cases[] = {
      {Layers::kAllLayers, QueryTriggers::kInclude, {"enemy", "trapZone", "player"}},
      {Layers::kAllLayers, QueryTriggers::kIgnore, {"enemy", "player"}},
      {Layers::GetMask({"Enemy", "Trap"}), QueryTriggers::kInclude, {"enemy", "trapZone"}},
      {Layers::GetMask({"Trap"}), QueryTriggers::kIgnore, {}},
      {Layers::GetMask({"Player", "NoSuchLayer"}), QueryTriggers::kInclude, {"player"}},
      {Layers::kNothing, QueryTriggers::kInclude, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 0.5f, c.mask, c.triggers)), c.expected) << c.mask;
    EXPECT_EQ(world.CheckSphere({0, 0, 0}, 0.5f, c.mask, c.triggers), !c.expected.empty()) << c.mask;
  }
}

TEST(Queries, NonAllocKeepsTheOldestThatFitAndWritesNothingBeyond) {
  Scene scene;
  // s0 sits at x = 4 and s4 at x = 0, so creation order runs against x.
  for (int i = 0; i < 5; ++i) AddSphere(MakeObject(scene, "s" + std::to_string(i), {4.0f - i, 0, 0}), 0.5f);
  auto& world = PhysicsWorld::Of(scene);
  std::array<Collider*, 4> buffer{};
  // A recognisable non-null value for the slot past the span. It is compared and never
  // dereferenced.
  Collider* sentinel = reinterpret_cast<Collider*>(&buffer);
  buffer[3] = sentinel;
  // All five spheres are in reach but three fit. The oldest win, not the nearest: s3 is 1 unit
  // from the centre and is dropped, while s0 at 2 units is kept.
  const std::size_t n = world.OverlapSphereNonAlloc({2, 0, 0}, 10, std::span<Collider*>(buffer.data(), 3));
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(buffer[0]->gameObject().Name(), "s0");
  EXPECT_EQ(buffer[2]->gameObject().Name(), "s2");
  EXPECT_EQ(buffer[3], sentinel);
  EXPECT_EQ(world.OverlapSphereNonAlloc({2, 0, 0}, 10, std::span<Collider*>()), 0u);
  // The ten old null entries must be gone afterwards; the returned count is the vector's new
  // content, not an addition to it.
  std::vector<Collider*> reused(10, nullptr);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.6f, reused), 2u);  // s3 and s4 at x 1 and 0
  EXPECT_EQ(Names(reused), (std::vector<std::string>{"s3", "s4"}));
}

TEST(Queries, BadInputFindsNothing) {
  Scene scene;
  AddSphere(MakeObject(scene, "s", {0, 0, 0}), 1);
  auto& world = PhysicsWorld::Of(scene);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(world.OverlapSphere({nan, 0, 0}, 1).empty());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1).empty());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, nan).empty());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, inf).empty());
  EXPECT_FALSE(world.CheckSphere({inf, 0, 0}, 1));
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, 0, 0}).has_value());
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, nan, 0}).has_value());
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, -1).has_value());
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, nan).has_value());
  EXPECT_TRUE(world.RaycastAll({nan, 5, 0}, {0, -1, 0}).empty());
  // A direction this short counts as none: its squared length, 1e-40, is below the normal range of
  // a float and cannot be normalised dependably.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1e-20f, 0}).has_value());
  EXPECT_FALSE(world.SetCellSize(0));
  EXPECT_FALSE(world.SetCellSize(nan));

  // A collider at a non-finite or enormous place is never found and breaks nothing.
  GameObject& lost = MakeObject(scene, "lost", {nan, 0, 0});
  AddSphere(lost, 1);
  AddSphere(MakeObject(scene, "beyond", {1e30f, 0, -1e30f}), 1e29f);
  AddSphere(MakeObject(scene, "far", {1e6f, 0, -1e6f}), 1);
  scene.Run(2);
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 2)), std::vector<std::string>{"s"});
  // Even a query at its own centre does not find the enormous sphere, while the one at 1e6 is
  // still found normally.
  EXPECT_TRUE(world.OverlapSphere({1e30f, 0, -1e30f}, 1).empty());
  EXPECT_EQ(Names(world.OverlapSphere({1e6f, 0, -1e6f}, 1)), std::vector<std::string>{"far"});
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}).has_value());
  // The ray runs through the centres of both distant spheres, yet reports one. The direction has
  // length √2, but distances are in world units.
  const auto hits = world.RaycastAll({0, 0, 0}, {1, 0, -1});  // s holds the origin: not hit
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->gameObject().Name(), "far");
  // The centre is √2 × 1e6 away and the surface 1 nearer. Floats near 1.4 million are 0.125 apart,
  // hence the wide tolerance.
  EXPECT_NEAR(hits[0].distance, std::sqrt(2.0f) * 1e6f - 1, 1.0f);
}

TEST(Queries, SwitchedOffAndDestroyedCollidersAreNotFound) {
  Scene scene;
  GameObject& parent = MakeObject(scene, "parent", {0, 0, 0});
  GameObject& child = scene.CreateObject("child", &parent.transform());
  AddSphere(child, 1);
  GameObject& other = MakeObject(scene, "other", {0.5f, 0, 0});
  auto& otherCollider = AddSphere(other, 1);
  auto& world = PhysicsWorld::Of(scene);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f).size(), 2u);
  // Two ways of going missing: the child through its inactive parent, the other through its own
  // collider's switch. Both take effect without a sync.
  parent.SetActive(false);
  otherCollider.SetEnabled(false);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.1f).empty());
  parent.SetActive(true);
  otherCollider.SetEnabled(true);
  scene.Destroy(other);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f).size(), 2u);  // still there until the end of the step
  scene.Step();
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 0.1f)), std::vector<std::string>{"child"});
  EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST(Queries, TransformMovesAreSeenAtSyncPointsAndEditsAtOnce) {
  Scene scene;
  GameObject& go = MakeObject(scene, "mover", {0, 0, 0});
  auto& sphere = AddSphere(go, 1);
  auto& world = PhysicsWorld::Of(scene);
  EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0.1f));

  go.transform().SetPosition({20, 0, 0});
  EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0.1f)) << "not synced yet";
  world.SyncTransforms();
  EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 0.1f));
  EXPECT_TRUE(world.CheckSphere({20, 0, 0}, 0.1f));

  go.transform().SetPosition({-20, 0, 0});
  scene.Step();  // a physics step, Update and LateUpdate all sync
  EXPECT_TRUE(world.CheckSphere({-20, 0, 0}, 0.1f));

  // With automatic syncing the query itself picks up the pending move. It is switched off again so
  // that the collider edits below have to show without its help.
  world.SetAutoSyncTransforms(true);
  go.transform().SetPosition({0, 0, 40});
  EXPECT_TRUE(world.CheckSphere({0, 0, 40}, 0.1f));
  world.SetAutoSyncTransforms(false);

  // The centre is at z = 40, so radius 5 reaches down to 35 and covers 35.5; the old radius of 1
  // would stop at 39.
  sphere.SetRadius(5);
  EXPECT_TRUE(world.CheckSphere({0, 0, 35.5f}, 0.1f));
  // The offset moves the centre to z = 50 and the far side to 55. Without it the sphere would end
  // at 45, short of the probe at 54.
  sphere.SetCenter({0, 0, 10});
  EXPECT_TRUE(world.CheckSphere({0, 0, 54}, 0.1f));
  sphere.SetTrigger(true);
  EXPECT_FALSE(world.CheckSphere({0, 0, 50}, 0.1f, Layers::kAllLayers, QueryTriggers::kIgnore));
  go.SetLayer(Layers::kEnemy);
  world.SyncTransforms();
  EXPECT_TRUE(world.CheckSphere({0, 0, 50}, 0.1f, Layers::GetMask({"Enemy"})));
}

TEST(Queries, CollidersFollowParentScaleRotationAndTheirOwnCenter) {
  Scene scene;
  GameObject& parent = MakeObject(scene, "parent", {10, 0, 0});
  parent.transform().SetRotation(math::Euler(0, 90, 0));  // local +Z becomes world +X
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& box = scene.CreateObject("box", &parent.transform());
  box.AddComponent<engine::BoxCollider>(glm::vec3(1, 1, 4), glm::vec3(0, 0, 1));  // 8 long along world X
  auto& world = PhysicsWorld::Of(scene);
  // World box: centre (12, 0, 0), half extents 4 along X, 1 along Y and Z.
  EXPECT_TRUE(world.CheckSphere({15.9f, 0, 0}, 0.01f));
  // The box ends at 12 + 4 = 16 along X and at 1 along Z, so the probes sit 0.1 to either side of
  // those faces. If the parent's scale were ignored, the box would end at 13.
  EXPECT_FALSE(world.CheckSphere({16.1f, 0, 0}, 0.01f));
  EXPECT_FALSE(world.CheckSphere({12, 0, 1.1f}, 0.01f));

  GameObject& capsule = MakeObject(scene, "capsule", {0, 0, 0});
  auto& cc = capsule.AddComponent<engine::CapsuleCollider>(0.5f, 3.0f);
  ASSERT_TRUE(cc.SetDirection(2));
  // A refused direction must leave the capsule along Z, which the checks below depend on.
  EXPECT_FALSE(cc.SetDirection(3));
  capsule.transform().SetLocalScale({1, 1, 2});  // 6 long along Z
  world.SyncTransforms();
  // Height 3 doubled by the Z scale gives ends at ±3. X and Y are unscaled, so the radius stays
  // 0.5 and a probe at y = 0.55 misses.
  EXPECT_TRUE(world.CheckSphere({0, 0, 2.95f}, 0.01f));
  EXPECT_FALSE(world.CheckSphere({0, 0, 3.05f}, 0.01f));
  EXPECT_FALSE(world.CheckSphere({0, 0.55f, 0}, 0.01f));
}

TEST(Queries, RaycastReportsTheNearestHitWithPointNormalAndTransform) {
  Scene scene;
  GameObject& ground = MakeObject(scene, "ground", {0, -0.5f, 0}, Layers::kGround);
  AddBox(ground, {100, 1, 100});
  GameObject& crate = MakeObject(scene, "crate", {0, 1, 10});
  AddBox(crate, {2, 2, 2});
  GameObject& near = MakeObject(scene, "near", {0, 1, 5});
  AddSphere(near, 0.5f, true);
  auto& world = PhysicsWorld::Of(scene);

  // Straight down onto the ground, as an acid shot looks for where its pool goes.
  auto hit = world.Raycast({3, 1, 3}, {0, -1, 0}, 5, Layers::GetMask({"Ground"}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), "ground");
  EXPECT_EQ(hit->transform, &ground.transform());
  EXPECT_NEAR(hit->distance, 1.0f, 1e-5f);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
  // Five units down from 6.5 ends at 1.5, above the ground's top at 0.
  EXPECT_FALSE(world.Raycast({3, 6.5f, 3}, {0, -1, 0}, 5, Layers::GetMask({"Ground"})).has_value());

  // Along +Z: the trigger first, unless triggers are ignored.
  hit = world.Raycast({0, 1, 0}, {0, 0, 2});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), "near");
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
  hit = world.Raycast({0, 1, 0}, {0, 0, 1}, PhysicsWorld::kInfinity, Layers::kAllLayers, QueryTriggers::kIgnore);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), "crate");
  EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
  // The crate's near face is at z = 9, so a limit of 8.9 falls just short.
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, 0, 1}, 8.9f, Layers::kAllLayers, QueryTriggers::kIgnore).has_value());

  // From inside the crate the crate is not hit.
  hit = world.Raycast({0, 1, 10}, {0, 0, -1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), "near");

  const auto all = world.RaycastAll({0, 1, -5}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject().Name(), "near");
  EXPECT_EQ(all[1].collider->gameObject().Name(), "crate");

  // A long ray across many cells reaches a collider far away.
  GameObject& far = MakeObject(scene, "far", {800, 1, 600});
  AddSphere(far, 1);
  for (int i = 0; i < 40; ++i) AddSphere(MakeObject(scene, "post", {i * 20.0f, 1, -30}), 0.5f);
  for (float cellSize : {2.0f, 8.0f, 100.0f}) {
    ASSERT_TRUE(world.SetCellSize(cellSize));  // rebuilds: everything but the ground is in the grid
    // The target is 1000 away, as 800, 600 and 1000 form a 3-4-5 triangle, and its radius of 1
    // makes the hit 999.
    hit = world.Raycast({0, 1, 0}, {800, 0, 600}, PhysicsWorld::kInfinity, Layers::kAllLayers, QueryTriggers::kIgnore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), "far");
    EXPECT_NEAR(hit->distance, 999.0f, 1e-2f);
    // The posts stand at x = 0 to 780 in steps of 20, and the ray covers -10 to 990 along their
    // row, so a walk through the grid that skipped a cell would lose one.
    EXPECT_EQ(world.RaycastAll({-10, 1, -30}, {1, 0, 0}, 1000).size(), 40u);
  }
}

TEST(Queries, PhysicsFacadeUsesTheCurrentScene) {
  Scene first;
  AddSphere(MakeObject(first, "inFirst", {0, 0, 0}), 1);
  Scene second;
  AddSphere(MakeObject(second, "inSecond", {0, 0, 0}), 1);
  // Constructing a scene makes it current, so the later of the two answers until MakeCurrent
  // switches back.
  EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1)), std::vector<std::string>{"inSecond"});
  first.MakeCurrent();
  EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1)), std::vector<std::string>{"inFirst"});
  std::array<Collider*, 2> buffer{};
  EXPECT_EQ(engine::Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, buffer), 1u);
  EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 0}, 1));
  EXPECT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}).has_value());
  // Gravity belongs to one scene's world: setting it through the facade changes the first and
  // leaves the second at its default.
  engine::Physics::SetGravity({0, -3, 0});
  EXPECT_EQ(engine::Physics::Gravity(), glm::vec3(0, -3, 0));
  EXPECT_EQ(PhysicsWorld::Of(second).Gravity(), glm::vec3(0, -9.81f, 0));
}

TEST(Layers, NamesIndicesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ground"), Layers::kGround);
  EXPECT_EQ(Layers::NameToLayer("ground"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  for (const char* name : {"Ground", "Player", "Enemy", "Trap", "Train", "Platform"}) {
    EXPECT_EQ(Layers::LayerToName(Layers::NameToLayer(name)), name);
  }
  // Layer 31 is valid but unnamed, while -1 and 32 are out of range; all give an empty name.
  EXPECT_EQ(Layers::LayerToName(31), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::GetMask({"Player", "Trap"}), (1u << Layers::kPlayer) | (1u << Layers::kTrap));
  EXPECT_EQ(Layers::GetMask({}), 0u);
  // An index outside 0 to 31 gives an empty mask. Shifting a 32-bit value by 40 would be
  // undefined, so it has to be caught before the shift.
  EXPECT_EQ(Layers::MaskOf(40), 0u);
  EXPECT_EQ(Layers::MaskOf(31), 0x80000000u);

  EXPECT_FALSE(Layers::Define(Layers::kGround, "Other"));  // fixed
  EXPECT_FALSE(Layers::Define(12, "Enemy"));               // name taken
  EXPECT_FALSE(Layers::Define(40, "Far"));
  // A free slot takes a name once. Repeating the same pair succeeds, so several callers may define
  // it, but a second name for the slot is refused and the first stays. The table is static and
  // nothing here undoes the entry, so other tests in the process may see it.
  EXPECT_TRUE(Layers::Define(20, "Obstacle"));
  EXPECT_TRUE(Layers::Define(20, "Obstacle"));  // again, the same: fine
  EXPECT_FALSE(Layers::Define(20, "Rock"));
  EXPECT_EQ(Layers::NameToLayer("Obstacle"), 20);
}
