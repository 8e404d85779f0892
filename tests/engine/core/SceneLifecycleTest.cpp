/*
 * Checks when a component's callbacks run as objects are built, switched on and off, reparented
 * and stepped. Awake and OnEnable run directly when a component becomes active, while Start and
 * the updates wait for a step. The tests read counters or a shared log that the Probe components
 * fill, and compare them before and after each step. Awake and Start happen once for a component,
 * but OnEnable and OnDisable follow every change of its active state.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "tests/support/TestScene.h"

using engine::GameObject;
using engine::ObjectTemplate;
using engine::Ref;
using engine::Scene;
using test::Probe;

TEST(SceneLifecycle, AddComponentOnActiveObjectAwakesAndEnablesAtOnceStartsBeforeFirstUpdate) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Probe& p = go.AddComponent<Probe>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  EXPECT_EQ(p.start, 0);
  scene.Step();
  EXPECT_EQ(p.start, 1);
  EXPECT_EQ(p.update, 1);
  EXPECT_EQ(p.late, 1);
  EXPECT_EQ(p.fixed, 1);  // time scale 1: one physics step per frame
  scene.Step();
  EXPECT_EQ(p.start, 1);
  EXPECT_EQ(p.update, 2);
}

TEST(SceneLifecycle, TemplateAwakesOnlyAfterWholeObjectIsBuilt) {
  std::vector<std::string> log;
  Scene scene;
  // Starting at -1 tells an Awake that never ran from one that saw no children.
  int childrenSeenInAwake = -1;
  ObjectTemplate tmpl{"Enemy", [&](GameObject& root) {
                        Probe& p = root.AddComponent<Probe>(&log, "root");
                        // The callback can be set after AddComponent only because Awake is held
                        // back until the template function returns. On an ordinary active object
                        // Awake would already have run by this line.
                        p.onAwake = [&root, &childrenSeenInAwake] {
                          childrenSeenInAwake = static_cast<int>(root.transform().ChildCount());
                        };
                        log.push_back("built root");
                        scene.CreateObject("Gun", &root.transform()).AddComponent<Probe>(&log, "gun");
                      }};
  GameObject& go = scene.Instantiate(tmpl, glm::vec3(1, 2, 3), engine::math::kIdentity);
  EXPECT_EQ(log, (std::vector<std::string>{"built root", "root.Awake", "root.OnEnable", "gun.Awake", "gun.OnEnable"}));
  EXPECT_EQ(childrenSeenInAwake, 1);
  EXPECT_EQ(go.Name(), "Enemy");
  EXPECT_EQ(go.transform().Position(), glm::vec3(1, 2, 3));
}

TEST(SceneLifecycle, InactiveObjectAwakesOnFirstActivation) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  go.SetActive(false);
  // Added to an inactive object, the component gets no Awake yet; the step that follows must not
  // wake it either.
  Probe& p = go.AddComponent<Probe>();
  scene.Step();
  EXPECT_EQ(p.awake, 0);
  EXPECT_EQ(p.update, 0);
  go.SetActive(true);
  EXPECT_EQ(p.awake, 1);
  EXPECT_EQ(p.enable, 1);
  scene.Step();
  EXPECT_EQ(p.start, 1);
  EXPECT_EQ(p.update, 1);
}

TEST(SceneLifecycle, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  Probe& p = child.AddComponent<Probe>();
  scene.Step();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own switch stays on; only its state in the hierarchy follows the parent, which is
  // how it can come back later.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(p.disable, 1);
  scene.Step();
  EXPECT_EQ(p.update, 1);
  parent.SetActive(true);
  // One enable from being added and one from the parent coming back, with no second Awake or
  // Start.
  EXPECT_EQ(p.enable, 2);
  EXPECT_EQ(p.awake, 1);
  scene.Step();
  EXPECT_EQ(p.update, 2);
  EXPECT_EQ(p.start, 1);
}

TEST(SceneLifecycle, DisabledComponentSkipsUpdateAndStartUntilEnabled) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Probe& p = go.AddComponent<Probe>();
  p.SetEnabled(false);
  // Disabling calls OnDisable at once, even though Start has not run yet.
  EXPECT_EQ(p.disable, 1);
  scene.Step();
  EXPECT_EQ(p.start, 0);
  EXPECT_EQ(p.update, 0);
  p.SetEnabled(true);
  scene.Step();
  EXPECT_EQ(p.start, 1);
  EXPECT_EQ(p.update, 1);
}

TEST(SceneLifecycle, ReparentingUnderInactiveParentDisables) {
  Scene scene;
  GameObject& off = scene.CreateObject("off");
  off.SetActive(false);
  GameObject& go = scene.CreateObject("go");
  Probe& p = go.AddComponent<Probe>();
  // Moving under an inactive parent has the same effect as being switched off, without a step in
  // between.
  go.transform().SetParent(&off.transform());
  EXPECT_FALSE(go.ActiveInHierarchy());
  EXPECT_EQ(p.disable, 1);
  go.transform().SetParent(nullptr);
  EXPECT_TRUE(go.ActiveInHierarchy());
  // Detaching makes the object active again, which adds a second enable to the one from its
  // creation.
  EXPECT_EQ(p.enable, 2);
}

TEST(SceneLifecycle, UpdatesRunInCreationOrder) {
  Scene scene;
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    // append, not "o" + ...: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal plus a string.
    Probe& p = scene.CreateObject(std::string("o").append(std::to_string(i))).AddComponent<Probe>();
    // The index is captured by value because the loop variable is gone by the time the step calls
    // this.
    p.onUpdate = [&order, i] { order.push_back(i); };
  }
  scene.Step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(SceneLifecycle, ComponentAddedDuringUpdateFirstUpdatesNextFrame) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Probe& p = go.AddComponent<Probe>();
  Probe* added = nullptr;
  p.onUpdate = [&] {
    // The check limits this to one new component; without it every update would add another.
    if (!added) added = &go.AddComponent<Probe>();
  };
  scene.Step();
  ASSERT_NE(added, nullptr);
  // Awake runs inside the AddComponent call, but the first Update waits for the next step, so the
  // running pass does not pick up the newcomer.
  EXPECT_EQ(added->awake, 1);
  EXPECT_EQ(added->update, 0);
  scene.Step();
  EXPECT_EQ(added->start, 1);
  EXPECT_EQ(added->update, 1);
}
