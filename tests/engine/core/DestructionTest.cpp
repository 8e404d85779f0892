/*
 * Checks that destroying is a request carried out later, normally at the end of a step, and that
 * Ref handles read empty from then on. Each test builds objects in a Scene, asks the scene to
 * destroy some, then steps or flushes it before looking at the result. Plain references dangle
 * once the object is gone, so the tests ask a Ref instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/TestScene.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using test::Probe;

TEST(Destruction, ObjectLivesUntilEndOfStepThenRefReadsEmpty) {
  Scene scene;
  GameObject& go = scene.CreateObject("doomed");
  Probe& p = go.AddComponent<Probe>();
  Ref<GameObject> ref(go);
  Ref<Probe> probeRef(p);
  bool seenAliveAfterDestroy = false;
  Probe& killer = scene.CreateObject("killer").AddComponent<Probe>();
  killer.onUpdate = [&] {
    if (ref) {
      // Destroy only marks the object, so the Ref still resolves on the next line and the request
      // can be seen through it.
      scene.Destroy(*ref);
      seenAliveAfterDestroy = static_cast<bool>(ref) && ref->IsDestroyRequested();
    }
  };
  scene.Step();
  EXPECT_TRUE(seenAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
}

TEST(Destruction, DestroyRunsDisableThenDestroyOnWholeSubtree) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.AddComponent<Probe>(&log, "parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  child.AddComponent<Probe>(&log, "child");
  Ref<GameObject> childRef(child);
  log.clear();
  scene.Destroy(parent);
  scene.Step();
  // The order goes by phase, not by object: the whole subtree is disabled before the first
  // OnDestroy runs.
  EXPECT_EQ(log, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Destruction, DestroyAfterDelayWaitsGameTime) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Ref<GameObject> ref(go);
  scene.Destroy(go, 0.5f);
  // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the total to about 0.55 s and
  // passes it.
  scene.RunFor(0.45);
  EXPECT_TRUE(ref);
  scene.RunFor(0.1);
  EXPECT_FALSE(ref);
}

TEST(Destruction, DelayedDestroyFrozenAtTimeScaleZero) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Ref<GameObject> ref(go);
  scene.Destroy(go, 0.1f);
  scene.time().timeScale = 0.0f;
  // With a time scale of 0, sixty steps add no game time, so the 0.1 s delay does not run down.
  scene.Run(60);
  EXPECT_TRUE(ref);
  scene.time().timeScale = 1.0f;
  scene.Run(10);
  EXPECT_FALSE(ref);
}

TEST(Destruction, DestroyingComponentOnlyRemovesThatComponent) {
  Scene scene;
  GameObject& go = scene.CreateObject("a");
  Probe& a = go.AddComponent<Probe>();
  Probe& b = go.AddComponent<Probe>();
  Ref<Probe> ra(a);
  scene.Destroy(a);
  EXPECT_EQ(go.GetComponent<Probe>(), &b);  // a destroyed component is no longer found
  scene.Step();
  EXPECT_FALSE(ra);
  EXPECT_EQ(b.update, 1);
  EXPECT_EQ(go.Components().size(), 1u);
}

TEST(Destruction, RefToReusedSlotStaysEmpty) {
  Scene scene;
  Ref<GameObject> old(scene.CreateObject("first"));
  scene.Destroy(*old);
  scene.FlushDestroys();
  GameObject& fresh = scene.CreateObject("second");  // likely reuses the slot
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Destruction, OnDestroyMayDestroyOthers) {
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  Ref<GameObject> rb(b);
  // This request arrives while destroys are being carried out, and the same step must still
  // complete it.
  a.AddComponent<Probe>().onDestroy = [&] {
    if (rb) scene.Destroy(*rb);
  };
  scene.Destroy(a);
  scene.Step();
  EXPECT_FALSE(rb);
}
