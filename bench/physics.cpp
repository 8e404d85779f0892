// The collision world against Bullet on the same world: 1,000 colliders (spheres, capsules and
// boxes) over a 200 × 200 level, and 2,000 sphere queries per step (radius 2 to 10, as enemies
// look for the character and traps look for enemies). One benchmark iteration is one step of
// 2,000 queries. Also: trigger-event generation with 1,000 moving colliders, and the heap
// allocations of a warm step of non-allocating queries.
//
// Bullet runs two ways: contactTest with a sphere object (its own exact overlap query), and its
// dynamic-tree broadphase (btDbvtBroadphase::aabbTest) followed by our exact shape test, which
// isolates the broadphase. BM_Compare_InTurn runs all three in turn in every iteration, so that
// the ratios hold on a loaded machine; main prints them at the end.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"

namespace {

// The heading that main prints and the benchmark names spell these counts out as text, so a change
// here has to be carried over there by hand.
constexpr int kColliders = 1000;
constexpr int kQueries = 2000;
// Half the side of the level: x and z run from -100 to 100. The moving colliders turn round at the
// same limit.
constexpr float kHalfSize = 100.0f;

// ---------------------------------------------------------------- the shared world description

enum class Kind { kSphere, kCapsule, kBox };
// One description feeds both worlds, so a body's index in the list names the same body in each.
// Which of the last three fields count depends on kind; the others are filled but not read.
struct Body {
  Kind kind;
  glm::vec3 position;
  float yawDegrees;
  float radius;    // sphere, capsule
  float height;    // capsule, whole length
  glm::vec3 size;  // box
};
struct Query {
  glm::vec3 center;
  float radius;
};

// Each body makes the same random calls in the same order whatever its kind, so changing the mix
// of kinds leaves the positions and sizes for a given seed as they were.
std::vector<Body> MakeBodies(std::uint64_t seed) {
  engine::Random rng(seed);
  std::vector<Body> out;
  for (int i = 0; i < kColliders; ++i) {
    Body b{};
    const float roll = rng.Value();
    // With rolls spread evenly over 0 to 1, about 600 bodies are spheres, 250 capsules and 150
    // boxes; a roll of 0.7, for example, gives a capsule.
    b.kind = roll < 0.6f ? Kind::kSphere : (roll < 0.85f ? Kind::kCapsule : Kind::kBox);
    b.position = {rng.Range(-kHalfSize, kHalfSize), rng.Range(0.0f, 2.0f), rng.Range(-kHalfSize, kHalfSize)};
    b.yawDegrees = rng.Range(0.0f, 360.0f);
    b.radius = rng.Range(0.3f, 1.0f);
    b.height = 2.0f;
    b.size = {rng.Range(1.0f, 3.0f), rng.Range(1.0f, 2.0f), rng.Range(1.0f, 3.0f)};
    // Replaces the radius already drawn instead of skipping the draw, which keeps the random
    // sequence in step. A radius of 0.4 leaves 1.2 of the 2.0 height for the straight part.
    if (b.kind == Kind::kCapsule) b.radius = 0.4f;
    out.push_back(b);
  }
  return out;
}

// Centres sit at a fixed height of 1, the middle of the 0 to 2 range of the bodies' positions, so
// the queries vary across the level only in x, z and radius.
std::vector<Query> MakeQueries(std::uint64_t seed) {
  engine::Random rng(seed);
  std::vector<Query> out;
  for (int i = 0; i < kQueries; ++i) {
    out.push_back({{rng.Range(-kHalfSize, kHalfSize), 1.0f, rng.Range(-kHalfSize, kHalfSize)}, rng.Range(2.0f, 10.0f)});
  }
  return out;
}

// ---------------------------------------------------------------- our world

struct OurWorld {
  // Adds exactly one collider per body in list order, so colliders[i] and worldShapes[i] both
  // belong to bodies[i]. The exact test on Bullet's candidates looks shapes up by that index.
  explicit OurWorld(const std::vector<Body>& bodies) {
    world = &engine::PhysicsWorld::Of(scene);
    for (const Body& b : bodies) {
      engine::GameObject& go = scene.CreateObject("c");
      go.transform().SetPosition(b.position);
      go.transform().SetRotation(engine::math::Euler(0, b.yawDegrees, 0));
      switch (b.kind) {
        case Kind::kSphere:
          colliders.push_back(&go.AddComponent<engine::SphereCollider>(b.radius));
          break;
        case Kind::kCapsule:
          colliders.push_back(&go.AddComponent<engine::CapsuleCollider>(b.radius, b.height));
          break;
        case Kind::kBox:
          colliders.push_back(&go.AddComponent<engine::BoxCollider>(b.size));
          break;
      }
    }
    // The transforms were set by hand just above, so the sync comes before the shapes are read.
    // The shapes are a snapshot: moving a collider later does not update worldShapes.
    world->SyncTransforms();
    for (engine::Collider* c : colliders) worldShapes.push_back(c->WorldShape());
  }
  engine::Scene scene;
  engine::PhysicsWorld* world = nullptr;
  std::vector<engine::Collider*> colliders;
  std::vector<engine::Shape> worldShapes;
};

// ---------------------------------------------------------------- Bullet's world

struct BulletWorld {
  // The query sphere's radius of 1 is only a starting value, since ContactTest sets the real one
  // before each query.
  explicit BulletWorld(const std::vector<Body>& bodies)
      : dispatcher(&config), world(&dispatcher, &broadphase, &config), queryShape(1.0f) {
    int index = 0;
    for (const Body& b : bodies) {
      std::unique_ptr<btCollisionShape> shape;
      switch (b.kind) {
        case Kind::kSphere:
          shape = std::make_unique<btSphereShape>(b.radius);
          break;
        case Kind::kCapsule:
          // Bullet wants the distance between the centres of the two caps, not the whole length:
          // 2.0 - 2 * 0.4 = 1.2.
          shape = std::make_unique<btCapsuleShape>(b.radius, b.height - 2 * b.radius);
          break;
        case Kind::kBox:
          // btBoxShape takes half extents, so a side of 3 is passed as 1.5.
          shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
          break;
      }
      auto object = std::make_unique<btCollisionObject>();
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(b.position.x, b.position.y, b.position.z));
      t.setRotation(btQuaternion(btVector3(0, 1, 0), b.yawDegrees * engine::math::kDeg2Rad));
      object->setWorldTransform(t);
      // Bullet keeps the raw pointer. The vectors below own shape and object, and moving a
      // unique_ptr into them does not move what it points to, so the address stays good as the
      // vectors grow.
      object->setCollisionShape(shape.get());
      // The user index is the body's place in the list. It selects the stamp in Counter and the
      // exact shape in Candidates, so it must follow the order in which OurWorld adds its
      // colliders.
      object->setUserIndex(index++);
      world.addCollisionObject(object.get());
      shapes.push_back(std::move(shape));
      objects.push_back(std::move(object));
    }
    world.updateAabbs();
    // The query object is never added to the world, so the broadphase cannot return it as a
    // candidate.
    queryObject.setCollisionShape(&queryShape);
    // Zero means not counted yet: currentStamp is raised before each test, so the first query
    // already uses 1.
    stamps.assign(bodies.size(), 0);
  }

