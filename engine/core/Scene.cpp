#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/event/StaticEvent.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists however early a Scene is
// constructed. The last entry is the current scene.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}
}  // namespace

Scene::Scene() {
  LiveScenes().push_back(this);
  // The raw pointer stays valid when systems are added or sorted, because each system sits behind
  // a unique_ptr and only the entries move.
  sequences_ = &AddSystem<SequenceScheduler>();
}

Scene::~Scene() {
  // Objects go before systems, because destroying a component calls sequences_. The scene leaves
  // the live list last, so OnDestroy handlers can still find it through Current().
  Clear();
  systems_.clear();
  auto& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Scene* Scene::Current() {
  auto& live = LiveScenes();
  return live.empty() ? nullptr : live.back();
}

void Scene::MakeCurrent() {
  auto& live = LiveScenes();
  // Erasing first keeps each scene in the list once. With [A, B, C], making A current gives [B, C,
  // A], and C takes over when A goes.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  live.push_back(this);
}

void Scene::SortSystems() {
  // The sort is stable, so systems with equal Order() run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.system->Order() < b.system->Order(); });
}

// ---------------------------------------------------------------- objects

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  go.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (scopeDepth_ > 0) {
    go.awaitingAwake_ = true;
    constructionScopes_[scopeDepth_ - 1].push_back(&go);
  }
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

// The inner block closes the scope before the return, so active objects have had their Awake when
// the caller gets the root. A template without a build function gives a bare named object.
GameObject& Scene::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  GameObject* root = nullptr;
  {
    ConstructionScope scope(*this);
    root = &CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(*root);
    // The template's own pose is kept relative to the new parent.
    if (parent) root->transform().SetParent(parent, false);
  }
  return *root;
}

GameObject& Scene::Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  GameObject* root = nullptr;
  {
    ConstructionScope scope(*this);
    root = &CreateObject(tmpl.name);
    if (tmpl.build) tmpl.build(*root);
    if (parent) root->transform().SetParent(parent, false);
    // The position and rotation are in world space, so they are set after parenting, and inside
    // the scope so that Awake already sees the final pose.
    root->transform().SetPositionAndRotation(position, rotation);
  }
  return *root;
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : scene_(scene) {
  // Scopes nest (a template's Awake may instantiate another); each depth keeps its buffers.
  if (scene_.scopeDepth_ == scene_.constructionScopes_.size()) scene_.constructionScopes_.emplace_back();
  scene_.constructionScopes_[scene_.scopeDepth_].clear();
  ++scene_.scopeDepth_;
}

Scene::ConstructionScope::~ConstructionScope() {
  // The scope closes before the wake-up (objects made by Awake are not its own), but its list
  // lives on in a buffer of its own: a nested wake-up takes the next one (a deque keeps this one
  // where it is when that one is added).
  const std::size_t depth = --scene_.scopeDepth_;
  if (scene_.wakeDepth_ == scene_.wakeBuffers_.size()) scene_.wakeBuffers_.emplace_back();
  std::vector<Ref<GameObject>>& refs = scene_.wakeBuffers_[scene_.wakeDepth_++];
  refs.assign(scene_.constructionScopes_[depth].begin(), scene_.constructionScopes_[depth].end());
  scene_.constructionScopes_[depth].clear();
  for (Ref<GameObject>& r : refs) {
    if (GameObject* go = r.Get()) go->awaitingAwake_ = false;
  }
  // Awake in creation order, for objects that are active; the others wake on activation.
  for (Ref<GameObject>& r : refs) {
    GameObject* go = r.Get();
    if (go && go->ActiveInHierarchy()) go->ActivateComponents();
  }
  refs.clear();
  --scene_.wakeDepth_;
}

void Scene::RegisterComponent(Component& c) {
  const auto index = static_cast<std::uint32_t>(components_.size());
  c.sceneIndex_ = index;
  components_.push_back(&c);
  TypeFacts& facts = FactsOf(c);
  IndexComponentType(c, index, facts);
  // A type already seen to have no work in a phase is not visited there at all.
  c.idlePhases_ = facts.idlePhases;
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    if ((facts.idlePhases & (1u << phase)) == 0) phaseLists_[phase].push_back(index);
  }
}

