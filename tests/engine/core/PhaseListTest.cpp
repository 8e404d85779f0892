// The scene visits each phase's components from a list of those with work in it. These tests
// check it against what a visit of every component would do, over random worlds whose
// components switch each other on and off, create and destroy components during the step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/random/Random.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Scene;

namespace {

constexpr int kPhases = Scene::kPhaseCount;

// Which phases a kind of component overrides (bits of Scene::Phase).
enum : unsigned { kFixed = 1, kUpdate = 2, kLate = 4 };

struct World;

// What every test component shares: its creation number and its record in the world.
class Actor : public Component {
 public:
  Actor(World& world, unsigned phases);
  World& world;
  int id;
  unsigned phases;
  bool started = false;

 protected:
  void Start() override { started = true; }
  void Visit(int phase);
};

template <unsigned Phases>
class ActorOf final : public Actor {
 public:
  explicit ActorOf(World& w) : Actor(w, Phases) {}

 protected:
  void FixedUpdate() override {
    if constexpr ((Phases & kFixed) != 0) {
      Visit(Scene::kFixedUpdatePhase);
    } else {
      Actor::FixedUpdate();
    }
  }
  void Update() override {
    if constexpr ((Phases & kUpdate) != 0) {
      Visit(Scene::kUpdatePhase);
    } else {
      Actor::Update();
    }
  }
  void LateUpdate() override {
    if constexpr ((Phases & kLate) != 0) {
      Visit(Scene::kLateUpdatePhase);
    } else {
      Actor::LateUpdate();
    }
  }
};

// Scenery: overrides nothing.
using Scenery = ActorOf<0>;

struct Record {
  Ref<Component> component;
  Actor* actor = nullptr;
  unsigned phases = 0;
  bool destroyRequested = false;  // Scene::Destroy(component) was called
};

struct World {
  Scene scene;
  engine::Random random{7};
  std::vector<Record> records;  // creation order
  std::vector<Ref<GameObject>> objects;
  // The phase under way, the components that existed when it began, and the last one visited.
  int phase = -1;
  int existedAtStart = 0;
  int lastVisited = -1;
  int visits = 0;
  int mutations = 0;

  bool Eligible(int id, int p) const {
    const Record& r = records[static_cast<std::size_t>(id)];
    Component* c = r.component.Get();
    if (!c || (r.phases & (1u << p)) == 0) return false;
    if (!r.actor->started || !c->IsActiveAndEnabled()) return false;
    return p != Scene::kFixedUpdatePhase || !r.destroyRequested;
  }
  // Nothing between the last visit and `until` (exclusive) that existed at the phase's start
  // should have been visited.
  void CheckSkipped(int until) {
    for (int id = lastVisited + 1; id < std::min(until, existedAtStart); ++id) {
      EXPECT_FALSE(Eligible(id, phase)) << "component " << id << " was skipped in phase " << phase;
    }
  }
  void BeginPhase(int p) {
    phase = p;
    existedAtStart = static_cast<int>(records.size());
    lastVisited = -1;
  }
  void EndPhase() {
    CheckSkipped(existedAtStart);
    phase = -1;
  }

  GameObject* RandomObject() {
    for (int tries = 0; tries < 8 && !objects.empty(); ++tries) {
      GameObject* go = objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))].Get();
      if (go && !go->IsDestroyRequested()) return go;
    }
    return nullptr;
  }
  Component* RandomComponent() {
    for (int tries = 0; tries < 8 && !records.empty(); ++tries) {
      Record& r = records[static_cast<std::size_t>(random.Range(0, static_cast<int>(records.size())))];
      if (Component* c = r.component.Get()) return c;
    }
    return nullptr;
  }
  void AddRandomComponent(GameObject& go) {
    switch (random.Range(0, 6)) {
      case 0:
        go.AddComponent<ActorOf<kUpdate>>(*this);
        break;
      case 1:
        go.AddComponent<ActorOf<kFixed | kLate>>(*this);
        break;
      case 2:
        go.AddComponent<ActorOf<kFixed | kUpdate | kLate>>(*this);
        break;
      case 3:
        go.AddComponent<ActorOf<kLate>>(*this);
        break;
      default:
        go.AddComponent<Scenery>(*this);
        break;
    }
  }
  GameObject& AddObject() {
    GameObject* parent = random.Chance(0.4f) ? RandomObject() : nullptr;
    GameObject& go = scene.CreateObject("o", parent ? &parent->transform() : nullptr);
    objects.emplace_back(&go);
    const int n = random.Range(0, 4);
    for (int i = 0; i < n; ++i) AddRandomComponent(go);
    return go;
  }
  // One random change to the world, as a component's update (or the test between steps) makes.
  void Mutate() {
    ++mutations;
    switch (random.Range(0, 7)) {
      case 0:
        if (Component* c = RandomComponent()) c->SetEnabled(!c->enabled());
        break;
      case 1:
        if (GameObject* go = RandomObject()) go->SetActive(!go->ActiveSelf());
        break;
      case 2:
        if (GameObject* go = RandomObject()) AddRandomComponent(*go);
        break;
      case 3:
        AddObject();
        break;
      case 4:
        if (Component* c = RandomComponent()) {
          for (Record& r : records) {
            if (r.component.Get() == c) r.destroyRequested = true;
          }
          scene.Destroy(*c);
        }
        break;
      case 5:
        if (GameObject* go = RandomObject(); go && random.Chance(0.3f)) scene.Destroy(*go);
        break;
      default:
        break;  // nothing
    }
  }
};

