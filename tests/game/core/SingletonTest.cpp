/*
 * Compares three ways of reaching a shared instance, then checks calls delayed by game time. One
 * kind keeps the first copy, destroys later ones and creates an object on demand; another lets the
 * newest copy win, destroys nothing and only logs when none exists; the asset kind uses the first
 * loaded asset and falls back to a resource loader. Small subclasses count their lifecycle steps,
 * so a test can tell whether a step ran, and how often. Timing matters throughout: inside a scene
 * load components wake when the builder ends, while outside one they wake as they are added.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/DelayedCall.h"
#include "game/core/IOManager.h"
#include "game/core/SelfRegisteringInstance.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonAsset.h"
#include "tests/game/GameTestSupport.h"

namespace coretest {

// Each hook only counts its own calls, so a duplicate that is turned away shows zeros. The setting
// holds a default that marks an instance created on demand as unconfigured.
class CountingManager : public game::Singleton<CountingManager> {
 public:
  int setting = 7;
  int awakeEvents = 0, startEvents = 0, enableEvents = 0, destroyEvents = 0;

 protected:
  void OnAwakeEvent() override { ++awakeEvents; }
  void OnStartEvent() override { ++startEvents; }
  void OnEnableEvent() override { ++enableEvents; }
  void OnDestroyEvent() override { ++destroyEvents; }
};

// Counts its initialisations, which shows that a replaced copy was still set up and was not
// rejected.
class DebugManager : public game::SelfRegisteringInstance<DebugManager> {
 public:
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};

// The value tells instances apart, for example one built by the resource loader from one made by a
// test.
class ConfigAsset : public game::SingletonAsset<ConfigAsset> {
 public:
  explicit ConfigAsset(int v) : value(v) {}
  int value;
};

}  // namespace coretest

using coretest::CountingManager;
using engine::GameObject;
using engine::Ref;
using engine::Scene;

TEST(Singleton, FirstCopyStaysAndTheSecondDestroysItselfWithoutItsSteps) {
  Scene scene;
  CountingManager* first = nullptr;
  // Points to a destroyed component once the load has finished, so it must not be dereferenced
  // after that; the object is checked by name instead.
  CountingManager* second = nullptr;
  scene.Load([&](Scene& s) {
    first = &s.CreateObject("A").AddComponent<CountingManager>();
    second = &s.CreateObject("B").AddComponent<CountingManager>();
  });
  // The copy is gone by the end of the load; only the first ran its creation step.
  EXPECT_EQ(scene.Find("B"), nullptr);
  ASSERT_NE(scene.Find("A"), nullptr);
  EXPECT_EQ(CountingManager::Instance(), first);
  EXPECT_EQ(first->awakeEvents, 1);
  EXPECT_EQ(first->enableEvents, 1);
  // The start step waits for the first frame, while waking and enabling were already done by the
  // end of the load.
  scene.Step();
  EXPECT_EQ(first->startEvents, 1);
  (void)second;
}

TEST(Singleton, CopyMarksItselfDestroyedBeforeItGoes) {
  Scene scene;
  scene.Load([&](Scene& s) { s.CreateObject("A").AddComponent<CountingManager>(); });
  // Added outside a load, so it wakes at once and finds the slot taken. It is marked destroyed but
  // stays in memory until the flush below, which is why its counters can still be read.
  CountingManager& copy = scene.CreateObject("B").AddComponent<CountingManager>();
  EXPECT_TRUE(copy.IsDestroyed());
  EXPECT_EQ(copy.awakeEvents, 0);
  EXPECT_EQ(copy.enableEvents, 0);
  EXPECT_TRUE(copy.gameObject().IsDestroyRequested());
  scene.FlushDestroys();
  EXPECT_EQ(scene.Find("B"), nullptr);
}

TEST(Singleton, InstanceCreatesANamedObjectWithDefaultsWhenNoneExists) {
  Scene scene;
  // Asking whether an instance exists must not create one; the next line is the call that does.
  EXPECT_TRUE(CountingManager::IsInstanceNull());
  CountingManager* m = CountingManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().Name(), "[Singleton] coretest::CountingManager");
  EXPECT_EQ(m->setting, 7);
  EXPECT_EQ(m->awakeEvents, 1);
  EXPECT_FALSE(CountingManager::IsInstanceNull());
  EXPECT_EQ(CountingManager::Instance(), m);
  // Guards against repeated access creating a second object.
  EXPECT_EQ(scene.FindObjectsNameContains("[Singleton]").size(), 1u);
}

TEST(Singleton, InstanceFindsTheSceneObjectBeforeCreatingOne) {
  Scene scene;
  // Built inside a construction scope: it exists but has not recorded itself yet.
  CountingManager* built = nullptr;
  CountingManager* seenDuringBuild = nullptr;
  scene.Load([&](Scene& s) {
    built = &s.CreateObject("Manager").AddComponent<CountingManager>();
    // Finds the component by searching the scene, since it has not woken and recorded itself.
    // Without that search a second manager would be created here and the real one would then be
    // the duplicate.
    seenDuringBuild = CountingManager::Instance();
  });
  EXPECT_EQ(seenDuringBuild, built);
  EXPECT_EQ(scene.FindObjectsNameContains("[Singleton]").size(), 0u);
  EXPECT_EQ(built->awakeEvents, 1);
}

TEST(Singleton, AfterAReloadTheRecordReadsEmptyAndTheNewObjectIsFound) {
  Scene scene;
  scene.Load([](Scene& s) { s.CreateObject("Manager").AddComponent<CountingManager>(); });
  // A Ref reads as empty once its target is destroyed, whereas a raw pointer kept across the
  // reload would dangle.
  Ref<CountingManager> old(CountingManager::Instance());
  // Destroys the scene's objects and runs the same builder again, so the count of 1 below belongs
  // to a new component.
  scene.Reload();
  EXPECT_FALSE(old);
  CountingManager* now = CountingManager::Instance();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->gameObject().Name(), "Manager");
  EXPECT_EQ(now->awakeEvents, 1);
}

TEST(Singleton, KeptAcrossLoadsAndTheReloadedCopyRemovesItself) {
  Scene scene;
  scene.Load([](Scene& s) {
    GameObject& parent = s.CreateObject("Managers");
    auto& m = s.CreateObject("Manager", &parent.transform()).AddComponent<CountingManager>();
    // Set inside the builder, before the component wakes, because waking is when it detaches from
    // its parent and registers to be kept.
    m.DontDestroyLoad = true;
  });
  CountingManager* kept = CountingManager::Instance();
  EXPECT_EQ(kept->transform().Parent(), nullptr);  // detached to survive
  scene.Reload();
  EXPECT_EQ(CountingManager::Instance(), kept);
  EXPECT_EQ(kept->awakeEvents, 1);
  // The reload also built a fresh Manager under Managers. Had that copy not removed itself, the
  // count would be 3.
  EXPECT_EQ(scene.FindObjectsNameContains("Manager").size(), 2u);  // "Managers" and the kept one
}

TEST(Singleton, RecordIsPerScene) {
  auto first = std::make_unique<Scene>();
  CountingManager* a = CountingManager::Instance();
  Scene second;  // now the current scene
  // Instance takes no scene argument and uses the current one, the scene constructed last. It must
  // not return the record made for the first scene, which is still alive at this point.
  CountingManager* b = CountingManager::Instance();
  EXPECT_NE(a, b);
  EXPECT_EQ(&b->scene(), &second);
  // Ends the older scene while the newer one is current; the pointer a dangles from here on.
  first.reset();
}

TEST(SelfRegisteringInstance, MissingInstanceLogsItsFullNameAndGivesNone) {
  gametest::Services services;
  Scene scene;
  // This kind never creates an object on demand: each failed access returns null and adds one
  // message with the qualified class name.
  EXPECT_EQ(coretest::DebugManager::Instance(), nullptr);
  EXPECT_EQ(game::IOManager::Instance(), nullptr);
  EXPECT_EQ(services.log.Messages(),
            (std::vector<std::string>{"coretest::DebugManager is NULL", "game::IOManager is NULL"}));
}

TEST(SelfRegisteringInstance, TheMostRecentCopyWinsAndNothingIsDestroyed) {
  gametest::Services services;
  Scene scene;
  auto& a = scene.CreateObject("A").AddComponent<coretest::DebugManager>();
  auto& b = scene.CreateObject("B").AddComponent<coretest::DebugManager>();
  // The later registration replaces the earlier one, the opposite of the first-copy rule, and both
  // objects stay alive.
  EXPECT_EQ(coretest::DebugManager::Instance(), &b);
  EXPECT_EQ(a.inits, 1);
  EXPECT_EQ(b.inits, 1);
  EXPECT_FALSE(a.gameObject().IsDestroyRequested());
  EXPECT_TRUE(services.log.Messages().empty());
}

TEST(SingletonAsset, TakesTheFirstLoadedAssetAndForgetsItWhenItGoes) {
  EXPECT_EQ(coretest::ConfigAsset::Instance(), nullptr);
  auto first = std::make_unique<coretest::ConfigAsset>(1);
  // Constructing an asset is enough to make it known. Construction order decides which is used,
  // and this one takes over when the first is deleted.
  coretest::ConfigAsset second(2);
  EXPECT_EQ(coretest::ConfigAsset::Instance(), first.get());
  first.reset();
  EXPECT_EQ(coretest::ConfigAsset::Instance(), &second);
}

TEST(SingletonAsset, LoadsFromTheResourcesWhenNoneIsLoaded) {
  // Owns the asset after the loader returns, since the loader hands out raw pointers only.
  static std::unique_ptr<coretest::ConfigAsset> builtIn;
  int loads = 0;
  coretest::ConfigAsset::SetResourceLoader([&] {
    ++loads;
    builtIn = std::make_unique<coretest::ConfigAsset>(5);
    return std::vector<coretest::ConfigAsset*>{builtIn.get()};
  });
  ASSERT_NE(coretest::ConfigAsset::Instance(), nullptr);
  EXPECT_EQ(coretest::ConfigAsset::Instance()->value, 5);
  EXPECT_EQ(loads, 1);  // recorded: the resources are read once
  builtIn.reset();
  // Replaces the first loader before asking again, because that one would simply build another
  // asset and hide the fact that the record was emptied.
  coretest::ConfigAsset::SetResourceLoader([] { return std::vector<coretest::ConfigAsset*>{}; });
  EXPECT_EQ(coretest::ConfigAsset::Instance(), nullptr);
  // The loader is kept statically, so it is cleared to keep it from reaching later tests.
  coretest::ConfigAsset::SetResourceLoader({});
}

TEST(DelayedCall, RunsOnceAfterTheTimeAndNeverWhenItsOwnerIsSwitchedOffFirst) {
  struct Case {
    const char* name;
    bool switchOff;
    bool destroy;
    float timeScale;
    int expectedCalls;
  };
  for (const Case& c : {Case{"plain", false, false, 1.0f, 1}, Case{"owner switched off", true, false, 1.0f, 0},
                        Case{"owner destroyed", false, true, 1.0f, 0}, Case{"time stopped", false, false, 0.0f, 0}}) {
    SCOPED_TRACE(c.name);
    Scene scene;
    GameObject& owner = scene.CreateObject("Owner");
    auto& probe = owner.AddComponent<CountingManager>();
    int calls = 0;
    game::Invoke(probe, [&] { ++calls; }, 0.5);
    // Half of the 0.5 s delay passes first, so every case changes the state while the call is
    // still pending.
    scene.RunFor(0.25);
    if (c.switchOff) owner.SetActive(false);
    if (c.destroy) scene.Destroy(owner);
    scene.time().timeScale = c.timeScale;
    if (c.switchOff) owner.SetActive(true);  // switching back on does not revive the call
    // 60 frames are one second, well beyond the 0.25 s left at normal speed. With the time scale
    // at 0 no game time passes, and the call stays pending.
    scene.Run(60);
    EXPECT_EQ(calls, c.expectedCalls);
  }
}

TEST(DelayedCall, WaitsItsFullTimeInGameTimeSlowedWithTheTimeScale) {
  struct Case {
    float timeScale;
    double seconds;
    int stillWaitingAt;  // frames of real time, 60 a second
    int doneBy;
  };
  // The frame counts follow from delay / scale * 60: 0.5 s at scale 1 is 30 frames, 0.5 s at half
  // speed is 60, and 1 s at double speed is 30. The three frames on either side leave room for
  // rounding and for when a frame checks its timers.
  for (const Case& c : {Case{1.0f, 0.5, 27, 33}, Case{0.5f, 0.5, 57, 63}, Case{2.0f, 1.0, 27, 33}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.seconds << " s");
    Scene scene;
    auto& probe = scene.CreateObject("Owner").AddComponent<CountingManager>();
    scene.time().timeScale = c.timeScale;
    int calls = 0;
    game::Invoke(probe, [&] { ++calls; }, c.seconds);
    scene.Run(c.stillWaitingAt);
    EXPECT_EQ(calls, 0);
    scene.Run(c.doneBy - c.stillWaitingAt);
    EXPECT_EQ(calls, 1);
    // Runs well past the delay again to show that the call does not repeat.
    scene.Run(120);
    EXPECT_EQ(calls, 1);
  }
}
