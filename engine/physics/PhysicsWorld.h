#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/ScratchPool.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Layers.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
struct Collision;

// The scene's collision world: the colliders that are switched on, the rigid bodies, the
// trigger pairs, and the queries. A small world of our own rather than a general rigid-body
// engine: it is built for thousands of sphere queries per step.
//
// Reach it with PhysicsWorld::Of(scene) (added on first use) or through the Physics facade.
//
// Sync points. The world copies each collider's shape from its transform when it syncs: at the
// start of every physics step's detection, after every Update, after every LateUpdate, and on
// SyncTransforms(). Queries read the shapes as of the last sync (as a game engine without
// automatic transform sync does), so a transform moved in the middle of an Update is seen at the
// next sync point; SetAutoSyncTransforms(true) syncs before every query instead, at a cost of
// one pass over all colliders per query. Colliders switched on, switched off or edited are seen
// by the next query in any case.
//
// Order. Query results (OverlapSphere, RaycastAll on equal distances) and events come in the
// order the colliders were created, whatever the grid's cells: "the first found" is the oldest
// collider, and sorting the results by a key with std::stable_sort keeps that order on ties.
//
// One physics step (FixedStep, after the components' FixedUpdate):
//   1. dynamic bodies, in creation order, integrate (gravity, forces, constant forces, drag)
//      and move;
//   2. sync; bodies are pushed out of the solid colliders they penetrate;
//   3. sync; trigger pairs are updated from the shapes as they are now;
//   4. callbacks: OnTriggerExit for pairs that ended, OnTriggerEnter for pairs that began,
//      OnCollisionEnter for contacts that began; each group sorted by the pair's creation order
//      (the older collider of the pair first, then the other).
// A trigger pair is any two colliders in the world, one of them a trigger, on different objects
// and not of the same body, whose layers are not set to ignore each other. There are no stay
// events: enter and exit come exactly once per pair. A collider switched off (or destroyed)
// raises its exits at once, while it still exists.
//
// Callbacks go to every enabled component of the collider's active object and, when the
// collider belongs to a body on an ancestor, of the body's object too. Objects whose destruction
// was requested receive none (they still count for queries and pairs until they are gone).
class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Colliders and queries farther than this from the origin (or larger) are left out: their
  // squared distances would overflow.
  static constexpr float kMaxExtent = 1e15f;
  // Contacts within this gap still count as touching, so a body resting on the ground keeps its
  // contact instead of raising a new OnCollisionEnter each step.
  static constexpr float kContactOffset = 0.01f;

  // The scene's world, added to the scene on first use.
  static PhysicsWorld& Of(Scene& scene);

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // After the other systems in each phase, so a sync sees what they moved.
  int Order() const override { return 100; }
  void FixedStep(float dt) override;
  void AfterUpdate() override { SyncTransforms(); }
  void AfterLateUpdate() override { SyncTransforms(); }

  // ---- settings
  const glm::vec3& Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);  // non-finite values are refused
  float CellSize() const { return grid_.CellSize(); }
  // Side of the broadphase's finest square cells (8 by default; about the typical query radius
  // works well). Colliders too large for them use cells 4 and 16 times wider; those with a
  // bounding radius above 8 cell sizes are tested by every query directly. Refuses (returns
  // false) values that are not positive and finite.
  bool SetCellSize(float size);
  bool AutoSyncTransforms() const { return autoSync_; }
  void SetAutoSyncTransforms(bool value) { autoSync_ = value; }
  // Pairs of layers that form no trigger pairs and no contacts (queries are not affected).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Copies every collider's shape from its transform now.
  void SyncTransforms();

  // ---- queries. Bad input (non-finite values, a negative radius or distance, a zero
  // direction, coordinates beyond kMaxExtent) finds nothing.

  // Colliders overlapping the sphere (touching counts), oldest first.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = Layers::kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::kInclude);
  // The same into `results` (cleared first; its capacity is reused). Returns the count.
  std::size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                            LayerMask mask = Layers::kAllLayers, QueryTriggers triggers = QueryTriggers::kInclude);
  // The same into a caller's buffer, without allocating once warm: the oldest colliders that fit.
  // Returns how many were written.
  std::size_t OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                    LayerMask mask = Layers::kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::kInclude);
  // The same as a view into a buffer of the world's, valid until the next query: every overlap,
  // oldest first, without allocating once warm.
  std::span<Collider* const> OverlapSphereView(const glm::vec3& center, float radius,
                                               LayerMask mask = Layers::kAllLayers,
                                               QueryTriggers triggers = QueryTriggers::kInclude);
  // Whether any collider overlaps the sphere.
  bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = Layers::kAllLayers,
                   QueryTriggers triggers = QueryTriggers::kInclude);
  // The nearest hit along the ray within maxDistance (the oldest collider on equal distances).
  // Colliders that contain the origin are not hit.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                    LayerMask mask = Layers::kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::kInclude);
  // Every hit along the ray, nearest first, as a view into a buffer of the world's, valid until
  // the next query.
  std::span<const RaycastHit> RaycastAllView(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kInfinity,
                                             LayerMask mask = Layers::kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::kInclude);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                     LayerMask mask = Layers::kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::kInclude);

  // ---- inspection
  std::size_t ColliderCount() const { return colliderCount_; }
  std::size_t BodyCount() const { return bodies_.size(); }
  // Trigger pairs overlapping as of the last physics step.
  std::size_t TriggerPairCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;

  // An entry in a proxy's list of trigger pairs. `delivered` says whether this proxy's side was
  // told of the enter, so that an exit goes exactly to the sides that had the enter.
  struct Partner {
    std::uint32_t slot;
    bool delivered;
  };
  // One collider in the world.
  struct Proxy {
    Collider* collider = nullptr;  // null when the slot is free
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    std::uint64_t order = 0;
    std::uint64_t transformVersion = 0;
    Aabb bounds;
    int layer = 0;
    std::uint32_t layerBit = 0;
    bool trigger = false;
    bool valid = false;             // finite shape within kMaxExtent: takes part in tests
    bool needsShape = true;         // edited since the last sync
    bool inLinear = false;          // tested directly by every query, not through the grid
    bool queuedDirty = false;       // in dirty_: its trigger pairs are re-tested next step
    std::vector<Partner> partners;  // trigger pairs
  };
  // What a query reads of a candidate, kept apart from the rest so it stays in cache.
  struct Hot {
    std::uint64_t order = 0;
    Collider* collider = nullptr;
  };
  struct PairEvent {
    Ref<Collider> a, b;           // a is the older
    Ref<Rigidbody> bodyA, bodyB;  // their bodies when the event was found (exits)
    std::uint64_t orderA, orderB;
    bool toA, toB;  // exits: which sides had the enter
  };
  struct ContactEvent {
    std::uint64_t key;  // slot pair
    std::uint64_t seq;  // when it was found: ties keep it (a stable sort without its buffer)
    Ref<Collider> self, other;
    std::uint64_t orderLow, orderHigh;
    glm::vec3 point, normal, relativeVelocity;  // normal from other toward self
  };
  // An exit raised by switching a collider off.
  struct SwitchOffExit {
    std::uint64_t order;
    Ref<Collider> other;
    Ref<Rigidbody> otherBody;
    bool toSelf, toOther;
  };
  struct Hit {
    std::uint64_t order;
    std::uint32_t slot;
    float distance;
    glm::vec3 normal;
  };

  // Called by the components.
  void Register(Collider& c);
  void Unregister(Collider& c, bool raiseExits);
  void MarkChanged(Collider& c);
  Rigidbody* BodyOf(const Collider& c) const;
  void RegisterBody(Rigidbody& b);
  void UnregisterBody(Rigidbody& b, bool reattach);

  std::uint32_t AllocateSlot();
  void Refresh(std::uint32_t slot);
  void QueueDirty(std::uint32_t slot);
  void AddLinear(std::uint32_t slot);
  void RemoveLinear(std::uint32_t slot);
  void Rebuild();
  void PrepareForQuery();
  Rigidbody* ResolveBody(const Collider& c) const;
  void ReattachSubtree(GameObject& root);
  void RebuildBodyLists();

  // Calls f(slot) once for every valid proxy whose bounding sphere touches `area`, in the
  // grid's order (which the contact solver's results depend on); f returns true to stop.
  template <class F>
  bool VisitArea(const Aabb& area, F&& f);
  // The same for the triggers only, in no particular order.
  template <class F>
  void VisitTriggersInArea(const Aabb& area, F&& f);
  // Calls f(slot, order, collider) for every collider overlapping the sphere, in no particular
  // order; with kAny, stops at the first (f is not called) and returns whether there was one.
  template <bool kAny, class F>
  bool VisitSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers, F&& f);
  static int BucketOf(int layer) { return layer >= 0 && layer < Layers::kCount ? layer : Layers::kCount; }
  void BumpGeneration(std::uint32_t slot) {
    ++generations_[slot];
    gridStale_ = true;
  }
  // Fills results_ with the overlaps, oldest first; returns how many.
  std::size_t CollectSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers);
  // Fills hits_: every hit, or (nearestOnly) the nearest one.
  void CastRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, LayerMask mask, QueryTriggers triggers,
               bool nearestOnly);
  RaycastHit MakeHit(const Hit& hit, const glm::vec3& origin, const glm::vec3& dir) const;

  void Integrate(float dt);
  bool ResolveContacts();
  void TranslateBody(Rigidbody& b, const glm::vec3& delta);
  void UpdateTriggers();
  void DispatchEvents();
  bool PairEligible(const Proxy& a, const Proxy& b) const;
  bool LayersCollide(int a, int b) const;
  Partner* FindPartner(std::uint32_t slot, std::uint32_t other);
  void AddPair(std::uint32_t a, std::uint32_t b);
  void RemovePair(std::uint32_t a, std::uint32_t b);
  PairEvent MakePairEvent(std::uint32_t a, std::uint32_t b) const;

  // Callback delivery.
  static void DeliverTrigger(Collider& self, Rigidbody* selfBody, Collider& other, bool enter);
  static void DeliverCollision(Collider& self, Rigidbody* selfBody, const Collision& collision);
  template <class Fn>
  static void ForEachReceiver(Collider& self, Rigidbody* selfBody, Fn&& fn);
  template <class Fn>
  static void DeliverToObject(GameObject& object, Fn& fn);

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool autoSync_ = false;
  std::uint32_t ignoreMatrix_[Layers::kCount] = {};

  // Per slot: the proxy, its world shape, its query data, and its generation (grid entries
  // with another generation are stale: the proxy moved or the slot changed hands since).
  std::vector<Proxy> proxies_;
  std::vector<Shape> shapes_;
  std::vector<Hot> hot_;
  std::vector<std::uint32_t> generations_;
  bool gridStale_ = false;  // some generation changed since the last rebuild
  std::vector<std::uint32_t> freeSlots_;
  std::size_t colliderCount_ = 0;
  std::vector<std::uint32_t> linear_;      // large proxies and ones changed since the last rebuild
  std::size_t linearChanged_ = 0;          // how many of linear_ are there only until the next rebuild
  std::vector<std::uint32_t> dirty_;       // shape changed: trigger pairs to re-test next step
  std::vector<std::uint32_t> changed_;     // edited (needsShape) since the last sync
  std::vector<std::uint32_t> moved_;       // scratch of SyncTransforms
  SpatialGrid grid_;                       // everything
  std::vector<SpatialGrid::Entry> items_;  // scratch of Rebuild
  // The same entries again, one grid per layer and kind (solid, trigger), so that a query for
  // some layers, or a solid looking for triggers, reads only those. Index: the layer, or kCount
  // for layers out of range (which no mask selects). Bit b of the masks: bucket b has entries.
  static constexpr int kBuckets = Layers::kCount + 1;
  SpatialGrid solidGrids_[kBuckets];
  SpatialGrid triggerGrids_[kBuckets];
  std::vector<SpatialGrid::Entry> bucketItems_[2][kBuckets];  // scratch of Rebuild
  std::uint64_t solidBuckets_ = 0, triggerBuckets_ = 0;
  // Which grids reflect the last rebuild (they are built on first use after it).
  bool gridBuilt_ = true;
  std::uint64_t solidBuilt_ = 0, triggerBuilt_ = 0;
  const SpatialGrid& Grid();
  const SpatialGrid& BucketGrid(int kind, int bucket);
  // Scratch of the grid visits, one place per entry.
  std::vector<const SpatialGrid::Entry*> candidates_;
  std::vector<const SpatialGrid::Entry*> maybe_;

  std::vector<Rigidbody*> bodies_;  // in creation order
  bool bodyListsDirty_ = false;

  std::vector<std::uint64_t> contactPairs_;  // sorted slot pairs touching after the last step
  std::vector<std::uint64_t> newContactPairs_;
  std::vector<ContactEvent> contactEvents_;

  std::vector<PairEvent> exits_;
  std::vector<PairEvent> enters_;
  std::vector<std::uint32_t> dirtyScratch_;
  std::vector<Hot> results_;  // query scratch
  std::vector<Hit> hits_;
  std::vector<Collider*> viewColliders_;  // OverlapSphereView
  std::vector<RaycastHit> viewHits_;      // RaycastAllView
  ScratchPool<SwitchOffExit> exitScratch_;
  bool inFixedStep_ = false;
};

}  // namespace engine