  // Exact overlaps through contactTest, counting each object once.
  struct Counter : btCollisionWorld::ContactResultCallback {
    BulletWorld* owner = nullptr;
    int count = 0;
    // Bullet calls this once per contact point, and a box may give several for one query. The
    // stamp turns those points into one hit per object.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // Bullet also reports near points with a gap between the surfaces. A positive distance is
      // such a gap and no overlap; exactly 0 counts as touching.
      if (cp.getDistance() > 0) return 0;
      // The query object can arrive on either side of the pair, so the other one is found by
      // comparing addresses.
      const btCollisionObject* other =
          a->getCollisionObject() == &owner->queryObject ? b->getCollisionObject() : a->getCollisionObject();
      std::uint32_t& stamp = owner->stamps[static_cast<std::size_t>(other->getUserIndex())];
      // During query 7, the first point of an object finds an older stamp, writes 7 and counts;
      // its further points find 7 and add nothing.
      if (stamp != owner->currentStamp) {
        stamp = owner->currentStamp;
        ++count;
      }
      return 0;
    }
  };
  // Reuses one shape and one object for all queries, changing only radius and position, so no
  // Bullet object is built per query.
  int ContactTest(const Query& q) {
    queryShape.setUnscaledRadius(q.radius);
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(q.center.x, q.center.y, q.center.z));
    queryObject.setWorldTransform(t);
    Counter counter;
    counter.owner = this;
    // A new stamp makes all earlier marks stale at once, which saves clearing 1,000 entries per
    // query. It has to change before contactTest runs the callback.
    ++currentStamp;
    world.contactTest(&queryObject, counter);
    return counter.count;
  }

  // The broadphase's candidates, then our exact test on the same shapes.
  struct Candidates : btBroadphaseAabbCallback {
    const std::vector<engine::Shape>* shapes = nullptr;
    Query q{};
    int count = 0;
    // A candidate's bounding box meets the query's box, which does not yet mean overlap, so the
    // exact test decides. Each object has one proxy in the tree, so no stamp is needed against
    // double counting.
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (engine::shapes::OverlapsSphere((*shapes)[static_cast<std::size_t>(object->getUserIndex())], q.center,
                                         q.radius)) {
        ++count;
      }
      return true;
    }
  };
  // The shapes passed in must come from the same body list in the same order, or candidates would
  // be tested against the wrong shapes.
  int AabbTest(const Query& q, const std::vector<engine::Shape>& exact) {
    Candidates cb;
    cb.shapes = &exact;
    cb.q = q;
    // The sphere's bounding box: centre (10, 1, 20) with radius 5 gives (5, -4, 15) to (15, 6,
    // 25). A body near a corner of it is a candidate that the exact test may reject.
    const btVector3 c(q.center.x, q.center.y, q.center.z), r(q.radius, q.radius, q.radius);
    broadphase.aabbTest(c - r, c + r, cb);
    return cb.count;
  }

  // The world's constructor takes the addresses of the configuration, dispatcher and broadphase,
  // so these are declared, and therefore built, before it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btSphereShape queryShape;
  btCollisionObject queryObject;
  std::vector<std::uint32_t> stamps;
  std::uint32_t currentStamp = 0;
};

