/*
 * Checks that a reload destroys the old objects and runs the stored build function again, while
 * objects marked with DontDestroyOnLoad stay. Load has to come first, because Reload repeats the
 * function given to it.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/event/StaticEvent.h"
#include "tests/support/TestScene.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using test::Probe;

namespace {
// Static state outlives every Scene, so a reload has to clear its subscribers explicitly.
engine::StaticEvent<int> gScore;
}

TEST(Reload, RebuildsEveryObjectAnewAndRunsAwakeAgain) {
  int builds = 0;
  std::vector<std::string> log;
  Scene scene;
  scene.Load([&](Scene& s) {
    ++builds;
    s.CreateObject("Manager").AddComponent<Probe>(&log, "manager");
    s.CreateObject("Other").AddComponent<Probe>(&log, "other");
  });
  Ref<GameObject> first(scene.Find("Manager"));
  EXPECT_EQ(log, (std::vector<std::string>{"manager.Awake", "manager.OnEnable", "other.Awake", "other.OnEnable"}));
  log.clear();

  // Requested from inside a step, the reload waits for the end of it.
  Probe& trigger = *scene.Find("Other")->GetComponent<Probe>();
  trigger.onUpdate = [&] { scene.Reload(); };
  scene.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  ASSERT_NE(scene.Find("Manager"), nullptr);
  // Old objects go one at a time, each disabled and destroyed before the next, and the rebuild
  // starts only when all are gone.
  EXPECT_EQ(log, (std::vector<std::string>{"manager.OnDisable", "manager.OnDestroy", "other.OnDisable", "other.OnDestroy",
                                           "manager.Awake", "manager.OnEnable", "other.Awake", "other.OnEnable"}));
}

TEST(Reload, PersistentObjectSurvivesAndStaticEventsAreCleared) {
  Scene scene;
  scene.Load([](Scene& s) { s.CreateObject("Level"); });
  GameObject& keeper = scene.CreateObject("Keeper");
  scene.DontDestroyOnLoad(keeper);
  Ref<GameObject> kref(keeper);
  int calls = 0;
  // The handle is still held when Raise runs, so zero calls can only come from the reload clearing
  // the event.
  auto leaked = gScore.Subscribe([&](int) { ++calls; });
  scene.Reload();
  EXPECT_TRUE(kref);
  gScore.Raise(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(scene.FindObjectsNameContains("Level").size(), 1u);
}