// ---------------------------------------------------------------- per-type and per-phase lists

std::size_t Scene::NextTypeQueryId() {
  static std::size_t next = 0;
  return next++;
}

Scene::TypeFacts& Scene::FactsOf(const Component& c) const { return typeFacts_[&typeid(c)]; }

void Scene::IndexComponentType(Component& c, std::uint32_t index, TypeFacts& facts) const {
  // Queries created since this type was last seen learn about it now.
  if (facts.verdicts.size() != typeQueries_.size() || facts.unknown != 0) {
    facts.verdicts.resize(typeQueries_.size(), kUnknown);
    facts.unknown = 0;
    for (std::size_t id = 0; id < facts.verdicts.size(); ++id) {
      // A query not asked for yet is settled when it is (TypeIndex).
      if (facts.verdicts[id] != kUnknown || !typeQueries_[id].matches) continue;
      const bool yes = typeQueries_[id].matches(&c);
      facts.verdicts[id] = yes ? kYes : kNo;
      if (yes) facts.matching.push_back(static_cast<std::uint32_t>(id));
    }
  }
  for (std::uint32_t id : facts.matching) typeQueries_[id].indices.push_back(index);
}

const std::vector<std::uint32_t>& Scene::TypeIndex(std::size_t id, bool (*matches)(Component*)) const {
  if (id >= typeQueries_.size()) typeQueries_.resize(id + 1);
  TypeQuery& query = typeQueries_[id];
  if (query.matches) return query.indices;
  query.matches = matches;
  // First search for this type: one pass over everything; from now on registration keeps it.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c) continue;
    TypeFacts& facts = FactsOf(*c);
    if (facts.verdicts.size() <= id) facts.verdicts.resize(id + 1, kUnknown);
    if (facts.verdicts[id] == kUnknown) {
      const bool yes = matches(c);
      facts.verdicts[id] = yes ? kYes : kNo;
      if (yes) facts.matching.push_back(static_cast<std::uint32_t>(id));
    }
    if (facts.verdicts[id] == kYes) query.indices.push_back(static_cast<std::uint32_t>(i));
  }
  // Types not in the scene now are asked when their first component registers.
  for (auto& [type, facts] : typeFacts_) {
    if (facts.verdicts.size() <= id) facts.verdicts.resize(id + 1, kUnknown);
    if (facts.verdicts[id] == kUnknown) ++facts.unknown;
  }
  return query.indices;
}

void Scene::NotePhaseIdle(Component& c, int phase) {
  TypeFacts& facts = FactsOf(c);
  const auto bit = static_cast<std::uint8_t>(1u << phase);
  // New knowledge of the type: its other instances (switched off ones too, which never run
  // and so never tell) leave the list at the next compaction.
  if ((facts.idlePhases & bit) == 0) purgeIdleTypes_ = true;
  facts.idlePhases = static_cast<std::uint8_t>(facts.idlePhases | bit);
  phaseListsDirty_ = true;
}

template <class Call>
void Scene::RunPhase(int phase, Call&& call) {
  // Index loop over the list as it was when the phase began: components created meanwhile wait
  // for the next phase, as they would in a loop over all components.
  std::vector<std::uint32_t>& list = phaseLists_[phase];
  const auto bit = static_cast<std::uint8_t>(1u << phase);
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    const std::uint32_t index = list[i];
    if (index == kNoIndex) continue;
    Component* c = components_[index];
    if (!c || !call(*c)) continue;
    // Destruction is deferred, so c is still there: drop it if it turned out idle.
    if (c->idlePhases_ & bit) list[i] = kNoIndex;
  }
}

void Scene::QueueStart(Component& c) {
  // A component sits in the queue at most once, and one that has started is not queued again.
  if (c.startQueued_ || c.started_) return;
  c.startQueued_ = true;
  pendingStart_.emplace_back(&c);
}