// Built on first use from a fixed seed and then shared, so the benchmarks all measure the same
// level and runs can be compared.
const std::vector<Body>& Bodies() {
  static const std::vector<Body> bodies = MakeBodies(2024);
  return bodies;
}
const std::vector<Query>& Queries() {
  static const std::vector<Query> queries = MakeQueries(77);
  return queries;
}

// ---------------------------------------------------------------- the query benchmarks

void BM_Ours_2000SphereQueries(benchmark::State& state) {
  OurWorld ours(Bodies());
  // An argument of 0 leaves the world's own cell size in place; the other arguments replace it
  // before the warm pass.
  if (state.range(0) > 0) ours.world->SetCellSize(static_cast<float>(state.range(0)));
  // Room to spare: 1,000 colliders over 40,000 square units is 0.025 per unit, so even a radius of
  // 10 (about 314 square units) meets around 8 on average.
  std::array<engine::Collider*, 256> buffer{};
  std::size_t hits = 0;
  for (const Query& q : Queries()) hits += ours.world->OverlapSphereNonAlloc(q.center, q.radius, buffer);  // warm
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = engine::AllocationCounter::Count();
    // Starting from zero in each iteration makes the final value the hits of one step, so that
    // counter needs no averaging. The allocations do add up over iterations and are averaged
    // below.
    hits = 0;
    for (const Query& q : Queries()) hits += ours.world->OverlapSphereNonAlloc(q.center, q.radius, buffer);
    allocations += engine::AllocationCounter::Count() - before;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits_per_step"] = static_cast<double>(hits);
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// The argument's name becomes part of the reported name, and main looks this run up by "cell:0".
BENCHMARK(BM_Ours_2000SphereQueries)->Arg(0)->ArgName("cell")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_2000SphereQueries)->Arg(3)->Arg(4)->Arg(6)->Arg(16)->ArgName("cell")->Unit(benchmark::kMicrosecond);

