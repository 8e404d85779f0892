/*
 * Keeps the colliders and rigid bodies of one scene, answers sphere and ray queries about them and
 * runs the physics step. A collider owns a slot, an index shared by several parallel arrays, and
 * is found either through a grid snapshot taken by Rebuild or through a short linear list of those
 * that moved, joined or are too big since. Generation numbers tell stale grid entries from current
 * ones. FixedStep integrates bodies, syncs shapes, pushes contacts apart, updates trigger pairs
 * and only then calls handlers. Queries must run PrepareForQuery before they visit anything.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

namespace {

// Up to this many moved colliders per sync are patched in (tested directly by queries); more
// rebuild the grid, which costs one pass over all colliders.
constexpr std::size_t kIncrementalLimit = 8;
// Patched-in colliders tolerated before the grid is rebuilt.
constexpr std::size_t kLinearLimit = 16;
// The second pass tests the contacts again after the first has moved bodies, since pushing one
// pair apart can press a body into another.
constexpr int kSolverIterations = 2;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The finite test comes first so that NaN is refused explicitly; the limit applies to each axis on
// its own, not to the length of the vector.
bool WithinExtent(const glm::vec3& v) {
  return Finite(v) && std::abs(v.x) <= PhysicsWorld::kMaxExtent && std::abs(v.y) <= PhysicsWorld::kMaxExtent &&
         std::abs(v.z) <= PhysicsWorld::kMaxExtent;
}

// Puts the smaller slot in the high half, so a pair has one key whichever collider comes first:
// slots 7 and 3 and slots 3 and 7 both give 3 in the upper 32 bits and 7 in the lower.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// A cheap reject before an exact shape test.
bool BoundingSpheresMeet(const Shape& a, const Shape& b) {
  const glm::vec3 d = a.center - b.center;
  // Squared distances are compared, which saves a square root; spheres that just touch still count
  // as meeting.
  const float r = a.BoundingRadius() + b.BoundingRadius();
  return glm::dot(d, d) <= r * r;
}

bool KeyHasSlot(std::uint64_t key, std::uint32_t slot) {
  return static_cast<std::uint32_t>(key >> 32) == slot || static_cast<std::uint32_t>(key) == slot;
}

}  // namespace

// Creates the world on first use, so a scene that nobody asks about physics has none. Later calls
// find the same one.
PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) return *world;
  return scene.AddSystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene) {}

PhysicsWorld::~PhysicsWorld() {
  // The scene deletes its objects before its systems; anything still here just forgets us.
  for (Proxy& p : proxies_) {
    if (p.collider) p.collider->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  if (Finite(gravity)) gravity_ = gravity;
}

// The grid decides whether the size is acceptable, and on refusal nothing else changes. The bucket
// grids must share the size of the main one because Rebuild asks only the main grid whether a
// collider fits. Entries have to be sorted again since the size may change that answer.
bool PhysicsWorld::SetCellSize(float size) {
  if (!grid_.SetCellSize(size)) return false;
  for (int b = 0; b < kBuckets; ++b) {
    solidGrids_[b].SetCellSize(size);
    triggerGrids_[b].SetCellSize(size);
  }
  Rebuild();
  return true;
}

// Writes both rows of the matrix, so it stays symmetric and LayersCollide can read just one of
// them. Ignoring layers 6 and 7 sets bit 7 in row 6 and bit 6 in row 7.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return;
  if (ignore) {
    ignoreMatrix_[layerA] |= Layers::MaskOf(layerB);
    ignoreMatrix_[layerB] |= Layers::MaskOf(layerA);
  } else {
    ignoreMatrix_[layerA] &= ~Layers::MaskOf(layerB);
    ignoreMatrix_[layerB] &= ~Layers::MaskOf(layerA);
  }
  // Every pair may have changed its eligibility.
  for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    // Queued pairs are judged again by the next UpdateTriggers, which ends those now ignored and
    // starts those newly allowed.
    if (proxies_[slot].collider) QueueDirty(slot);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
  return (ignoreMatrix_[layerA] & Layers::MaskOf(layerB)) != 0;
}

// A layer outside the matrix has no row to consult and so collides with everything.
bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return true;
  return (ignoreMatrix_[a] & Layers::MaskOf(b)) == 0;
}

// ---------------------------------------------------------------- membership

std::uint32_t PhysicsWorld::AllocateSlot() {
  // Reuses the most recently freed slot, else grows the parallel arrays together so that one index
  // is valid in all of them. Growing may move the arrays, so a reference to a Proxy must not be
  // held across this call. A reused slot keeps its generation count, which lets old grid entries
  // be recognised.
  if (!freeSlots_.empty()) {
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  proxies_.emplace_back();
  shapes_.emplace_back();
  hot_.emplace_back();
  generations_.emplace_back(0);
  return static_cast<std::uint32_t>(proxies_.size() - 1);
}

// Gives the collider a slot, resolves its body, computes its shape and puts it in the linear list,
// where queries find it without a grid rebuild. A collider that already has a world is left alone.
// Trigger pairs are not formed here; Refresh queues the slot for the next UpdateTriggers.
void PhysicsWorld::Register(Collider& c) {
  if (c.world_) return;
  const std::uint32_t slot = AllocateSlot();
  {
    Proxy& p = proxies_[slot];
    std::vector<Partner> partners = std::move(p.partners);  // keep the capacity
    partners.clear();
    p = Proxy{};
    p.partners = std::move(partners);
    p.collider = &c;
    p.object = &c.gameObject();
    p.order = c.order_;
  }
  // The back pointer and slot must be in place before any other method is given this collider,
  // because they identify it by these two fields.
  c.world_ = this;
  c.slot_ = slot;
  hot_[slot] = {c.order_, &c};
  // The grid may still hold an entry of the slot's former owner; the new generation keeps that
  // entry from being taken for this collider.
  BumpGeneration(slot);
  ++colliderCount_;
  proxies_[slot].body = ResolveBody(c);
  if (proxies_[slot].body) bodyListsDirty_ = true;
  Refresh(slot);
  AddLinear(slot);
}

// Works in two stages: first it removes all traces of the collider and frees the slot, then it
// tells the handlers. By the time a handler runs, the world is consistent and may be queried or
// changed, including switching other colliders off, which comes back here.
void PhysicsWorld::Unregister(Collider& c, bool raiseExits) {
  if (c.world_ != this) return;
  const std::uint32_t slot = c.slot_;
  using Exit = SwitchOffExit;
  // Handlers of these exits may switch more colliders off: each call has its own list.
  ScratchPool<Exit>::Lease lease(exitScratch_);
  std::vector<Exit>& exits = *lease;
  Rigidbody* selfBody = proxies_[slot].body;
  {
    Proxy& p = proxies_[slot];
    // Each pair is recorded in both colliders' partner lists, so the mirrored entry has to be
    // erased from the other list too.
    for (const Partner& pr : p.partners) {
      Proxy& o = proxies_[pr.slot];
      bool toOther = false;
      auto& list = o.partners;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->slot == slot) {
          toOther = it->delivered;
          list.erase(it);
          break;
        }
      }
      // An exit goes only to a side that had its enter. A pair found in this step whose enter has
      // not gone out yet ends silently.
      if (raiseExits && (pr.delivered || toOther)) {
        // Refs and orders are copied out because the slot is reset below and handlers may destroy
        // any of these objects before their turn.
        exits.push_back({o.order, Ref<Collider>(o.collider), Ref<Rigidbody>(o.body), pr.delivered, toOther});
      }
    }
    p.partners.clear();
    RemoveLinear(slot);
    if (p.body) bodyListsDirty_ = true;
    p.collider = nullptr;
    p.object = nullptr;
    p.body = nullptr;
    p.valid = false;
    p.needsShape = false;
  }
  hot_[slot].collider = nullptr;
  BumpGeneration(slot);
  // Keys are built from slots, so a key left behind would make the slot's next owner seem to be
  // touching already and swallow its first OnCollisionEnter.
  contactPairs_.erase(std::remove_if(contactPairs_.begin(), contactPairs_.end(),
                                     [slot](std::uint64_t key) { return KeyHasSlot(key, slot); }),
                      contactPairs_.end());
  freeSlots_.push_back(slot);
  --colliderCount_;
  c.world_ = nullptr;

  if (exits.empty()) return;
  // The collider still exists here (it is being switched off), so both sides can be told.
  std::sort(exits.begin(), exits.end(), [](const Exit& a, const Exit& b) { return a.order < b.order; });
  Ref<Collider> self(c);
  Ref<Rigidbody> selfBodyRef(selfBody);
  for (Exit& e : exits) {
    Collider* other = e.other.Get();
    if (!other || !self) continue;
    // Within a pair the collider created first is told first. With orders 4 for this one and 2 for
    // the other, selfFirst is false and side 0 goes to the other collider.
    const bool selfFirst = c.order_ < e.order;
    for (int side = 0; side < 2; ++side) {
      // Both are looked up again on each side, since the handler on the first side may have
      // destroyed either of them.
      Collider* s = self.Get();
      Collider* o = e.other.Get();
      if (!s || !o) break;
      if ((side == 0) == selfFirst) {
        if (e.toSelf) DeliverTrigger(*s, selfBodyRef.Get(), *o, false);
      } else {
        if (e.toOther) DeliverTrigger(*o, e.otherBody.Get(), *s, false);
      }
    }
  }
}

// Only notes that the shape is out of date; the work waits for the next sync or query. The
// needsShape flag keeps a collider edited several times in between from being listed more than
// once.
void PhysicsWorld::MarkChanged(Collider& c) {
  if (c.world_ != this) return;
  Proxy& p = proxies_[c.slot_];
  if (p.needsShape) return;
  p.needsShape = true;
  changed_.push_back(c.slot_);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const { return c.world_ == this ? proxies_[c.slot_].body : nullptr; }

// Walks from the collider's own object up to the root and takes the first body registered in this
// world. A body that is not registered is passed over and the search goes on above it.
Rigidbody* PhysicsWorld::ResolveBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->Parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->world_ == this) return rb;
  }
  return nullptr;
}

void PhysicsWorld::RegisterBody(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  // Keeps bodies_ sorted by creation order, so integration and contact solving go through bodies
  // in an order that does not depend on when each was switched on.
  auto at = std::upper_bound(bodies_.begin(), bodies_.end(), b.order_,
                             [](std::uint64_t order, const Rigidbody* x) { return order < x->order_; });
  bodies_.insert(at, &b);
  // Colliders below may have been static or attached to a body further up and now have a nearer
  // one. This needs world_ set already, as ResolveBody accepts only registered bodies.
  ReattachSubtree(b.gameObject());
}

void PhysicsWorld::UnregisterBody(Rigidbody& b, bool reattach) {
  if (b.world_ != this) return;
  // Cleared before the loop below, otherwise ResolveBody would find this same body again.
  b.world_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  b.colliderSlots_.clear();
  b.pendingMove_ = glm::vec3(0.0f);
  // Every collider that belonged to it falls to the next body up, or becomes static.
  for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    Proxy& p = proxies_[slot];
    if (p.collider && p.body == &b) {
      // With reattach false the colliders simply become bodiless, without a walk up their parents.
      p.body = reattach ? ResolveBody(*p.collider) : nullptr;
      QueueDirty(slot);
    }
  }
  bodyListsDirty_ = true;
}

void PhysicsWorld::ReattachSubtree(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
    if (c->world_ != this) continue;
    Proxy& p = proxies_[c->slot_];
    Rigidbody* body = ResolveBody(*c);
    // Only a real change is queued: the body decides whether two colliders may form a trigger
    // pair, so the pairs of a reattached collider have to be judged again.
    if (body == p.body) continue;
    p.body = body;
    QueueDirty(c->slot_);
    bodyListsDirty_ = true;
  }
}

// Refills the colliderSlots_ of the bodies from the proxies. Membership changes only raise
// bodyListsDirty_, so many changes between two steps cost one pass here.
void PhysicsWorld::RebuildBodyLists() {
  for (Rigidbody* b : bodies_) b->colliderSlots_.clear();
  for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    const Proxy& p = proxies_[slot];
    if (p.collider && p.body) p.body->colliderSlots_.push_back(slot);
  }
  for (Rigidbody* b : bodies_) {
    // Slots are reused, so slot order says nothing about age; sorting by creation order keeps
    // contact solving independent of which slots happened to be free.
    std::sort(b->colliderSlots_.begin(), b->colliderSlots_.end(),
              [this](std::uint32_t x, std::uint32_t y) { return proxies_[x].order < proxies_[y].order; });
  }
  bodyListsDirty_ = false;
}

// ---------------------------------------------------------------- shapes and the grid

void PhysicsWorld::Refresh(std::uint32_t slot) {
  // Recomputes what the world caches about a collider and queues it for the trigger update. The
  // grid is not touched: the caller must also bump the generation and add the slot to the linear
  // list, or rebuild, else queries would use an entry with the old position.
  Proxy& p = proxies_[slot];
  const Collider& c = *p.collider;
  Shape& shape = shapes_[slot];
  shape = c.WorldShape();
  p.bounds = shape.WorldBounds();
  // A shape that is not finite or reaches beyond the extent limit stays registered but is left out
  // of queries, contacts and pairs until a later refresh finds it valid.
  p.valid = shape.IsFinite() && WithinExtent(p.bounds.min) && WithinExtent(p.bounds.max);
  // These copies of version and layer are what SyncTransforms compares against to detect a change.
  p.transformVersion = c.transform().Version();
  p.layer = p.object->Layer();
  p.layerBit = Layers::MaskOf(p.layer);
  p.trigger = c.IsTrigger();
  p.needsShape = false;
  QueueDirty(slot);
}

// The flag keeps a slot from being queued twice and also tells UpdateTriggers which partners are
// being handled in the same pass.
void PhysicsWorld::QueueDirty(std::uint32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.queuedDirty) return;
  p.queuedDirty = true;
  dirty_.push_back(slot);
}

void PhysicsWorld::AddLinear(std::uint32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.inLinear) return;
  p.inLinear = true;
  linear_.push_back(slot);
  // Counts additions since the last rebuild and is not lowered by RemoveLinear. Oversized
  // colliders that Rebuild itself puts in the list are not counted, so they cannot force rebuilds
  // by their mere number.
  ++linearChanged_;
}

void PhysicsWorld::RemoveLinear(std::uint32_t slot) {
  Proxy& p = proxies_[slot];
  if (!p.inLinear) return;
  p.inLinear = false;
  linear_.erase(std::find(linear_.begin(), linear_.end(), slot));
}

// Compares each collider's transform version and layer with the cached ones and refreshes those
// that differ. A few changes are patched in through the linear list and more cause a rebuild. With
// 10 additions so far, 6 moved colliders give 16 and are patched, while 7 give 17 and rebuild.
void PhysicsWorld::SyncTransforms() {
  moved_.clear();
  for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    const Proxy& p = proxies_[slot];
    if (!p.collider) continue;
    if (p.needsShape || p.collider->transform().Version() != p.transformVersion || p.object->Layer() != p.layer) {
      Refresh(slot);
      moved_.push_back(slot);
    }
  }
  // The loop above looked at needsShape on all occupied slots, so nothing in this list is still
  // waiting.
  changed_.clear();
  if (moved_.empty()) return;
  if (moved_.size() > kIncrementalLimit || linearChanged_ + moved_.size() > kLinearLimit) {
    Rebuild();
    return;
  }
  for (std::uint32_t slot : moved_) {
    BumpGeneration(slot);  // its grid entry is stale now
    AddLinear(slot);
  }
}

// Takes a fresh snapshot of the valid colliders: those that fit go into the entry lists, the rest
// into the linear list. Shapes are read as cached, so changed colliders must be refreshed
// beforehand.
void PhysicsWorld::Rebuild() {
  for (std::uint32_t slot : linear_) proxies_[slot].inLinear = false;
  linear_.clear();
  linearChanged_ = 0;
  items_.clear();
  for (auto& kind : bucketItems_) {
    for (auto& list : kind) list.clear();
  }
  for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    Proxy& p = proxies_[slot];
    if (!p.collider || !p.valid) continue;
    const Shape& shape = shapes_[slot];
    const float radius = shape.BoundingRadius();
    if (grid_.Fits(radius)) {
      // The entry copies the layer, trigger and sphere flags, so a scan can filter on it without
      // reading the proxy.
      const SpatialGrid::Entry e{shape.center,
                                 radius,
                                 slot,
                                 generations_[slot],
                                 p.layerBit,
                                 static_cast<std::uint16_t>(p.trigger ? 1 : 0),
                                 static_cast<std::uint16_t>(shape.kind == ShapeKind::kSphere ? 1 : 0)};
      items_.push_back(e);
      bucketItems_[p.trigger ? 1 : 0][BucketOf(p.layer)].push_back(e);
    } else {
      p.inLinear = true;
      linear_.push_back(slot);
    }
  }
  // The grids themselves are built when first read: a world synced three times a step is
  // mostly asked about only a few layers in between.
  gridBuilt_ = false;
  // One bit per bucket that holds at least one entry lets a query skip empty layers without
  // looking at their grids.
  solidBuckets_ = triggerBuckets_ = 0;
  for (int b = 0; b < kBuckets; ++b) {
    if (!bucketItems_[0][b].empty()) solidBuckets_ |= std::uint64_t{1} << b;
    if (!bucketItems_[1][b].empty()) triggerBuckets_ |= std::uint64_t{1} << b;
  }
  solidBuilt_ = triggerBuilt_ = 0;
  // The entries were just made with the current generations, so scans can leave out the comparison
  // for now.
  gridStale_ = false;
  // Scans write a candidate before deciding whether to keep it, so these buffers need room for all
  // items even if few pass.
  candidates_.resize(items_.size() + 1);
  maybe_.resize(items_.size() + 1);
}

// Building late still gives the right answers: items_ is the snapshot from the last rebuild, and a
// collider that moved since then has a newer generation and is found in the linear list instead.
const SpatialGrid& PhysicsWorld::Grid() {
  if (!gridBuilt_) {
    grid_.Build(items_);
    gridBuilt_ = true;
  }
  return grid_;
}

// Kind 0 means solids and 1 means triggers. A grid is built the first time its bucket is read
// after a rebuild, and its bit in the built mask records that.
const SpatialGrid& PhysicsWorld::BucketGrid(int kind, int bucket) {
  std::uint64_t& built = kind == 0 ? solidBuilt_ : triggerBuilt_;
  SpatialGrid& grid = (kind == 0 ? solidGrids_ : triggerGrids_)[bucket];
  const std::uint64_t bit = std::uint64_t{1} << bucket;
  if ((built & bit) == 0) {
    grid.Build(bucketItems_[kind][bucket]);
    built |= bit;
  }
  return grid;
}

// Brings the cached shapes up to date before a query. With automatic sync all transforms are
// compared; without it only colliders whose own shape or flag was edited are refreshed, and moved
// transforms wait for the next sync.
void PhysicsWorld::PrepareForQuery() {
  if (autoSync_) {
    SyncTransforms();
  } else if (!changed_.empty()) {
    for (std::uint32_t slot : changed_) {
      // A listed slot may have been freed since, or freed and given to another collider that is
      // already fresh.
      if (!proxies_[slot].collider || !proxies_[slot].needsShape) continue;
      Refresh(slot);
      BumpGeneration(slot);
      AddLinear(slot);
    }
    changed_.clear();
  }
  // Newly registered colliders join the linear list without a limit check. After 17 of them the
  // next query rebuilds here instead of testing each one directly.
  if (linearChanged_ > kLinearLimit) Rebuild();
}

// Calls f with the slot of each collider that may touch the area and stops with true as soon as f
// returns true. The test is deliberately coarse, bounding sphere or bounds against box, so f must
// do the exact one.
template <class F>
bool PhysicsWorld::VisitArea(const Aabb& area, F&& f) {
  const glm::vec3 center = area.Center();
  const glm::vec3 extents = area.Extents();
  // Branch-free first pass, as in VisitSphere.
  const SpatialGrid::Entry** candidates = candidates_.data();
  std::size_t n = 0;
  const SpatialGrid& grid = Grid();
  grid.ForEachNear(area.min.x, area.min.z, area.max.x, area.max.z, [&](const SpatialGrid::Entry& e) {
    // Per component with std:: functions: glm's abs branches, which costs more than the test.
    const float dx = std::max(std::abs(e.center.x - center.x) - extents.x, 0.0f);
    const float dy = std::max(std::abs(e.center.y - center.y) - extents.y, 0.0f);
    const float dz = std::max(std::abs(e.center.z - center.z) - extents.z, 0.0f);
    // The three values are the gaps between the entry's centre and the box. For a box from 0 to 2
    // in x, centre 1 and extent 1, an entry at x = 5 has a gap of 3 and passes with radius 3 if
    // the other gaps are zero.
    const bool pass = dx * dx + dy * dy + dz * dz <= e.radius * e.radius;
    candidates[n] = &e;
    // The comparison adds 0 or 1, so a rejected entry is simply overwritten by the next one.
    n += pass;
    return false;
  });
  for (std::size_t i = 0; i < n; ++i) {
    const SpatialGrid::Entry& e = *candidates[i];
    // This entry's collider has moved, left or been replaced since the snapshot; if it is still
    // present, the linear list supplies it.
    if (gridStale_ && generations_[e.slot] != e.generation) continue;
    if (f(e.slot)) return true;
  }
  for (std::size_t i = 0; i < linear_.size(); ++i) {
    const std::uint32_t slot = linear_[i];
    const Proxy& p = proxies_[slot];
    if (!p.valid || !p.bounds.Intersects(area)) continue;
    if (f(slot)) return true;
  }
  return false;
}

// Like VisitArea but reads only the trigger buckets and cannot be stopped early. A collider sits
// in one bucket, so the candidates of all buckets together fit in the one buffer.
template <class F>
void PhysicsWorld::VisitTriggersInArea(const Aabb& area, F&& f) {
  const glm::vec3 center = area.Center();
  const glm::vec3 extents = area.Extents();
  const SpatialGrid::Entry** candidates = candidates_.data();
  std::size_t n = 0;
  // Clearing the lowest set bit each round walks the used buckets: a mask of binary 1010 visits
  // bucket 1, then bucket 3.
  for (std::uint64_t used = triggerBuckets_; used != 0; used &= used - 1) {
    const SpatialGrid& grid = BucketGrid(1, std::countr_zero(used));
    grid.ForEachNear(area.min.x, area.min.z, area.max.x, area.max.z, [&](const SpatialGrid::Entry& e) {
      const float dx = std::max(std::abs(e.center.x - center.x) - extents.x, 0.0f);
      const float dy = std::max(std::abs(e.center.y - center.y) - extents.y, 0.0f);
      const float dz = std::max(std::abs(e.center.z - center.z) - extents.z, 0.0f);
      candidates[n] = &e;
      n += dx * dx + dy * dy + dz * dz <= e.radius * e.radius;
      return false;
    });
  }
  for (std::size_t i = 0; i < n; ++i) {
    const SpatialGrid::Entry& e = *candidates[i];
    if (gridStale_ && generations_[e.slot] != e.generation) continue;
    f(e.slot);
  }
  for (std::size_t i = 0; i < linear_.size(); ++i) {
    const std::uint32_t slot = linear_[i];
    const Proxy& p = proxies_[slot];
    if (!p.valid || !p.trigger || !p.bounds.Intersects(area)) continue;
    f(slot);
  }
}

// Reports colliders that really overlap the sphere, in no particular order. With kAny set it
// returns true at the first confirmed overlap without calling f; otherwise f gets each one and may
// stop the visit by returning true.
template <bool kAny, class F>
bool PhysicsWorld::VisitSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers, F&& f) {
  const bool skipTriggers = triggers == QueryTriggers::kIgnore;
  // Only the grids of the layers asked for (no mask selects the out-of-range bucket).
  const std::uint64_t solid = solidBuckets_ & mask;
  const std::uint64_t trigger = skipTriggers ? 0 : triggerBuckets_ & mask;
  // First pass without branches (their outcome is a coin toss, so mispredictions would
  // dominate). An entry whose bounding sphere meets the query sphere is a hit when that settles
  // it (the shape is that sphere, or the bounding sphere lies inside the query sphere), else it
  // needs the exact test. Looking for any, a settled hit ends the query at once.
  const SpatialGrid::Entry** hits = candidates_.data();
  const SpatialGrid::Entry** maybe = maybe_.data();
  std::size_t nHits = 0, nMaybe = 0;
  const bool stale = gridStale_;
  bool found = false;
  auto scan = [&](const SpatialGrid& grid) {
    return grid.ForEachNear(center.x - radius, center.z - radius, center.x + radius, center.z + radius,
                            [&](const SpatialGrid::Entry& e) {
                              const glm::vec3 d = e.center - center;
                              const float dd = glm::dot(d, d);
                              const float outer = e.radius + radius;
                              // For query radius 5 and entry radius 1, outer is 6 and inner is 4:
                              // a box at distance 3 lies wholly inside and is settled, one at
                              // distance 5 needs the exact test, and one at distance 7 is
                              // rejected.
                              const float inner = radius - e.radius;
                              const bool pass = dd <= outer * outer;
                              // The sign test matters because squaring hides it: with query radius
                              // 1 and entry radius 4, inner is -3, and a distance of 2 would pass
                              // 4 <= 9 although the entry is not inside. The single & and |
                              // evaluate both sides and so avoid a branch.
                              const bool settled = (e.sphere != 0) | ((inner >= 0.0f) & (dd <= inner * inner));
                              if constexpr (kAny) {
                                // The generation must be checked before stopping here, or a
                                // collider that has moved away could end the query with a wrong
                                // yes.
                                if (pass && settled && (!stale || generations_[e.slot] == e.generation)) {
                                  found = true;
                                  return true;
                                }
                              } else {
                                hits[nHits] = &e;
                                nHits += pass & settled;
                              }
                              maybe[nMaybe] = &e;
                              nMaybe += pass & !settled;
                              return false;
                            });
  };
  for (std::uint64_t used = solid; used != 0; used &= used - 1) {
    if (scan(BucketGrid(0, std::countr_zero(used)))) return true;
  }
  for (std::uint64_t used = trigger; used != 0; used &= used - 1) {
    if (scan(BucketGrid(1, std::countr_zero(used)))) return true;
  }
  for (std::size_t i = 0; i < nHits; ++i) {
    const SpatialGrid::Entry& e = *hits[i];
    if (stale && generations_[e.slot] != e.generation) continue;
    if (f(e.slot, hot_[e.slot].order, hot_[e.slot].collider)) return true;
  }
  for (std::size_t i = 0; i < nMaybe; ++i) {
    const SpatialGrid::Entry& e = *maybe[i];
    if (stale && generations_[e.slot] != e.generation) continue;
    if (!shapes::OverlapsSphere(shapes_[e.slot], center, radius)) continue;
    if (kAny || f(e.slot, hot_[e.slot].order, hot_[e.slot].collider)) return true;
  }
  for (std::size_t i = 0; i < linear_.size(); ++i) {
    const std::uint32_t slot = linear_[i];
    const Proxy& p = proxies_[slot];
    // The linear list mixes all layers and both kinds, so the filtering that the choice of buckets
    // does for grid entries is done here by hand.
    if (!p.valid || (p.layerBit & mask) == 0 || (skipTriggers && p.trigger)) continue;
    if (!shapes::OverlapsSphere(shapes_[slot], center, radius)) continue;
    if (kAny || f(slot, hot_[slot].order, hot_[slot].collider)) return true;
  }
  return false;
}

// ---------------------------------------------------------------- queries

namespace {
// The radius tests are written as negated comparisons so that NaN, for which each comparison is
// false, is refused as well.
bool BadSphere(const glm::vec3& center, float radius) {
  return !WithinExtent(center) || !(radius >= 0.0f) || !(radius <= PhysicsWorld::kMaxExtent);
}
}  // namespace

// Leaves the overlapping colliders in the first n places of results_, in creation order, and
// returns n. Places beyond n may hold leftovers of earlier queries, and the next collecting query
// overwrites the whole.
std::size_t PhysicsWorld::CollectSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  if (BadSphere(center, radius) || mask == 0) return 0;
  PrepareForQuery();
  // Room for every collider, so the visit writes without checks (and allocates only while the
  // world grows).
  const std::size_t bound = items_.size() + linear_.size();
  if (results_.size() < bound) results_.resize(bound);
  Hot* out = results_.data();
  std::size_t n = 0;
  VisitSphere<false>(center, radius, mask, triggers, [&](std::uint32_t, std::uint64_t order, Collider* collider) {
    out[n++] = {order, collider};
    return false;
  });
  // Usually a handful: insertion sort beats the general one.
  if (n <= 32) {
    for (std::size_t i = 1; i < n; ++i) {
      const Hot item = out[i];
      std::size_t k = i;
      // Shifts later-created items up until the place for this one is free: orders 5, 2, 9 become
      // 2, 5, 9.
      for (; k > 0 && out[k - 1].order > item.order; --k) out[k] = out[k - 1];
      out[k] = item;
    }
  } else {
    std::sort(out, out + n, [](const Hot& a, const Hot& b) { return a.order < b.order; });
  }
  return n;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, mask, triggers);
  return out;
}

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                        LayerMask mask, QueryTriggers triggers) {
  // Cleared before the query, so bad input leaves an empty list and not the caller's old contents.
  out.clear();
  const std::size_t n = CollectSphere(center, radius, mask, triggers);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(results_[i].collider);
  return n;
}

std::size_t PhysicsWorld::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                                LayerMask mask, QueryTriggers triggers) {
  // The full result is collected and sorted before it is cut. With ten overlaps and room for four,
  // the caller gets the four created first and the return value 4, not 10.
  const std::size_t n = std::min(results.size(), CollectSphere(center, radius, mask, triggers));
  for (std::size_t i = 0; i < n; ++i) results[i] = results_[i].collider;
  return n;
}

std::span<Collider* const> PhysicsWorld::OverlapSphereView(const glm::vec3& center, float radius, LayerMask mask,
                                                           QueryTriggers triggers) {
  OverlapSphere(center, radius, viewColliders_, mask, triggers);
  return viewColliders_;
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  if (BadSphere(center, radius) || mask == 0) return false;
  PrepareForQuery();
  return VisitSphere<true>(center, radius, mask, triggers,
                           [](std::uint32_t, std::uint64_t, Collider*) { return true; });
}

namespace {
// Normalises the ray; false for bad input.
bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir) {
  // An infinite maxDistance is allowed; NaN and negative values fail the negated comparison.
  if (!WithinExtent(origin) || !Finite(direction) || !(maxDistance >= 0.0f)) return false;
  const float len = glm::length(direction);
  // Refuses a direction too short to normalise, and one whose finite components are so large that
  // the length overflows.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  // With a unit direction, hit distances are world units: a direction of (0, 0, 10) with
  // maxDistance 5 reaches 5 units, not 50.
  dir = direction / len;
  return true;
}
}  // namespace

// Fills hits_ with the colliders the ray meets. It needs a unit direction and a prepared world.
// With nearestOnly the list holds at most one hit; otherwise it holds all of them, unsorted.
void PhysicsWorld::CastRay(const glm::vec3& o, const glm::vec3& d, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, bool nearestOnly) {
  hits_.clear();
  const bool skipTriggers = triggers == QueryTriggers::kIgnore;
  // In nearest mode the search length shrinks to the best hit so far, which lets later shapes and
  // grid cells beyond it be skipped.
  auto reach = [&] { return nearestOnly && !hits_.empty() ? hits_[0].distance : maxDistance; };
  auto test = [&](std::uint32_t slot) {
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!shapes::Raycast(shapes_[slot], o, d, reach(), t, n)) return;
    const std::uint64_t order = hot_[slot].order;
    if (!nearestOnly) {
      hits_.push_back({order, slot, t, n});
    } else if (hits_.empty() || t < hits_[0].distance || (t == hits_[0].distance && order < hits_[0].order)) {
      hits_.assign(1, {order, slot, t, n});
    }
  };
  // Going through the linear list first can shorten the reach before the grid walk starts.
  for (std::size_t i = 0; i < linear_.size(); ++i) {
    const std::uint32_t slot = linear_[i];
    const Proxy& p = proxies_[slot];
    if (!p.valid || (p.layerBit & mask) == 0 || (skipTriggers && p.trigger)) continue;
    test(slot);
  }
  auto entry = [&](const SpatialGrid::Entry& e) {
    if ((e.layerBit & mask) == 0 || (skipTriggers && e.trigger)) return;
    if (gridStale_ && generations_[e.slot] != e.generation) return;
    // A cheap test against the bounding sphere saves most exact ones. The length may be infinite,
    // so it is capped to a finite number first.
    if (!shapes::RayMaySphere(o, d, std::min(reach(), 1e30f), e.center, e.radius)) return;
    test(e.slot);
  };
  Grid().ForEachAlongRay(o, d, std::min(maxDistance, 1e30f), entry, reach);
}

// The point is computed from the distance, which is right only for the same unit direction that
// was used in the cast.
RaycastHit PhysicsWorld::MakeHit(const Hit& h, const glm::vec3& origin, const glm::vec3& dir) const {
  const Proxy& p = proxies_[h.slot];
  RaycastHit hit;
  hit.collider = p.collider;
  hit.transform = &p.collider->transform();
  hit.rigidbody = p.body;
  hit.point = origin + dir * h.distance;
  hit.normal = h.normal;
  hit.distance = h.distance;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
  glm::vec3 dir;
  if (!PrepareRay(origin, direction, maxDistance, dir) || mask == 0) return std::nullopt;
  PrepareForQuery();
  CastRay(origin, dir, maxDistance, mask, triggers, true);
  if (hits_.empty()) return std::nullopt;
  return MakeHit(hits_[0], origin, dir);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  const std::span<const RaycastHit> hits = RaycastAllView(origin, direction, maxDistance, mask, triggers);
  return std::vector<RaycastHit>(hits.begin(), hits.end());
}

std::span<const RaycastHit> PhysicsWorld::RaycastAllView(const glm::vec3& origin, const glm::vec3& direction,
                                                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit>& out = viewHits_;
  out.clear();
  glm::vec3 dir;
  if (!PrepareRay(origin, direction, maxDistance, dir) || mask == 0) return out;
  PrepareForQuery();
  CastRay(origin, dir, maxDistance, mask, triggers, false);
  // Nearest first, with creation order deciding between equal distances.
  std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
  });
  for (const Hit& h : hits_) out.push_back(MakeHit(h, origin, dir));
  return out;
}

std::size_t PhysicsWorld::TriggerPairCount() const {
  std::size_t n = 0;
  for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
    for (const Partner& pr : proxies_[slot].partners) {
      // A pair stands in both partner lists; counting it only from the lower slot counts it once.
      // Slots 2 and 5 are counted at 2 and skipped at 5.
      if (pr.slot > slot) ++n;
    }
  }
  return n;
}

// ---------------------------------------------------------------- the physics step

void PhysicsWorld::FixedStep(float dt) {
  // A negative, infinite or NaN step becomes zero: nothing is integrated, but contacts, triggers
  // and events are still processed.
  if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  inFixedStep_ = true;
  Integrate(dt);
  // Contact solving reads the cached shapes, so they must first catch up with the positions
  // Integrate wrote. The second sync below is needed only if solving moved a body, so that the
  // trigger update sees the corrected places.
  SyncTransforms();
  if (ResolveContacts()) SyncTransforms();
  PrepareForQuery();
  UpdateTriggers();
  inFixedStep_ = false;
  // Handlers run last, when the step no longer walks its lists, because they may add, remove or
  // move anything.
  DispatchEvents();
}

void PhysicsWorld::Integrate(float dt) {
  for (Rigidbody* bp : bodies_) {
    Rigidbody& b = *bp;
    const glm::vec3 force = b.force_, acceleration = b.acceleration_;
    const glm::vec3 torque = b.torque_, angularAcceleration = b.angularAcceleration_;
    // Cleared before the kinematic test, so forces given to a kinematic body are dropped and do
    // not build up until it becomes dynamic.
    b.force_ = b.acceleration_ = b.torque_ = b.angularAcceleration_ = glm::vec3(0.0f);
    if (b.isKinematic_) continue;

    Transform& t = b.transform();
    // Torque below is scaled by the same factor, so a body turns according to its mass and not its
    // shape. The mass must not be zero.
    const float invMass = 1.0f / b.mass_;
    glm::vec3 accel = force * invMass + acceleration;
    glm::vec3 angular = torque * invMass + angularAcceleration;
    if (const ConstantForce* cf = b.constantForce_.Get(); cf && cf->IsActiveAndEnabled()) {
      const glm::quat q = t.Rotation();
      // The rotation turns the relative force from the body's frame into world space before the
      // two are added.
      accel += (cf->Force() + q * cf->RelativeForce()) * invMass;
      angular += (cf->Torque() + q * cf->RelativeTorque()) * invMass;
    }
    // Gravity is added as an acceleration, without the mass factor, so heavy and light bodies fall
    // alike.
    if (b.useGravity_) accel += gravity_;

    // Damping is a factor clamped at zero: drag 2 with a step of 0.02 keeps 0.96 of the speed,
    // while drag 60 would give -0.2 and reverse the motion, so it stops the body instead.
    b.velocity_ = (b.velocity_ + accel * dt) * std::max(0.0f, 1.0f - b.drag_ * dt);
    b.angularVelocity_ = (b.angularVelocity_ + angular * dt) * std::max(0.0f, 1.0f - b.angularDrag_ * dt);
    // A runaway value must not spread NaN into the scene.
    if (!Finite(b.velocity_)) b.velocity_ = glm::vec3(0.0f);
    if (!Finite(b.angularVelocity_)) b.angularVelocity_ = glm::vec3(0.0f);

    // Uses the velocity just updated: from rest under gravity -10, a step of 0.1 gives velocity -1
    // and moves the body by -0.1 in the same step.
    if (b.velocity_ != glm::vec3(0.0f) && dt > 0.0f) t.SetPosition(t.Position() + b.velocity_ * dt);
    if (!b.freezeRotation_ && b.angularVelocity_ != glm::vec3(0.0f) && dt > 0.0f) {
      const glm::quat q = t.Rotation();
      const glm::quat spin(0.0f, b.angularVelocity_.x, b.angularVelocity_.y, b.angularVelocity_.z);
      // Adds half the spin times the rotation times the step, a first-order update about world
      // axes. The sum is no longer of unit length, so it has to be normalised or the error would
      // grow from step to step.
      t.SetRotation(glm::normalize(q + spin * q * (0.5f * dt)));
    }
  }
}

// Shifts the cached shapes and bounds at once, so the next contact test sees the corrected place,
// and gathers the shift in pendingMove_. The transform itself is written once, at the end of
// ResolveContacts.
void PhysicsWorld::TranslateBody(Rigidbody& b, const glm::vec3& delta) {
  for (std::uint32_t slot : b.colliderSlots_) {
    Proxy& p = proxies_[slot];
    shapes_[slot].center += delta;
    p.bounds.min += delta;
    p.bounds.max += delta;
  }
  b.pendingMove_ += delta;
}

// Pushes overlapping solids apart, removes the velocity with which they approach and leaves in
// contactEvents_ the touches that are new in this step. Returns whether any overlap was corrected,
// which tells FixedStep to sync again.
bool PhysicsWorld::ResolveContacts() {
  if (bodyListsDirty_) RebuildBodyLists();
  newContactPairs_.clear();
  contactEvents_.clear();
  bool moved = false;
  for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
    for (Rigidbody* bp : bodies_) {
      Rigidbody& b = *bp;
      if (b.isKinematic_) continue;
      for (std::size_t ci = 0; ci < b.colliderSlots_.size(); ++ci) {
        const std::uint32_t slot = b.colliderSlots_[ci];
        if (proxies_[slot].trigger || !proxies_[slot].valid) continue;
        // The margin lets shapes that rest against each other without overlapping still be found
        // as touching.
        const Aabb area = proxies_[slot].bounds.Expanded(kContactOffset);
        VisitArea(area, [&](std::uint32_t other) {
          const Proxy& c = proxies_[slot];
          const Proxy& o = proxies_[other];
          if (other == slot || !o.valid || o.trigger || o.body == &b || !LayersCollide(c.layer, o.layer)) return false;
          const shapes::ContactInfo contact = shapes::Contact(shapes_[slot], shapes_[other]);
          // A gap smaller than the offset counts as a touch and is reported, but only a positive
          // depth is corrected further down.
          if (!(contact.depth > -kContactOffset)) return false;
          // Static colliders and kinematic bodies both give null here and are treated as
          // immovable.
          Rigidbody* ob = o.body && !o.body->isKinematic_ ? o.body : nullptr;
          const glm::vec3 otherVelocity = o.body ? o.body->velocity_ : glm::vec3(0.0f);
          const std::uint64_t key = PairKey(slot, other);
          newContactPairs_.push_back(key);
          // Recorded before the velocities are changed below, so the event carries the speed
          // before the impact.
          contactEvents_.push_back({key, contactEvents_.size(), Ref<Collider>(c.collider), Ref<Collider>(o.collider),
                                    std::min(c.order, o.order), std::max(c.order, o.order), contact.point,
                                    contact.normal, b.velocity_ - otherVelocity});
          if (contact.depth <= 0.0f) return false;
          const glm::vec3& n = contact.normal;
          moved = true;
          if (ob) {
            const float invA = 1.0f / b.mass_, invB = 1.0f / ob->mass_;
            // The lighter body yields more. With masses 1 and 3 the share of the first is 1 / (1 +
            // 1/3) = 0.75, so a depth of 0.4 moves it by 0.3 and the other by 0.1.
            const float shareA = invA / (invA + invB);
            TranslateBody(b, n * (contact.depth * shareA));
            TranslateBody(*ob, -n * (contact.depth * (1.0f - shareA)));
            const float vn = glm::dot(b.velocity_ - ob->velocity_, n);
            if (vn < 0.0f) {
              // Cancels the approach speed without bounce. With masses 1 and 3 and vn = -4, j is
              // 3: the first gains 3 and the second loses 1 along the normal, which leaves a
              // relative speed of zero. Bodies already parting are left alone.
              const float j = -vn / (invA + invB);
              b.velocity_ += n * (j * invA);
              ob->velocity_ -= n * (j * invB);
            }
          } else {
            TranslateBody(b, n * contact.depth);
            const float vn = glm::dot(b.velocity_, n);
            // Only the part into the surface is removed, so sliding goes on: on level ground,
            // velocity (3, -5, 0) becomes (3, 0, 0).
            if (vn < 0.0f) b.velocity_ -= n * vn;
          }
          return false;
        });
      }
    }
  }
  for (Rigidbody* b : bodies_) {
    if (b->pendingMove_ == glm::vec3(0.0f)) continue;
    Transform& t = b->transform();
    t.SetPosition(t.Position() + b->pendingMove_);
    b->pendingMove_ = glm::vec3(0.0f);
  }

  // Contacts of this step; the ones that did not touch in the last step raise OnCollisionEnter.
  std::sort(contactEvents_.begin(), contactEvents_.end(), [](const ContactEvent& a, const ContactEvent& b) {
    // A pair can be recorded several times, in both passes and from both bodies. Sorting by seq
    // within a key puts the earliest record first, and that is the one std::unique keeps.
    return a.key < b.key || (a.key == b.key && a.seq < b.seq);
  });
  contactEvents_.erase(std::unique(contactEvents_.begin(), contactEvents_.end(),
                                   [](const ContactEvent& a, const ContactEvent& b) { return a.key == b.key; }),
                       contactEvents_.end());
  newContactPairs_.clear();
  // Rebuilt from the sorted events so that the list is sorted and free of duplicates, as the
  // binary search in the next step requires.
  for (const ContactEvent& e : contactEvents_) newContactPairs_.push_back(e.key);
  contactEvents_.erase(std::remove_if(contactEvents_.begin(), contactEvents_.end(),
                                      [this](const ContactEvent& e) {
                                        return std::binary_search(contactPairs_.begin(), contactPairs_.end(), e.key);
                                      }),
                       contactEvents_.end());
  // The current touches, old and new, become the reference for the next step. A pair that parts
  // for a step drops out and raises the event again when it next touches.
  contactPairs_.swap(newContactPairs_);
  // Keys follow slot numbers, which are reused, so the events are put into creation order before
  // they go out.
  std::sort(contactEvents_.begin(), contactEvents_.end(), [](const ContactEvent& a, const ContactEvent& b) {
    return a.orderLow < b.orderLow || (a.orderLow == b.orderLow && a.orderHigh < b.orderHigh);
  });
  return moved;
}

bool PhysicsWorld::PairEligible(const Proxy& a, const Proxy& b) const {
  // At least one side must be a trigger, and colliders of the same object or the same body do not
  // pair. Two static colliders both have a null body, which does not count as the same one.
  return a.valid && b.valid && (a.trigger || b.trigger) && a.object != b.object && !(a.body && a.body == b.body) &&
         LayersCollide(a.layer, b.layer);
}

// The pointer goes into the partner list and becomes invalid as soon as a pair is added to or
// removed from that slot.
PhysicsWorld::Partner* PhysicsWorld::FindPartner(std::uint32_t slot, std::uint32_t other) {
  for (Partner& pr : proxies_[slot].partners) {
    if (pr.slot == other) return &pr;
  }
  return nullptr;
}

// Both sides start as not delivered; DispatchEvents sets each flag when that side is about to get
// its enter.
void PhysicsWorld::AddPair(std::uint32_t a, std::uint32_t b) {
  proxies_[a].partners.push_back({b, false});
  proxies_[b].partners.push_back({a, false});
}

void PhysicsWorld::RemovePair(std::uint32_t a, std::uint32_t b) {
  auto drop = [](std::vector<Partner>& list, std::uint32_t slot) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->slot == slot) {
        list.erase(it);
        return;
      }
    }
  };
  drop(proxies_[a].partners, b);
  drop(proxies_[b].partners, a);
}

PhysicsWorld::PairEvent PhysicsWorld::MakePairEvent(std::uint32_t a, std::uint32_t b) const {
  // Side A is the collider created first, which gives the events a fixed order to sort by and
  // decides who is told first.
  if (proxies_[b].order < proxies_[a].order) std::swap(a, b);
  const Proxy& pa = proxies_[a];
  const Proxy& pb = proxies_[b];
  bool toA = false, toB = false;
  for (const Partner& pr : pa.partners) {
    if (pr.slot == b) toA = pr.delivered;
  }
  for (const Partner& pr : pb.partners) {
    if (pr.slot == a) toB = pr.delivered;
  }
  // For an exit this must be built before the pair is removed, since the delivered flags are read
  // from the partner lists.
  return {Ref<Collider>(pa.collider),
          Ref<Collider>(pb.collider),
          Ref<Rigidbody>(pa.body),
          Ref<Rigidbody>(pb.body),
          pa.order,
          pb.order,
          toA,
          toB};
}

// Re-examines the pairs of changed colliders only: first it ends those that no longer overlap,
// then it looks for new ones. Pairs between two unchanged colliders cannot have changed. Handlers
// are not called here; the events wait in exits_ and enters_.
void PhysicsWorld::UpdateTriggers() {
  exits_.clear();
  enters_.clear();
  dirtyScratch_.swap(dirty_);
  dirty_.clear();
  // A pair whose two colliders both changed is handled from the lower slot only.
  for (std::uint32_t slot : dirtyScratch_) {
    if (!proxies_[slot].collider) continue;
    // Goes backwards because RemovePair erases from this list; the entries still to be visited
    // keep their places.
    for (std::size_t i = proxies_[slot].partners.size(); i-- > 0;) {
      const Partner pr = proxies_[slot].partners[i];
      const Proxy& o = proxies_[pr.slot];
      if (o.queuedDirty && pr.slot < slot) continue;
      const Proxy& d = proxies_[slot];
      if (PairEligible(d, o) && BoundingSpheresMeet(shapes_[slot], shapes_[pr.slot]) &&
          shapes::Overlaps(shapes_[slot], shapes_[pr.slot])) {
        continue;
      }
      // The mirrored entry exists because pairs are added and removed on both sides together. If
      // neither side was told of the enter, no exit is raised.
      if (pr.delivered || FindPartner(pr.slot, slot)->delivered) exits_.push_back(MakePairEvent(slot, pr.slot));
      RemovePair(slot, pr.slot);
    }
    if (!proxies_[slot].valid) continue;
    const Aabb area = proxies_[slot].bounds;
    // The pairs found do not depend on the order of the visit: the events are sorted below.
    auto pairWith = [&](std::uint32_t other) {
      if (other == slot) return false;
      const Proxy& d = proxies_[slot];
      const Proxy& o = proxies_[other];
      if (o.queuedDirty && other < slot) return false;
      if (!PairEligible(d, o) || FindPartner(slot, other)) return false;
      if (!BoundingSpheresMeet(shapes_[slot], shapes_[other]) || !shapes::Overlaps(shapes_[slot], shapes_[other])) {
        return false;
      }
      AddPair(slot, other);
      enters_.push_back(MakePairEvent(slot, other));
      return false;
    };
    // A solid pairs only with triggers: it need not read the solids around it.
    if (proxies_[slot].trigger) {
      VisitArea(area, pairWith);
    } else {
      VisitTriggersInArea(area, pairWith);
    }
  }
  // Cleared only after the whole pass: while it runs, the flags of slots already handled show
  // which pairs must not be processed again.
  for (std::uint32_t slot : dirtyScratch_) proxies_[slot].queuedDirty = false;
  dirtyScratch_.clear();
  auto byOrder = [](const PairEvent& x, const PairEvent& y) {
    return x.orderA < y.orderA || (x.orderA == y.orderA && x.orderB < y.orderB);
  };
  std::sort(exits_.begin(), exits_.end(), byOrder);
  std::sort(enters_.begin(), enters_.end(), byOrder);
}

// Sends exits first, then enters, then collisions, each in creation order.
void PhysicsWorld::DispatchEvents() {
  // Handlers may switch colliders off (which raises their exits at once), create colliders or
  // request destructions: every event is checked against the current state before it goes out.
  for (std::size_t i = 0; i < exits_.size(); ++i) {
    const PairEvent e = exits_[i];
    if (e.toA) {
      Collider* a = e.a.Get();
      Collider* b = e.b.Get();
      if (a && b) DeliverTrigger(*a, e.bodyA.Get(), *b, false);
    }
    if (e.toB) {
      // Looked up again, since the handler on side A may have destroyed either collider.
      Collider* a = e.a.Get();
      Collider* b = e.b.Get();
      if (a && b) DeliverTrigger(*b, e.bodyB.Get(), *a, false);
    }
  }
  exits_.clear();

  for (std::size_t i = 0; i < enters_.size(); ++i) {
    const PairEvent e = enters_[i];
    for (int side = 0; side < 2; ++side) {
      Collider* a = e.a.Get();
      Collider* b = e.b.Get();
      // The pair must still be inside: a handler may have switched either collider off.
      if (!a || !b || a->world_ != this || b->world_ != this) break;
      Collider* self = side == 0 ? a : b;
      Collider* other = side == 0 ? b : a;
      // The pair is searched afresh for each side: a handler may have switched a collider off and
      // on again, which puts it back in the world but without this pair.
      Partner* entry = FindPartner(self->slot_, other->slot_);
      if (!entry || entry->delivered) break;
      // Set before the call: if the handler switches a collider off, Unregister sees this side as
      // told and raises its exit, while the side not yet told gets neither event.
      entry->delivered = true;
      DeliverTrigger(*self, proxies_[self->slot_].body, *other, true);
    }
  }
  enters_.clear();

  for (std::size_t i = 0; i < contactEvents_.size(); ++i) {
    const ContactEvent e = contactEvents_[i];
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (!self || !other || self->world_ != this || other->world_ != this) continue;
    const bool selfFirst = self->order_ < other->order_;
    for (int side = 0; side < 2; ++side) {
      Collider* s = e.self.Get();
      Collider* o = e.other.Get();
      if (!s || !o) break;
      Collision c;
      if ((side == 0) == selfFirst) {
        c = {o, BodyOf(*o), s, e.point, e.normal, e.relativeVelocity};
        DeliverCollision(*s, BodyOf(*s), c);
      } else {
        // The other side sees the same contact mirrored: colliders swapped, normal and relative
        // velocity negated, the point unchanged.
        c = {s, BodyOf(*s), o, e.point, -e.normal, -e.relativeVelocity};
        DeliverCollision(*o, BodyOf(*o), c);
      }
    }
  }
  contactEvents_.clear();
}

// ---------------------------------------------------------------- delivery

template <class Fn>
void PhysicsWorld::DeliverToObject(GameObject& object, Fn& fn) {
  // An object that is inactive or about to be destroyed gets no callbacks.
  if (object.IsDestroyRequested() || !object.ActiveInHierarchy()) return;
  Ref<GameObject> ref(object);
  // Index loop: a handler may add components.
  for (std::size_t i = 0;; ++i) {
    // Both the object and the component count are read again each round, because the previous
    // handler may have destroyed the one or changed the other.
    GameObject* go = ref.Get();
    if (!go || i >= go->Components().size()) return;
    Component* c = go->Components()[i].get();
    if (c->IsActiveAndEnabled()) fn(*c);
  }
}

// Tells the collider's own object first and then its body's object if that is a different one. A
// collider on a child of the body reaches both; with both on one object, its components are told
// once.
template <class Fn>
void PhysicsWorld::ForEachReceiver(Collider& self, Rigidbody* selfBody, Fn&& fn) {
  GameObject& own = self.gameObject();
  // Taken before any handler runs, so a body object destroyed by the first group of handlers is
  // noticed and skipped.
  Ref<GameObject> bodyObject(selfBody && &selfBody->gameObject() != &own ? &selfBody->gameObject() : nullptr);
  DeliverToObject(own, fn);
  if (GameObject* b = bodyObject.Get()) DeliverToObject(*b, fn);
}

void PhysicsWorld::DeliverTrigger(Collider& self, Rigidbody* selfBody, Collider& other, bool enter) {
  Ref<Collider> otherRef(other);
  ForEachReceiver(self, selfBody, [&](Component& c) {
    // Checked before each component, as an earlier one may have destroyed the other collider.
    Collider* o = otherRef.Get();
    if (!o) return;
    if (enter) {
      c.OnTriggerEnter(*o);
    } else {
      c.OnTriggerExit(*o);
    }
  });
}

void PhysicsWorld::DeliverCollision(Collider& self, Rigidbody* selfBody, const Collision& collision) {
  Ref<Collider> otherRef(collision.collider);
  ForEachReceiver(self, selfBody, [&](Component& c) {
    // The Collision holds plain pointers, so delivery stops once the touched collider is gone.
    if (otherRef) c.OnCollisionEnter(collision);
  });
}

}  // namespace engine