void Scene::RunPendingStarts() {
  // Index loop: Start may create components that queue their own Start.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    // A component deleted since it was queued reads as null and is skipped. The raw pointer is
    // taken before the call, as the queue may reallocate while Start runs.
    Component* c = pendingStart_[i].Get();
    if (!c) continue;
    c->startQueued_ = false;
    c->CallStart();
  }
  pendingStart_.clear();
}

void Scene::Destroy(GameObject& object, float delay) {
  // A delay of zero or less goes straight to the queue. Otherwise the due time is in game time: a
  // delay of 2 at time 10 is due in the first step whose clock reaches 12, and a time scale of 0
  // holds it back.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delay});
    return;
  }
  MarkDestroy(object);
}

void Scene::MarkDestroy(GameObject& object) {
  // The flag drops duplicate requests and also hides the object from the Find methods while it
  // waits.
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  // The object must be a root, because TearDown looks at persistent_ on roots only; its children
  // survive with it. The world pose is kept.
  object.transform().SetParent(nullptr, true);
  object.persistent_ = true;
}

void Scene::ProcessDestroys() {
  // Index loops: OnDestroy handlers may destroy more.
  for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    if (Component* c = componentDestroyQueue_[i].Get()) DestroyComponentNow(*c);
  }
  componentDestroyQueue_.clear();
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    if (GameObject* go = destroyQueue_[i].Get()) DestroyNow(*go);
    // Components destroyed by OnDestroy handlers of objects.
    for (std::size_t j = 0; j < componentDestroyQueue_.size(); ++j) {
      if (Component* c = componentDestroyQueue_[j].Get()) DestroyComponentNow(*c);
    }
    componentDestroyQueue_.clear();
  }
  destroyQueue_.clear();
  // Compaction waits until both queues are empty, since it shifts the indexes that the deletions
  // above rely on.
  CompactLists();
}

void Scene::DestroyComponentNow(Component& c) {
  c.destroyRequested_ = true;
  c.Deactivate();
  sequences_->StopAllOwnedBy(c);
  if (c.awoken_) c.OnDestroy();
  c.owner_->transform().MarkSubtreeChanged();
  components_[c.sceneIndex_] = nullptr;
  needsCompaction_ = true;
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // deletes the component
}

void Scene::DestroyNow(GameObject& object) {
  // Collect the subtree, parents first.
  ScratchPool<GameObject*>::Lease lease(objectScratch_);
  std::vector<GameObject*>& subtree = *lease;
  subtree.push_back(&object);
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform().Children()) subtree.push_back(&child->gameObject());
  }
  ScratchPool<Ref<GameObject>>::Lease refLease(refScratch_);
  std::vector<Ref<GameObject>>& refs = *refLease;
  refs.assign(subtree.begin(), subtree.end());
  for (Ref<GameObject>& r : refs) {
    if (GameObject* go = r.Get()) go->destroyRequested_ = true;
  }
  // OnDisable for everything that was enabled, then OnDestroy, then free.
  for (Ref<GameObject>& r : refs) {
    if (GameObject* go = r.Get()) {
      // Index loop: OnDisable may add components.
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->destroyRequested_ = true;
        c->Deactivate();
        sequences_->StopAllOwnedBy(*c);
      }
    }
  }
  for (Ref<GameObject>& r : refs) {
    if (GameObject* go = r.Get()) {
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->awoken_) c->OnDestroy();
      }
    }
  }
  if (GameObject* root = refs.front().Get()) {
    root->transform().DetachFromParent();
    DeleteObject(*root);
  }
}