void BM_Ours_2000SphereQueriesAllocating(benchmark::State& state) {
  OurWorld ours(Bodies());
  // One vector serves all the queries instead of a new one for each.
  std::vector<engine::Collider*> results;
  for (auto _ : state) {
    std::size_t hits = 0;
    for (const Query& q : Queries()) hits += ours.world->OverlapSphere(q.center, q.radius, results);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Ours_2000SphereQueriesAllocating)->Unit(benchmark::kMicrosecond);

void BM_Bullet_2000ContactTests(benchmark::State& state) {
  BulletWorld bullet(Bodies());
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Query& q : Queries()) hits += static_cast<std::size_t>(bullet.ContactTest(q));
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits_per_step"] = static_cast<double>(hits);
}
BENCHMARK(BM_Bullet_2000ContactTests)->Unit(benchmark::kMicrosecond);

void BM_Bullet_2000AabbTestsWithExactCheck(benchmark::State& state) {
  // Both worlds come from the same list, so index i in worldShapes matches user index i in Bullet.
  OurWorld ours(Bodies());  // only for the exact shapes
  BulletWorld bullet(Bodies());
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Query& q : Queries()) hits += static_cast<std::size_t>(bullet.AabbTest(q, ours.worldShapes));
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits_per_step"] = static_cast<double>(hits);
}
BENCHMARK(BM_Bullet_2000AabbTestsWithExactCheck)->Unit(benchmark::kMicrosecond);

// The three in turn within each iteration, so that all of them see the same load on a shared
// machine; the counters are microseconds per step and the ratios of Bullet's times to ours.
void BM_Compare_InTurn(benchmark::State& state) {
  OurWorld ours(Bodies());
  BulletWorld bullet(Bodies());
  std::array<engine::Collider*, 256> buffer{};
  using Clock = std::chrono::steady_clock;
  double oursUs = 0, contactUs = 0, aabbUs = 0;
  // Here the hits just pile up over all three methods; they are not reported and only keep the
  // calls from being optimised away.
  std::size_t hits = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const Query& q : Queries()) hits += ours.world->OverlapSphereNonAlloc(q.center, q.radius, buffer);
    // Each reading ends one section and starts the next, so no time falls between the sections.
    const auto t1 = Clock::now();
    for (const Query& q : Queries()) hits += static_cast<std::size_t>(bullet.ContactTest(q));
    const auto t2 = Clock::now();
    for (const Query& q : Queries()) hits += static_cast<std::size_t>(bullet.AabbTest(q, ours.worldShapes));
    const auto t3 = Clock::now();
    oursUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    contactUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    aabbUs += std::chrono::duration<double, std::micro>(t3 - t2).count();
    benchmark::DoNotOptimize(hits);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = oursUs / n;
  state.counters["contactTest_us"] = contactUs / n;
  state.counters["aabbTest_us"] = aabbUs / n;
  // A ratio of sums, so the iteration count cancels out. Above 1 means Bullet took longer: 300 us
  // against 100 us gives 3.
  state.counters["x_contactTest"] = contactUs / oursUs;
  state.counters["x_aabbTest"] = aabbUs / oursUs;
}
BENCHMARK(BM_Compare_InTurn)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- trigger events

class EventCounter : public engine::Component {
 public:
  // All the components add to one counter owned by the benchmark. It counts deliveries, enter and
  // exit alike, and not distinct pairs.
  explicit EventCounter(std::size_t* count) : count_(count) {}
  void OnTriggerEnter(engine::Collider&) override { ++*count_; }
  void OnTriggerExit(engine::Collider&) override { ++*count_; }

 private:
  std::size_t* count_;
};

