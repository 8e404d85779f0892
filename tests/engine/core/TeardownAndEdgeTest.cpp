/*
 * Checks awkward moments in the life of a scene, where callbacks create, destroy, add or disable
 * things while the engine is in the middle of the same work. Small components with such callbacks
 * are defined first, then placed in scenes that are reloaded, cleared, stepped or simply go out of
 * scope. Results are read from object counts, counters, logs and Ref handles, since many of the
 * objects no longer exist by then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/sequence/SequenceScheduler.h"
#include "tests/support/TestScene.h"

using engine::Component;
using engine::GameObject;
using engine::ObjectTemplate;
using engine::Ref;
using engine::Scene;
using test::Probe;

namespace {

// Spawns an effect object (with a pending delayed call) when destroyed, as a death effect would.
class SpawnsOnDestroy : public Component {
 public:
  int* spawned = nullptr;

 protected:
  // Creates a new object while the scene is taking objects down, and leaves a call pending for 2
  // seconds. Both the object and the call must be gone after a reload.
  void OnDestroy() override {
    GameObject& fx = scene().CreateObject("fx");
    Probe& p = fx.AddComponent<Probe>();
    p.Invoke([] {}, 2.0);
    if (spawned) ++*spawned;
  }
};

// The duplicate rule of single instances: the second copy destroys its own object in Awake.
class Manager : public Component {
 public:
  // Shared by all scenes and tests in the process, so a test that uses it has to reset it first.
  static inline Manager* instance = nullptr;
  bool awakeEventRan = false;

 protected:
  void Awake() override {
    // The first copy finds null and takes the place. The second finds another instance, requests
    // the destruction of its own object and returns before it can overwrite the pointer.
    if (instance && instance != this) {
      scene().Destroy(gameObject());
      return;
    }
    instance = this;
    awakeEventRan = true;
  }
  void OnDestroy() override {
    // The duplicate gets here as well; without the comparison its end would clear the pointer to
    // the surviving copy.
    if (instance == this) instance = nullptr;
  }
};

class AddsOnDisable : public Component {
 protected:
  void OnDisable() override {
    // Adds eight components during OnDisable, so an engine loop over this object's components must
    // cope with the list changing under it.
    for (int i = 0; i < 8; ++i) gameObject().AddComponent<Probe>();  // forces the list to grow
  }
};

class DisablesItselfInAwake : public Probe {
 protected:
  void Awake() override {
    // The base call keeps the awake counter working. Disabling after it, but still inside Awake,
    // comes before OnEnable would have run.
    Probe::Awake();
    SetEnabled(false);
  }
};

}  // namespace

TEST(Teardown, ObjectsCreatedByOnDestroyDoNotSurviveAReload) {
  Scene scene;
  int spawned = 0;
  // The build function runs again on each reload, so every new enemy is given the pointer to the
  // same counter.
  scene.Load([&spawned](Scene& s) { s.CreateObject("enemy").AddComponent<SpawnsOnDestroy>().spawned = &spawned; });
  scene.Reload();
  scene.Reload();
  // Two reloads each destroy one enemy, which makes two spawns. What is left is the enemy of the
  // last build, with no effect objects and no pending calls.
  EXPECT_EQ(spawned, 2);
  EXPECT_TRUE(scene.FindObjectsNameContains("fx", true).empty());
  EXPECT_EQ(scene.ObjectCount(), 1u);
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST(Teardown, SceneDestroyedWhileOnDestroySpawnsIsClean) {
  int spawned = 0;
  {
    // The inner block ends the scene's life before the counter is read, so the destructor has to
    // run OnDestroy for all three enemies.
    Scene scene;
    for (int i = 0; i < 3; ++i) scene.CreateObject("enemy").AddComponent<SpawnsOnDestroy>().spawned = &spawned;
  }
  EXPECT_EQ(spawned, 3);
}

TEST(Teardown, PersistentObjectKeepsItsSequencesAcrossAReload) {
  Scene scene;
  scene.Load([](Scene& s) { s.CreateObject("level"); });
  GameObject& keeper = scene.CreateObject("keeper");
  scene.DontDestroyOnLoad(keeper);
  Probe& p = keeper.AddComponent<Probe>();
  int calls = 0;
  // The call is due at 0.5 s and the reload comes before it; running 0.6 s afterwards shows that
  // it was kept and fired once.
  p.Invoke([&calls] { ++calls; }, 0.5);
  scene.Reload();
  scene.RunFor(0.6);
  EXPECT_EQ(calls, 1);
}

TEST(Lifecycle, SecondSingleInstanceDestroysItselfDuringLoad) {
  Manager::instance = nullptr;
  Scene scene;
  scene.Load([](Scene& s) {
    s.CreateObject("first").AddComponent<Manager>();
    s.CreateObject("second").AddComponent<Manager>();
  });
  // Gone right after the load, before any step.
  EXPECT_EQ(scene.ObjectCount(), 1u);
  ASSERT_NE(scene.Find("first"), nullptr);
  EXPECT_EQ(scene.Find("second"), nullptr);
  EXPECT_EQ(Manager::instance, scene.Find("first")->GetComponent<Manager>());
  EXPECT_TRUE(Manager::instance->awakeEventRan);
  // Clearing the scene runs OnDestroy on the remaining copy, which sets the pointer back to null.
  scene.Clear();
  EXPECT_EQ(Manager::instance, nullptr);
}

TEST(Lifecycle, OnDisableMayAddComponentsWhileTheObjectIsDestroyed) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Probe>();
  go.AddComponent<AddsOnDisable>();
  // Disabling is part of this destroy, so the eight components are added to an object already on
  // its way out, and they must go with it.
  scene.Destroy(go);
  scene.Step();
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Lifecycle, ComponentDisabledInAwakeGetsNoOnEnableOrStartUntilEnabled) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  DisablesItselfInAwake& c = go.AddComponent<DisablesItselfInAwake>();
  EXPECT_EQ(c.awake, 1);
  EXPECT_EQ(c.enable, 0);
  scene.Run(2);
  EXPECT_EQ(c.start, 0);
  EXPECT_EQ(c.update, 0);
  // The first OnEnable comes directly from this call, while Start still waits for the next step.
  // Awake is not repeated.
  c.SetEnabled(true);
  EXPECT_EQ(c.enable, 1);
  scene.Step();
  EXPECT_EQ(c.start, 1);
  EXPECT_EQ(c.update, 1);
  EXPECT_EQ(c.awake, 1);
}

TEST(Lifecycle, DestroyingAComponentRunsOnDisableThenOnDestroyOnce) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Probe& p = go.AddComponent<Probe>(&log);
  log.clear();
  scene.Destroy(p);
  scene.Destroy(p);
  // Three requests cover the same component, twice by itself and once through its object, yet each
  // callback may run only once.
  scene.Destroy(go);  // the object too, in the same step
  scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST(Lifecycle, StartRunsBeforeTheFirstFixedUpdate) {
  class Order : public Component {
   public:
    std::vector<std::string> calls;

   protected:
    void Start() override { calls.push_back("Start"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
  };
  Scene scene;
  Order& o = scene.CreateObject("a").AddComponent<Order>();
  // One step at the default time scale holds one physics step, which comes before Update, so Start
  // has to run ahead of both.
  scene.Step();
  EXPECT_EQ(o.calls, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(Lifecycle, ObjectSwitchedOffDuringUpdateSkipsItsLateUpdate) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Probe& p = go.AddComponent<Probe>();
  // Switching off takes effect in the middle of the step: OnDisable runs and the LateUpdate of the
  // same step is skipped.
  p.onUpdate = [&go] { go.SetActive(false); };
  scene.Step();
  EXPECT_EQ(p.update, 1);
  EXPECT_EQ(p.late, 0);
  EXPECT_EQ(p.disable, 1);
}

TEST(Lifecycle, InactiveParentKeepsATemplateAsleepUntilActivated) {
  Scene scene;
  GameObject& off = scene.CreateObject("off");
  off.SetActive(false);
  Probe* built = nullptr;
  ObjectTemplate tmpl{"Thing", [&built](GameObject& root) { built = &root.AddComponent<Probe>(); }};
  // The template function runs at once, so the component exists, but under an inactive parent its
  // Awake waits until the parent is switched on.
  scene.Instantiate(tmpl, &off.transform());
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->awake, 0);
  off.SetActive(true);
  EXPECT_EQ(built->awake, 1);
  EXPECT_EQ(built->enable, 1);
}

TEST(Destruction, DelayedDestroyOfAChildWhoseParentWentFirst) {
  Scene scene;
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform());
  Ref<GameObject> rc(child);
  // The child is now due twice: after 0.5 s by itself, and at the end of the first step along with
  // its parent.
  scene.Destroy(child, 0.5f);
  scene.Destroy(parent);
  scene.Step();
  EXPECT_FALSE(rc);
  scene.RunFor(1.0);  // the delayed entry finds nothing and is dropped
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Destruction, DestroyingManyObjectsAtOnceKeepsTheRestInOrder) {
  Scene scene;
  std::vector<Ref<GameObject>> refs;
  std::vector<int> order;
  for (int i = 0; i < 100; ++i) {
    GameObject& go = scene.CreateObject(std::string("o").append(std::to_string(i)));
    Probe& p = go.AddComponent<Probe>();
    p.onUpdate = [&order, i] { order.push_back(i); };
    // Refs are kept because half of the objects are about to go, and plain references to those
    // would dangle.
    refs.emplace_back(go);
  }
  // Requests the even-numbered objects, so the gaps are spread over the whole list and not grouped
  // at one end.
  for (int i = 0; i < 100; i += 2) scene.Destroy(*refs[static_cast<std::size_t>(i)]);
  scene.Step();  // updates still run in the step of the request
  EXPECT_EQ(order.size(), 100u);
  order.clear();
  scene.Step();
  ASSERT_EQ(order.size(), 50u);
  // The survivors are the odd numbers in creation order: position 0 holds 1, position 1 holds 3,
  // and position 49 holds 99.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(2 * i + 1));
  EXPECT_EQ(scene.ObjectCount(), 50u);
}
