#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/ScratchPool.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

namespace engine {

class SequenceScheduler;

// Builds the contents of a scene; called again for every reload.
using SceneBuilder = std::function<void(Scene&)>;

// Owns every GameObject and runs the frame loop. One frame (Step):
//   1. clocks advance (game time by step × timeScale, real time by the step); then systems'
//      EarlyUpdate (input sampling, interface events)
//   2. pending Start calls
//   3. physics steps while fixed time lags game time: FixedUpdate, then systems' FixedStep
//   4. pending Start calls (components added during physics)
//   5. Update, in the order components were created; then systems' AfterUpdate
//      (sequences, tweens, animators, agents)
//   6. LateUpdate; then systems' AfterLateUpdate
//   7. end of step: due delayed destructions, then every destruction requested in this step,
//      then a requested reload
// Destroyed objects stay usable until step 7; weak Refs read empty after it.
class Scene {
 public:
  // The per-component phases of a step.
  enum Phase { kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2, kPhaseCount = 3 };

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that game code reaches through static accessors: the most recently created one
  // still alive (or the one made current explicitly).
  static Scene* Current();
  void MakeCurrent();

  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // The simulation's generator (part of the game state, seeded per run) and a separate one for
  // effects, so cosmetics never change what happens.
  Random& random() { return random_; }
  Random& cosmeticRandom() { return cosmeticRandom_; }

  // ---- objects
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  // Deferred to the end of the current (or, between steps, the next) step, or to `delay` seconds
  // of game time later. Until then the object is still there and its Refs still read it.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  // Keeps a root object (detached from its parent) across reloads.
  void DontDestroyOnLoad(GameObject& object);

  // ---- finding (objects waiting for destruction are skipped)
  GameObject* Find(std::string_view name) const;  // first active object with that exact name
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsNameContains(std::string_view part, bool includeInactive = false) const;
  // Both read a per-type index of the scene's components (built on the first search for a type,
  // then kept up to date), not every component.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (std::uint32_t index : TypeIndex(TypeQueryId<T>(), &IsA<T>)) {
      Component* c = components_[index];
      if (!c || c->destroyRequested_) continue;
      if (includeInactive || c->IsActiveAndEnabled()) return dynamic_cast<T*>(c);
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (std::uint32_t index : TypeIndex(TypeQueryId<T>(), &IsA<T>)) {
      Component* c = components_[index];
      if (!c || c->destroyRequested_) continue;
      if (includeInactive || c->IsActiveAndEnabled()) out.push_back(dynamic_cast<T*>(c));
    }
    return out;
  }
  // Every live object, in creation order.
  std::vector<GameObject*> Objects() const;
  std::size_t ObjectCount() const { return objects_.size(); }
  std::size_t ComponentCount() const { return components_.size(); }

