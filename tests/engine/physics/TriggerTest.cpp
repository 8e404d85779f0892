#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/random/Random.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::Collider;
using engine::GameObject;
using engine::Layers;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Scene;
using namespace physics_test;
using Log = std::vector<std::string>;

namespace {

// A trigger zone at the origin and a solid walker, each recording what it receives.
struct ZoneWorld {
  ZoneWorld() {
    zone = &MakeObject(scene, "zone", {0, 0, 0});
    zoneCollider = &AddBox(*zone, {2, 2, 2}, true);
    zoneRecorder = &zone->AddComponent<Recorder>(&log);
    walker = &MakeObject(scene, "walker", {-5, 0, 0});
    walkerCollider = &AddSphere(*walker, 0.5f);
    walkerRecorder = &walker->AddComponent<Recorder>(&log);
  }
  Log Take() { return std::exchange(log, {}); }

  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  GameObject* zone;
  Collider* zoneCollider;
  Recorder* zoneRecorder;
  GameObject* walker;
  Collider* walkerCollider;
  Recorder* walkerRecorder;
};

struct ZoneFixture : ::testing::Test, ZoneWorld {};

const Log kEnter{"zone enter walker", "walker enter zone"};
const Log kExit{"zone exit walker", "walker exit zone"};

Log Concat(std::initializer_list<Log> parts) {
  Log out;
  for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST_F(ZoneFixture, EnterAndExitComeOnceWhateverTheMotion) {
  struct Case {
    std::string name;
    std::vector<float> xs;  // walker x before each step
    Log expected;
  };
  std::vector<float> gradual;
  for (float x = -4; x <= 4.01f; x += 0.25f) gradual.push_back(x);
  const Case cases[] = {
      {"gradual, through and out", gradual, Concat({kEnter, kExit})},
      {"teleport in and stay", {0, 0, 0.2f, -0.3f, 0.1f}, kEnter},
      {"teleport in, then away", {0, 0, 9, 9}, Concat({kEnter, kExit})},
      {"teleport in, out, in again", {0, 9, 0.5f}, Concat({kEnter, kExit, kEnter})},
      {"teleport straight through between steps", {-5, 5, 5}, {}},
      {"just touching the face counts", {-1.5f, -1.5f}, kEnter},
  };
  for (const Case& c : cases) {
    walker->transform().SetPosition({-9, 0, 0});
    scene.Step();
    Take();
    for (float x : c.xs) {
      walker->transform().SetPosition({x, 0, 0});
      scene.Step();
    }
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

TEST_F(ZoneFixture, MovesInsideAStepAreSeenOnlyAsTheyAreAtThePhysicsStep) {
  // Stepping in and back out between two physics steps is no visit.
  walker->transform().SetPosition({0, 0, 0});
  walker->transform().SetPosition({-5, 0, 0});
  scene.Run(3);
  EXPECT_TRUE(Take().empty());
  // With time stopped no physics step runs, so no events either, until time runs again.
  scene.time().timeScale = 0;
  walker->transform().SetPosition({0, 0, 0});
  scene.Run(3);
  EXPECT_TRUE(Take().empty());
  scene.time().timeScale = 1;
  scene.Step();
  EXPECT_EQ(Take(), kEnter);
}

TEST_F(ZoneFixture, SwitchingOffRaisesTheExitAtOnceAndOnlyOnce) {
  struct Case {
    std::string name;
    std::function<void(ZoneWorld&)> off, on;  // `on` empty when there is no way back
    Log expected;  // at the moment of switching off
  };
  const Case cases[] = {
      // The walker's own recorder is still enabled on an active object, so it hears its exit.
      {"walker collider disabled", [](ZoneWorld& f) { f.walkerCollider->SetEnabled(false); },
       [](ZoneWorld& f) { f.walkerCollider->SetEnabled(true); }, kExit},
      {"zone collider disabled", [](ZoneWorld& f) { f.zoneCollider->SetEnabled(false); },
       [](ZoneWorld& f) { f.zoneCollider->SetEnabled(true); }, kExit},
      // An inactive object's components hear nothing; the other side does.
      {"walker deactivated", [](ZoneWorld& f) { f.walker->SetActive(false); },
       [](ZoneWorld& f) { f.walker->SetActive(true); }, {"zone exit walker"}},
      {"zone deactivated", [](ZoneWorld& f) { f.zone->SetActive(false); },
       [](ZoneWorld& f) { f.zone->SetActive(true); }, {"walker exit zone"}},
      {"walker collider destroyed", [](ZoneWorld& f) { f.scene.Destroy(*f.walkerCollider); }, nullptr, kExit},
      {"walker destroyed", [](ZoneWorld& f) { f.scene.Destroy(*f.walker); }, nullptr, {"zone exit walker"}},
  };
  for (const Case& c : cases) {
    ZoneWorld f;
    f.walker->transform().SetPosition({0.5f, 0, 0});
    f.scene.Step();
    ASSERT_EQ(f.Take(), kEnter) << c.name;
    c.off(f);
    f.scene.FlushDestroys();  // destruction happens here outside a step
    EXPECT_EQ(f.Take(), c.expected) << c.name;
    f.scene.Run(3);
    EXPECT_TRUE(f.Take().empty()) << c.name << ": exit reported twice";
    EXPECT_EQ(PhysicsWorld::Of(f.scene).TriggerPairCount(), 0u) << c.name;
    if (!c.on) continue;
    c.on(f);
    f.scene.Step();
    EXPECT_EQ(f.Take(), kEnter) << c.name << ": no enter after switching back on";
  }
}

TEST_F(ZoneFixture, DestroyedInsideAStepExitsAtTheEndOfThatStep) {
  walker->transform().SetPosition({0, 0, 0});
  scene.Step();
  Take();
  zoneRecorder->onExit = [this](Collider& other) {
    // The walker still exists while its exit goes out.
    EXPECT_EQ(&other, walkerCollider);
    EXPECT_TRUE(other.gameObject().IsDestroyRequested());
  };
  scene.Destroy(*walker);
  EXPECT_TRUE(Take().empty()) << "still there until the end of the step";
  scene.Step();
  EXPECT_EQ(Take(), Log{"zone exit walker"});
}

TEST_F(ZoneFixture, DisabledComponentsAndDyingObjectsHearNothing) {
  zoneRecorder->SetEnabled(false);
  walker->transform().SetPosition({0, 0, 0});
  scene.Step();
  EXPECT_EQ(Take(), Log{"walker enter zone"});
  zoneRecorder->SetEnabled(true);
  scene.Destroy(*zone);  // requested: the zone takes no more callbacks, the walker still does
  walker->transform().SetPosition({9, 0, 0});
  scene.Step();
  EXPECT_EQ(Take(), Log{"walker exit zone"});
}

TEST(Triggers, TheBodyFurtherUpHearsItsCollidersEventsAndMovesThemIn) {
  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  GameObject& zone = MakeObject(scene, "zone", {0, 0, 0});
  AddBox(zone, {2, 2, 2}, true);
  GameObject& root = MakeObject(scene, "root", {-3, 0, 0});
  root.AddComponent<Recorder>(&log);
  auto& body = root.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({6, 0, 0});
  GameObject& part = scene.CreateObject("part", &root.transform());
  AddSphere(part, 0.25f);
  part.AddComponent<Recorder>(&log);
  EXPECT_EQ(part.GetComponent<Collider>()->AttachedRigidbody(), &body);
  scene.RunFor(0.5);  // moves 3 units: the part is inside
  EXPECT_EQ(log, (Log{"part enter zone", "root enter zone"}));
  log.clear();
  scene.RunFor(0.5);
  EXPECT_EQ(log, (Log{"part exit zone", "root exit zone"}));
}

TEST(Triggers, ACollidercarriedByItsParentEntersAndLeaves) {
  // A wagon's rider zone carried along by the train, past a station's solid post.
  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  GameObject& train = MakeObject(scene, "train", {0, 0, 0});
  GameObject& zone = scene.CreateObject("riderZone", &train.transform());
  zone.transform().SetLocalPosition({0, 0, 2});
  AddBox(zone, {1, 1, 1}, true);
  zone.AddComponent<Recorder>(&log);
  AddSphere(MakeObject(scene, "post", {0, 0, 10}), 0.5f);
  for (int i = 0; i < 20; ++i) {
    train.transform().Translate({0, 0, 0.5f});
    scene.Step();
  }
  EXPECT_EQ(log, (Log{"riderZone enter post", "riderZone exit post"}));
}

TEST(Triggers, WhoFormsPairs) {
  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  auto& world = PhysicsWorld::Of(scene);
  // Two triggers form a pair.
  GameObject& a = MakeObject(scene, "a", {0, 0, 0});
  AddSphere(a, 1, true);
  a.AddComponent<Recorder>(&log);
  GameObject& b = MakeObject(scene, "b", {1, 0, 0});
  AddSphere(b, 1, true);
  // Two solids do not.
  AddSphere(MakeObject(scene, "solid1", {0, 0, 20}), 1);
  AddSphere(MakeObject(scene, "solid2", {1, 0, 20}), 1);
  // Colliders of one object, or of one body, do not meet each other.
  GameObject& chest = MakeObject(scene, "chest", {0, 0, 40});
  AddBox(chest, {1, 1, 1});
  AddBox(chest, {3, 3, 3}, true);
  GameObject& body = MakeObject(scene, "body", {0, 0, 60});
  body.AddComponent<Rigidbody>().SetIsKinematic(true);
  AddSphere(body, 1, true);
  AddSphere(scene.CreateObject("bodyPart", &body.transform()), 1);
  // Layers set to ignore each other do not.
  GameObject& enemy = MakeObject(scene, "enemy", {0, 0, 80}, Layers::kEnemy);
  AddSphere(enemy, 1);
  GameObject& enemyZone = MakeObject(scene, "enemyZone", {1, 0, 80}, Layers::kEnemy);
  AddSphere(enemyZone, 1, true);
  enemyZone.AddComponent<Recorder>(&log);
  world.IgnoreLayerCollision(Layers::kEnemy, Layers::kEnemy);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(Layers::kEnemy, Layers::kEnemy));
  scene.Step();
  EXPECT_EQ(log, Log{"a enter b"});
  EXPECT_EQ(world.TriggerPairCount(), 1u);
  log.clear();
  // Allowing the layers again forms the pair; ignoring them while inside ends it.
  world.IgnoreLayerCollision(Layers::kEnemy, Layers::kEnemy, false);
  scene.Step();
  EXPECT_EQ(log, Log{"enemyZone enter enemy"});
  log.clear();
  world.IgnoreLayerCollision(Layers::kEnemy, Layers::kEnemy, true);
  scene.Step();
  EXPECT_EQ(log, Log{"enemyZone exit enemy"});
}

TEST(Triggers, HandlersMaySwitchCollidersOffOrDestroyDuringDelivery) {
  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  GameObject& zone = MakeObject(scene, "zone", {0, 0, 0});
  AddSphere(zone, 2, true);
  auto& zoneRecorder = zone.AddComponent<Recorder>(&log);
  GameObject& w1 = MakeObject(scene, "w1", {0.5f, 0, 0});
  auto& w1Collider = AddSphere(w1, 0.5f);
  w1.AddComponent<Recorder>(&log);
  GameObject& w2 = MakeObject(scene, "w2", {-0.5f, 0, 0});
  AddSphere(w2, 0.5f);
  w2.AddComponent<Recorder>(&log);
  zoneRecorder.onEnter = [&](Collider& other) {
    if (&other == &w1Collider) w1Collider.SetEnabled(false);
  };
  scene.Step();
  // w1 was switched off before it heard its enter: it hears no exit either.
  EXPECT_EQ(log, (Log{"zone enter w1", "zone exit w1", "zone enter w2", "w2 enter zone"}));
  log.clear();

  // A projectile that destroys itself on its first hit hears nothing more; its targets do.
  GameObject& shot = MakeObject(scene, "shot", {20, 0, 0});
  AddSphere(shot, 1, true);
  auto& shotRecorder = shot.AddComponent<Recorder>(&log);
  shotRecorder.onEnter = [&](Collider&) { scene.Destroy(shot); };
  AddSphere(MakeObject(scene, "e1", {20.5f, 0, 0}), 0.5f);
  AddSphere(MakeObject(scene, "e2", {19.5f, 0, 0}), 0.5f);
  for (const char* name : {"e1", "e2"}) scene.Find(name)->AddComponent<Recorder>(&log);
  scene.Step();
  EXPECT_EQ(log, (Log{"shot enter e1", "e1 enter shot", "e2 enter shot", "e1 exit shot", "e2 exit shot"}));
}

TEST(Triggers, AColliderMayAppearBeforeTheWorldExistsInsideASequence) {
  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  GameObject& spawner = scene.CreateObject("spawner");
  auto& recorder = spawner.AddComponent<Recorder>(&log);
  recorder.Invoke(
      [&] {
        GameObject& zone = MakeObject(scene, "zone", {0, 0, 0});
        AddSphere(zone, 1, true);
        zone.AddComponent<Recorder>(&log);
        AddSphere(MakeObject(scene, "rock", {0.5f, 0, 0}), 1);
      },
      0.05);
  ASSERT_EQ(scene.GetSystem<PhysicsWorld>(), nullptr);
  scene.Run(6);
  ASSERT_NE(scene.GetSystem<PhysicsWorld>(), nullptr);
  EXPECT_EQ(log, Log{"zone enter rock"});
}

namespace {

// Random colliders wandering, teleporting and switching on and off; every recorder keeps the
// set of others it believes it is inside.
// With `layered`, each object gets one of a few layers (one of them out of range) and some
// layer pairs ignore each other, so pairs are looked for across the grids of several layers.
struct Wanderers {
  explicit Wanderers(std::uint64_t seed, bool layered = false) : rng(seed) {
    const int layers[] = {0, 7, 8, 31, 40};
    if (layered) {
      PhysicsWorld::Of(scene).IgnoreLayerCollision(7, 8);
      PhysicsWorld::Of(scene).IgnoreLayerCollision(31, 31);
    }
    for (int i = 0; i < 60; ++i) {
      GameObject& go = MakeObject(scene, "w" + std::to_string(i),
                                  {rng.Range(-12.0f, 12.0f), rng.Range(-1.0f, 1.0f), rng.Range(-12.0f, 12.0f)});
      if (layered) go.SetLayer(layers[rng.Range(0, 5)]);
      Collider* c = nullptr;
      switch (i % 3) {
        case 0:
          c = &AddSphere(go, rng.Range(0.3f, 1.5f));
          break;
        case 1:
          c = &AddBox(go, {rng.Range(0.3f, 3.0f), 1, rng.Range(0.3f, 3.0f)});
          break;
        default:
          c = &go.AddComponent<engine::CapsuleCollider>(rng.Range(0.2f, 0.8f), rng.Range(1.0f, 3.0f));
          break;
      }
      c->SetTrigger(i % 2 == 0);
      Track(go);
      colliders.push_back(c);
    }
    // Zones of every size, so pairs cross the grid's levels and its directly tested colliders.
    const glm::vec3 zoneSizes[] = {{10, 2, 10}, {30, 2, 30}, {200, 1, 200}};
    for (const glm::vec3& size : zoneSizes) {
      GameObject& go = MakeObject(scene, "zone" + std::to_string(static_cast<int>(size.x)), {3, 0, -4});
      colliders.push_back(&AddBox(go, size, true));
      Track(go);
    }
  }

  void Track(GameObject& go) {
    auto& r = go.AddComponent<Recorder>(&log);
    r.onEnter = [this, &go](Collider& other) {
      EXPECT_TRUE(inside.insert({go.Name(), other.gameObject().Name()}).second)
          << go.Name() << " entered " << other.gameObject().Name() << " twice";
    };
    r.onExit = [this, &go](Collider& other) {
      EXPECT_EQ(inside.erase({go.Name(), other.gameObject().Name()}), 1u)
          << go.Name() << " left " << other.gameObject().Name() << " without entering";
    };
  }

  void StepOnce() {
    for (Collider* c : colliders) {
      const float roll = rng.Value();
      if (roll < 0.02f) {
        c->SetEnabled(!c->enabled());
      } else if (roll < 0.06f) {
        c->transform().SetPosition({rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)});
      } else if (roll < 0.5f) {
        c->transform().Translate(rng.InsideUnitSphere() * 0.4f);
      }
    }
    scene.Step();
  }

  std::set<std::pair<std::string, std::string>> Expected() const {
    std::set<std::pair<std::string, std::string>> out;
    for (Collider* a : colliders) {
      for (Collider* b : colliders) {
        if (a == b || !a->IsInWorld() || !b->IsInWorld() || (!a->IsTrigger() && !b->IsTrigger())) continue;
        const auto& world = *const_cast<Scene&>(scene).GetSystem<PhysicsWorld>();
        if (world.GetIgnoreLayerCollision(a->gameObject().Layer(), b->gameObject().Layer())) continue;
        if (engine::shapes::Overlaps(a->WorldShape(), b->WorldShape())) {
          out.insert({a->gameObject().Name(), b->gameObject().Name()});
        }
      }
    }
    return out;
  }

  Log log;  // outlives the scene, which raises exits as it tears down
  Scene scene;
  engine::Random rng;
  std::vector<Collider*> colliders;
  std::set<std::pair<std::string, std::string>> inside;
};

}  // namespace

TEST(Triggers, PairsFollowRandomMotionExactly) {
  Wanderers w(7);
  std::size_t most = 0;
  for (int step = 0; step < 150; ++step) {
    w.StepOnce();
    ASSERT_EQ(w.inside, w.Expected()) << "after step " << step;
    most = std::max(most, w.inside.size());
  }
  EXPECT_GT(most, 20u) << "the world is too sparse to test much";
}

TEST(Triggers, PairsFollowRandomMotionExactlyAcrossLayersThatIgnoreEachOther) {
  Wanderers w(11, true);
  std::size_t most = 0;
  for (int step = 0; step < 150; ++step) {
    w.StepOnce();
    ASSERT_EQ(w.inside, w.Expected()) << "after step " << step;
    most = std::max(most, w.inside.size());
  }
  EXPECT_GT(most, 20u) << "the world is too sparse to test much";
}

TEST(Triggers, SameInputsGiveTheSameEventsInTheSameOrder) {
  Wanderers first(99), second(99);
  for (int step = 0; step < 80; ++step) {
    first.StepOnce();
    second.StepOnce();
  }
  EXPECT_FALSE(first.log.empty());
  EXPECT_EQ(first.log, second.log);
}