void Scene::DeleteObject(GameObject& object) {
  // Children first, so nothing points at a freed parent.
  while (!object.transform().Children().empty()) {
    // Detaching shortens the child list, which is what ends this loop.
    Transform* child = object.transform().Children().back();
    child->DetachFromParent();
    DeleteObject(child->gameObject());
  }
  for (auto& c : object.components_) {
    // Repeated here for sequences started, or components added, by handlers since DestroyNow
    // disabled the subtree.
    sequences_->StopAllOwnedBy(*c);
    components_[c->sceneIndex_] = nullptr;
  }
  object.components_.clear();
  assert(object.sceneIndex_ < objects_.size() && objects_[object.sceneIndex_].get() == &object);
  // Null the slot now and compact later: the object list may be under iteration.
  objects_[object.sceneIndex_].reset();
  needsCompaction_ = true;
}

void Scene::CompactLists() {
  if (!needsCompaction_ && !phaseListsDirty_) return;
  // Everything before the first hole keeps its place (and its index).
  std::size_t first = components_.size();
  if (needsCompaction_) {
    auto hole = std::find(objects_.begin(), objects_.end(), nullptr);
    const auto from = static_cast<std::size_t>(hole - objects_.begin());
    objects_.erase(std::remove(hole, objects_.end(), nullptr), objects_.end());
    for (std::size_t i = from; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;

    first = static_cast<std::size_t>(std::find(components_.begin(), components_.end(), nullptr) - components_.begin());
    remap_.resize(components_.size());
    std::size_t w = first;
    for (std::size_t r = first; r < components_.size(); ++r) {
      Component* c = components_[r];
      if (!c) {
        remap_[r] = kNoIndex;
        continue;
      }
      remap_[r] = static_cast<std::uint32_t>(w);
      c->sceneIndex_ = w;
      components_[w++] = c;
    }
    components_.resize(w);
  }
  auto fix = [&](std::vector<std::uint32_t>& list) {
    std::size_t w = 0;
    for (std::uint32_t index : list) {
      if (index != kNoIndex && index >= first) index = remap_[index];
      if (index != kNoIndex) list[w++] = index;
    }
    list.resize(w);
  };
  for (auto& list : phaseLists_) fix(list);
  if (purgeIdleTypes_) {
    purgeIdleTypes_ = false;
    for (int phase = 0; phase < kPhaseCount; ++phase) {
      const auto bit = static_cast<std::uint8_t>(1u << phase);
      std::vector<std::uint32_t>& list = phaseLists_[phase];
      std::size_t w = 0;
      for (std::uint32_t index : list) {
        Component* c = components_[index];
        if ((FactsOf(*c).idlePhases & bit) != 0) {
          c->idlePhases_ = static_cast<std::uint8_t>(c->idlePhases_ | bit);
          continue;
        }
        list[w++] = index;
      }
      list.resize(w);
    }
  }
  if (needsCompaction_) {
    for (TypeQuery& query : typeQueries_) fix(query.indices);
  }
  needsCompaction_ = false;
  phaseListsDirty_ = false;
}

// ---------------------------------------------------------------- finding

GameObject* Scene::Find(std::string_view name) const {
  // The first match in creation order wins. Slots can be null when a handler searches during
  // destruction, before compaction.
  for (const auto& o : objects_) {
    if (o && !o->destroyRequested_ && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o && !o->destroyRequested_ && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o && !o->destroyRequested_ && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> Scene::FindObjectsNameContains(std::string_view part, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o || o->destroyRequested_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
    // A case-sensitive substring test; an empty part matches every name.
    if (o->Name().find(part) != std::string::npos) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    // Unlike the searches above, this includes inactive objects and those waiting for destruction.
    if (o) out.push_back(o.get());
  }
  return out;
}

// ---------------------------------------------------------------- frame loop

void Scene::Step() {
  assert(!inStep_ && "Scene::Step is not re-entrant");
  inStep_ = true;
  time_.BeginFrame();
  // A phase runs the systems present when it began: a component enabled during a phase (say,
  // from a sequence) may add its facility's system, which would otherwise grow and re-sort the
  // list under the loop. The snapshot vector is reused, so a warm step allocates nothing.
  auto systems = [this]() -> const std::vector<SceneSystem*>& {
    systemSnapshot_.clear();
    for (auto& s : systems_) systemSnapshot_.push_back(s.system.get());
    return systemSnapshot_;
  };
  for (SceneSystem* system : systems()) system->EarlyUpdate();

  RunPendingStarts();

  // Physics catches up with game time in fixed steps.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  const double fixedDt = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : Time::kStep;
  while (fixedAccumulator_ + 1e-7 >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    time_.fixedTime += fixedDt;
    RunPhase(kFixedUpdatePhase, [](Component& c) {
      if (!c.started_ || !c.enabled_ || !c.owner_->activeInHierarchy_ || c.destroyRequested_) return false;
      c.FixedUpdate();
      return true;
    });
    for (SceneSystem* system : systems()) system->FixedStep(static_cast<float>(fixedDt));
  }
  RunPendingStarts();

  RunPhase(kUpdatePhase, [](Component& c) {
    if (!c.started_ || !c.enabled_ || !c.owner_->activeInHierarchy_) return false;
    c.Update();
    return true;
  });
  for (SceneSystem* system : systems()) system->AfterUpdate();

  RunPhase(kLateUpdatePhase, [](Component& c) {
    if (!c.started_ || !c.enabled_ || !c.owner_->activeInHierarchy_) return false;
    c.LateUpdate();
    return true;
  });
  for (SceneSystem* system : systems()) system->AfterLateUpdate();

  // End of step.
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy>& due = dueScratch_;
    due.clear();
    auto keep = std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [&](const DelayedDestroy& d) {
      if (!d.object) return true;
      if (d.time <= time_.time + 1e-9) {
        due.push_back(d);
        return true;
      }
      return false;
    });
    delayedDestroys_.erase(keep, delayedDestroys_.end());
    for (auto& d : due) {
      if (GameObject* go = d.object.Get()) MarkDestroy(*go);
    }
  }
  inStep_ = false;
  ProcessDestroys();
  if (reloadPending_) {
    reloadPending_ = false;
    Reload();
  }
}

void Scene::RunFor(double seconds) {
  const double end = time_.time + seconds;
  do {
    // The tolerance in the loop condition keeps rounding from adding a frame: at 0.02 seconds a
    // frame, 0.1 seconds takes five steps.
    const double before = time_.time;
    Step();
    if (time_.time == before) break;  // time scale 0: game time stands still, so would this loop
  } while (time_.time + 1e-9 < end);
}

// ---------------------------------------------------------------- loading

void Scene::Load(SceneBuilder builder) {
  // Kept for Reload. Load removes nothing itself, so new contents join whatever the scene already
  // holds.
  builder_ = std::move(builder);
  ++loadCount_;
  {
    ConstructionScope scope(*this);
    if (builder_) builder_(*this);
  }
  // Copies that destroyed themselves while waking (second single instances) go now.
  if (!inStep_) ProcessDestroys();
}

void Scene::Reload() {
  if (inStep_) {
    reloadPending_ = true;
    return;
  }
  TearDown(true);
  // Load moves its argument into builder_, so it is given a copy.
  SceneBuilder b = builder_;
  Load(std::move(b));
}

void Scene::Clear() { TearDown(false); }

void Scene::TearDown(bool keepPersistent) {
  tearingDown_ = true;
  // Objects that OnDestroy handlers create while the world goes belong to it too: go again until
  // none is left (bounded, in case every destruction creates another object).
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    for (auto& o : objects_) {
      if (!o || o->transform().Parent()) continue;
      if (keepPersistent && o->persistent_) continue;
      MarkDestroy(*o);
      any = true;
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object || !d.object->persistent_; }),
                           delayedDestroys_.end());
    ProcessDestroys();
    if (!any) break;
  }
  pendingStart_.erase(
      std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Component>& c) { return !c; }),
      pendingStart_.end());
  // Handlers left on static events belong to a world that no longer exists.
  StaticEventRegistry::ClearAll();
  tearingDown_ = false;
}

}  // namespace engine