  // ---- frame loop
  void Step();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Steps until `seconds` of game time have passed (at least one step; a single step when the
  // time scale is 0).
  void RunFor(double seconds);
  bool InStep() const { return inStep_; }
  // How many components the phase still visits (the others have no work in it).
  std::size_t PhaseListSize(Phase phase) const { return phaseLists_[phase].size(); }

  // ---- systems
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<SceneSystem, T>);
    if (T* existing = GetSystem<T>()) return *existing;
    auto sys = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *sys;
    systems_.push_back({std::type_index(typeid(T)), std::move(sys)});
    SortSystems();
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    }
    return nullptr;
  }
  SequenceScheduler& sequences() const { return *sequences_; }

  // ---- loading
  // Builds the scene's contents with `builder`; Awake runs for everything once it is built.
  void Load(SceneBuilder builder);
  // Tears everything down (except objects kept across loads) and builds again with the last
  // builder. Inside a step the reload waits for the end of the step.
  void Reload();
  bool ReloadPending() const { return reloadPending_; }
  std::uint64_t LoadCount() const { return loadCount_; }
  // Destroys every object now, persistent ones included, and clears the static events.
  void Clear();
  // Runs the destructions requested so far (outside a step; Step does this itself).
  void FlushDestroys() {
    if (!inStep_) ProcessDestroys();
  }

  // While a construction scope is open, objects created are awoken together when it closes.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Scene& scene);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Scene& scene_;
  };

 private:
  friend class GameObject;
  friend class Component;

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double time;
  };

  static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

  // Components found by FindObjectOfType<T>: one record per T, in the order T was first looked
  // for; `indices` into components_, in creation order.
  struct TypeQuery {
    bool (*matches)(Component*) = nullptr;
    std::vector<std::uint32_t> indices;
  };
  // What is known of one dynamic component type: which queries it satisfies.
  static constexpr std::int8_t kUnknown = -1, kNo = 0, kYes = 1;
  struct TypeFacts {
    std::vector<std::int8_t> verdicts;    // by query id
    std::vector<std::uint32_t> matching;  // query ids it satisfies
    std::size_t unknown = 0;              // verdicts still to take from a component of the type
    std::uint8_t idlePhases = 0;          // phases in which it has no work
  };

  template <class T>
  static bool IsA(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
  }
  static std::size_t NextTypeQueryId();
  template <class T>
  static std::size_t TypeQueryId() {
    static const std::size_t id = NextTypeQueryId();
    return id;
  }
  const std::vector<std::uint32_t>& TypeIndex(std::size_t id, bool (*matches)(Component*)) const;
  TypeFacts& FactsOf(const Component& c) const;
  void IndexComponentType(Component& c, std::uint32_t index, TypeFacts& facts) const;

  // Called when a component's default phase body runs: it is dropped from that phase's list.
  void NotePhaseIdle(Component& c, int phase);
  template <class Call>
  void RunPhase(int phase, Call&& call);

  void SortSystems();
  void RegisterComponent(Component& c);
  void QueueStart(Component& c);
  void RunPendingStarts();
  void MarkDestroy(GameObject& object);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void DeleteObject(GameObject& object);
  void CompactLists();
  void TearDown(bool keepPersistent);

  Time time_;
  Random random_{1};
  Random cosmeticRandom_{0xC05E71C};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed until compaction
  // Per phase, indices into components_ (creation order) of the components that may have work
  // in it; kNoIndex where one turned out idle, until compaction.
  std::vector<std::uint32_t> phaseLists_[kPhaseCount];
  bool phaseListsDirty_ = false;
  bool purgeIdleTypes_ = false;                 // a type was found idle in a phase: drop all its instances
  mutable std::vector<TypeQuery> typeQueries_;  // by TypeQueryId; empty records not yet asked for
  mutable std::unordered_map<const std::type_info*, TypeFacts> typeFacts_;
  std::vector<std::uint32_t> remap_;  // scratch of CompactLists
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::vector<GameObject*>> constructionScopes_;  // by depth; the first scopeDepth_ open
  std::size_t scopeDepth_ = 0;
  std::deque<std::vector<Ref<GameObject>>> wakeBuffers_;  // by depth of the closing scopes waking
  std::size_t wakeDepth_ = 0;
  std::vector<DelayedDestroy> dueScratch_;
  // Scratch of activation changes and destructions (GameObject::RefreshActive, DestroyNow).
  ScratchPool<GameObject*> objectScratch_;
  ScratchPool<Ref<GameObject>> refScratch_;
  std::vector<SystemEntry> systems_;
  std::vector<SceneSystem*> systemSnapshot_;
  SequenceScheduler* sequences_ = nullptr;
  SceneBuilder builder_;
  double fixedAccumulator_ = 0.0;
  bool inStep_ = false;
  bool reloadPending_ = false;
  bool tearingDown_ = false;
  bool needsCompaction_ = false;
  std::uint64_t loadCount_ = 0;
};

}  // namespace engine
