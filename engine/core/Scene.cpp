/*
 * Keeps a scene's objects from creation through waking, starting and stepping to deferred
 * destruction, and rebuilds the scene on reload. Objects made inside a construction scope collect
 * there and wake together when it closes, while others have no scope to wait for. Destruction
 * requests only fill queues; ProcessDestroys drains them outside the phase loops, nulls list slots
 * as it deletes, and compacts the lists last. Each object and component stores its index in the
 * scene's lists, so removal needs no search, but compaction must renumber them.
 */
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
  // Must equal the object's position in objects_: DeleteObject clears the slot by this index, and
  // CompactLists renews it.
  go.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  // Only the innermost scope takes the object. An Instantiate inside a scene builder therefore
  // wakes its own objects at once, before the rest of the scene wakes.
  if (!constructionScopes_.empty()) {
    go.awaitingAwake_ = true;
    constructionScopes_.back().push_back(&go);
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

Scene::ConstructionScope::ConstructionScope(Scene& scene) : scene_(scene) { scene_.constructionScopes_.emplace_back(); }

Scene::ConstructionScope::~ConstructionScope() {
  // The list is moved out and its scope popped before any Awake runs, so objects created by an
  // Awake join the enclosing scope, if any, and not the batch being walked.
  std::vector<GameObject*> built = std::move(scene_.constructionScopes_.back());
  scene_.constructionScopes_.pop_back();
  // Weak handles, because one object's Awake may lead to the deletion of another in the batch.
  std::vector<Ref<GameObject>> refs(built.begin(), built.end());
  // A separate pass clears the flag on the whole batch first, so no member still counts as waiting
  // when an earlier member's Awake reaches it.
  for (Ref<GameObject>& r : refs) {
    if (GameObject* go = r.Get()) go->awaitingAwake_ = false;
  }
  // Awake in creation order, for objects that are active; the others wake on activation.
  for (Ref<GameObject>& r : refs) {
    GameObject* go = r.Get();
    if (go && go->ActiveInHierarchy()) go->ActivateComponents();
  }
}

void Scene::RegisterComponent(Component& c) {
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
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
  // The order matters: disable, stop the component's sequences, then OnDestroy, so no sequence of
  // its own is left running when the handler is called.
  c.Deactivate();
  sequences_->StopAllOwnedBy(c);
  // A component that never woke, such as one on an object that was never active, gets no
  // OnDestroy.
  if (c.awoken_) c.OnDestroy();
  components_[c.sceneIndex_] = nullptr;
  needsCompaction_ = true;
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // The owner's list holds the unique_ptr, so c dangles from here on. Its slot in components_ was
  // nulled above while the index could still be read.
  if (it != list.end()) list.erase(it);  // deletes the component
}

void Scene::DestroyNow(GameObject& object) {
  // Collect the subtree, parents first.
  std::vector<GameObject*> subtree{&object};
  // The vector is its own work list, walked by index because push_back may reallocate. Root R with
  // children A and B, and C under A, gives R, A, B, C.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform().Children()) subtree.push_back(&child->gameObject());
  }
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (Ref<GameObject>& r : refs) {
    // The whole subtree is flagged before any handler runs, so handlers can't find its members by
    // search or queue them again.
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
      // OnDestroy runs in a second pass, so by the first call the components found in the pass
      // above are all disabled, across the whole subtree.
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->awoken_) c->OnDestroy();
      }
    }
  }
  if (GameObject* root = refs.front().Get()) {
    // Unlinks the root from a parent that lives on, which would otherwise keep a pointer to a
    // freed child.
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
  if (!needsCompaction_) return;
  // std::remove keeps the order of the survivors, so both lists stay in creation order. From [A,
  // null, C], C moves from index 2 to 1 and must be renumbered, or its later deletion would clear
  // the wrong slot.
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  needsCompaction_ = false;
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
  // systems() takes a fresh snapshot for each phase, so a system added in one phase takes part
  // from the next.
  for (SceneSystem* system : systems()) system->EarlyUpdate();

  RunPendingStarts();

  // Physics catches up with game time in fixed steps.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  // A fixed step of zero or less would keep the loop below from ending, so the default step
  // replaces it.
  const double fixedDt = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : Time::kStep;
  // The remainder carries over to the next frame: with a step of 0.02, an accumulator of 0.05 runs
  // two steps and keeps about 0.01. The tolerance stops rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-7 >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    time_.fixedTime += fixedDt;
    // The count is taken up front, so components created during the pass wait for a later one.
    // Indexing survives reallocation of the list.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && !c->destroyRequested_) c->FixedUpdate();
    }
    for (SceneSystem* system : systems()) system->FixedStep(static_cast<float>(fixedDt));
  }
  RunPendingStarts();

  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) c->Update();
  }
  for (SceneSystem* system : systems()) system->AfterUpdate();

  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) c->LateUpdate();
  }
  for (SceneSystem* system : systems()) system->AfterLateUpdate();

  // End of step.
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    auto keep = std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [&](const DelayedDestroy& d) {
      // The predicate also collects: due entries are copied out while being removed, and entries
      // whose object is already gone are just dropped.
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
  // Cleared before the destructions and the reload, because Reload would only set reloadPending_
  // again while inStep_ is true.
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
    // A teardown normally takes two rounds: the first destroys the roots, the second finds none
    // and ends the loop.
    bool any = false;
    for (auto& o : objects_) {
      // Only roots are queued, as DestroyNow takes their subtrees along. MarkDestroy leaves
      // objects_ unchanged, so this loop may run over it.
      if (!o || o->transform().Parent()) continue;
      if (keepPersistent && o->persistent_) continue;
      MarkDestroy(*o);
      any = true;
    }
    // Delayed destructions of persistent objects stay scheduled across a reload.
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object || !d.object->persistent_; }),
                           delayedDestroys_.end());
    ProcessDestroys();
    if (!any) break;
  }
  // Only dead entries go, so a persistent component still gets its pending Start.
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Component>& c) { return !c; }),
                      pendingStart_.end());
  // Handlers left on static events belong to a world that no longer exists.
  StaticEventRegistry::ClearAll();
  tearingDown_ = false;
}

}  // namespace engine