Actor::Actor(World& w, unsigned p) : world(w), id(static_cast<int>(w.records.size())), phases(p) {
  w.records.push_back({Ref<Component>(this), this, p, false});
}

void Actor::Visit(int phase) {
  ++world.visits;
  EXPECT_EQ(phase, world.phase) << "visited outside its phase";
  EXPECT_GT(id, world.lastVisited) << "out of creation order in phase " << phase;
  EXPECT_LT(id, world.existedAtStart) << "created during the phase, visited in it";
  EXPECT_TRUE(world.Eligible(id, phase)) << "component " << id << " visited while switched off";
  world.CheckSkipped(id);
  world.lastVisited = id;
  if (world.random.Chance(0.15f)) world.Mutate();
}

// Marks where the phases begin and end: systems run right after each phase's components.
class PhaseMarks final : public engine::SceneSystem {
 public:
  PhaseMarks(Scene& scene, World& world) : SceneSystem(scene), world_(world) {}
  int Order() const override { return -1000; }
  void EarlyUpdate() override { world_.BeginPhase(Scene::kFixedUpdatePhase); }
  void FixedStep(float) override {
    world_.EndPhase();
    world_.BeginPhase(Scene::kUpdatePhase);
  }
  void AfterUpdate() override {
    world_.EndPhase();
    world_.BeginPhase(Scene::kLateUpdatePhase);
  }
  void AfterLateUpdate() override { world_.EndPhase(); }

 private:
  World& world_;
};

}  // namespace

TEST(PhaseList, VisitsWhatAVisitOfEveryComponentWouldInCreationOrderWhileTheWorldChanges) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    World world;
    world.random.Seed(seed);
    world.scene.AddSystem<PhaseMarks>(world);
    for (int i = 0; i < 60; ++i) world.AddObject();
    for (int step = 0; step < 80; ++step) {
      world.scene.Step();
      for (int i = 0; i < 3; ++i) world.Mutate();
      if (step % 20 == 19) {
        // Everything goes; a new world is built in the same scene.
        world.scene.Reload();
        for (int i = 0; i < 60; ++i) world.AddObject();
      }
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(world.visits, 1000);
    EXPECT_GT(world.mutations, 200);
  }
}

namespace {

// A small hierarchy of types, one reached through a second base.
class Tagged {
 public:
  virtual ~Tagged() = default;
};
class Base : public Component {};
class Left final : public Base {};
class Right : public Base, public Tagged {};
class RightMost final : public Right {};
class Loner final : public Component {};

// Every component in creation order, kept by the test.
struct Catalogue {
  Scene scene;
  engine::Random random{3};
  std::vector<Ref<Component>> created;
  std::vector<Ref<GameObject>> objects;

  template <class T>
  void Add(GameObject& go) {
    created.emplace_back(&go.AddComponent<T>());
  }
  void AddRandom(GameObject& go) {
    switch (random.Range(0, 5)) {
      case 0:
        Add<Left>(go);
        break;
      case 1:
        Add<Right>(go);
        break;
      case 2:
        Add<RightMost>(go);
        break;
      case 3:
        Add<Loner>(go);
        break;
      default:
        Add<Base>(go);
        break;
    }
  }
  GameObject* Pick() {
    if (objects.empty()) return nullptr;
    return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))].Get();
  }

  template <class T>
  std::vector<T*> BruteForce(bool includeInactive) const {
    std::vector<T*> out;
    for (const Ref<Component>& r : created) {
      Component* c = r.Get();
      if (!c) continue;  // a destruction still pending is still found, as before
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->IsActiveAndEnabled())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  void Check() const {
    for (bool inactive : {false, true}) {
      const std::vector<T*> expected = BruteForce<T>(inactive);
      EXPECT_EQ(scene.FindObjectsOfType<T>(inactive), expected);
      EXPECT_EQ(scene.FindObjectOfType<T>(inactive), expected.empty() ? nullptr : expected.front());
    }
  }
};

}  // namespace

TEST(FindObjectOfType, AgreesWithAScanOfEveryComponentAsTheWorldChanges) {
  Catalogue w;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    switch (w.random.Range(0, 6)) {
      case 0:
      case 1: {
        GameObject* parent = w.Pick();
        GameObject& go = w.scene.CreateObject("o", parent ? &parent->transform() : nullptr);
        w.objects.emplace_back(&go);
        w.AddRandom(go);
        break;
      }
      case 2:
        if (GameObject* go = w.Pick()) w.AddRandom(*go);
        break;
      case 3:
        if (GameObject* go = w.Pick()) go->SetActive(!go->ActiveSelf());
        break;
      case 4:
        if (GameObject* go = w.Pick()) {
          if (!go->Components().empty()) go->Components().front()->SetEnabled(!go->Components().front()->enabled());
        }
        break;
      default:
        if (GameObject* go = w.Pick()) w.scene.Destroy(*go);
        break;
    }
    // Half the checks see destructions still pending, half see them done.
    if (round % 2 == 0) w.scene.FlushDestroys();
    // A type searched for only later must find what was created before.
    w.Check<Base>();
    w.Check<Loner>();
    if (round > 100) w.Check<Tagged>();
    if (round > 200) w.Check<RightMost>();
    if (round == 150) w.scene.Reload();
    if (::testing::Test::HasFailure()) return;
  }
}