// 1,000 colliders (a third of them triggers) wandering like enemies (3 to 6 units a second)
// over the level; one iteration is one physics step: sync, grid rebuild, pair update, delivery.
void BM_Ours_TriggerStep1000Moving(benchmark::State& state) {
  // Declared before the world so that it outlives the components holding its address.
  std::size_t events = 0;
  OurWorld ours(Bodies());
  engine::Random rng(5);
  std::vector<glm::vec3> velocities;
  for (std::size_t i = 0; i < ours.colliders.size(); ++i) {
    ours.colliders[i]->SetTrigger(i % 3 == 0);
    ours.colliders[i]->gameObject().AddComponent<EventCounter>(&events);
    const glm::vec2 d = rng.InsideUnitCircle();
    // The vertical part is 0, so each collider keeps the height it was created with.
    velocities.push_back(glm::vec3(d.x, 0, d.y) * rng.Range(3.0f, 6.0f));
  }
  const float dt = engine::Time::kStep;
  // A collider that crosses the edge is still placed outside, but with its velocity turned. The
  // way back is as long as the way out: from 99.9 to 100.1, then to 99.9 again.
  auto move = [&] {
    for (std::size_t i = 0; i < ours.colliders.size(); ++i) {
      engine::Transform& t = ours.colliders[i]->transform();
      glm::vec3 p = t.Position() + velocities[i] * dt;
      if (std::abs(p.x) > kHalfSize) velocities[i].x = -velocities[i].x;
      if (std::abs(p.z) > kHalfSize) velocities[i].z = -velocities[i].z;
      t.SetPosition(p);
    }
  };
  // Ten steps let the overlaps present at the start send their enter events and the buffers grow,
  // before the counter is cleared and measuring begins.
  for (int i = 0; i < 10; ++i) {
    move();
    ours.world->FixedStep(dt);
  }
  events = 0;
  for (auto _ : state) {
    move();
    // Only the physics step is timed; moving the colliders is left out. This works together with
    // UseManualTime in the registration, and the time is handed over in seconds.
    const auto start = std::chrono::steady_clock::now();
    ours.world->FixedStep(dt);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
  // The pairs present after the last step, not an average.
  state.counters["pairs"] = static_cast<double>(ours.world->TriggerPairCount());
}
BENCHMARK(BM_Ours_TriggerStep1000Moving)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the comparison

// Keeps the best time of each benchmark over its repetitions (on a shared machine the fastest
// run is the one least disturbed by others), or the median when only aggregates are reported.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Function name and arguments are joined without a separator, hence the odd
      // "BM_Ours_2000SphereQueriescell:0" that main asks for.
      const std::string name = r.run_name.function_name + r.run_name.args;
      if (name == "BM_Compare_InTurn" && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")) {
        inTurn.push_back({r.counters.at("ours_us"), r.counters.at("contactTest_us"), r.counters.at("aabbTest_us")});
      }
      if (r.run_type == Run::RT_Iteration) {
        // Keeps the smallest time: repetitions of 120, 100 and 110 leave 100. The value is in the
        // benchmark's own unit, so those main prints as us must be registered in microseconds.
        auto [it, added] = times.try_emplace(name, r.GetAdjustedRealTime());
        if (!added) it->second = std::min(it->second, r.GetAdjustedRealTime());
      } else if (r.aggregate_name == "median" && !times.count(name)) {
        times[name] = r.GetAdjustedRealTime();  // only aggregates were reported
      }
    }
    // Passes the runs on, so the usual console table still appears.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;  // microseconds per iteration
  struct InTurn {
    double ours, contact, aabb;
  };
  std::vector<InTurn> inTurn;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& t = reporter.times;
  // Gives 0 for a benchmark that did not run, for example because of a filter. The checks below
  // then drop its line and avoid dividing by zero.
  auto find = [&](const char* name) {
    auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
  };
  const double ours = find("BM_Ours_2000SphereQueriescell:0");
  const double contact = find("BM_Bullet_2000ContactTests");
  const double aabb = find("BM_Bullet_2000AabbTestsWithExactCheck");
  if (ours > 0) {
    std::printf("\n2,000 sphere queries against 1,000 colliders, per step:\n");
    std::printf("  ours (non-allocating, default cell) %9.1f us\n", ours);
    if (contact > 0)
      std::printf("  Bullet contactTest                  %9.1f us   ratio %.1fx\n", contact, contact / ours);
    if (aabb > 0) std::printf("  Bullet dbvt aabbTest + exact test   %9.1f us   ratio %.1fx\n", aabb, aabb / ours);
  }
  for (const auto& r : reporter.inTurn) {
    std::printf("in turn: ours %.1f us, Bullet contactTest %.1f us (%.1fx), dbvt aabbTest + exact %.1f us (%.1fx)\n",
                r.ours, r.contact, r.contact / r.ours, r.aabb, r.aabb / r.ours);
  }
  return 0;
}
