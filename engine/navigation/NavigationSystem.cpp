/*
 * Connects a scene's navigation surfaces, agents, obstacles and links: it answers nearest-point
 * queries across all active surfaces, hands out built meshes and turns obstacles into carving
 * volumes. Queries run the carving pass first when the dirty flag is set, while AfterUpdate runs
 * it on each step and then steps the agents, so they move over meshes already carved. The pass
 * gathers world boxes of the obstacles, converts those near a surface into its local frame and
 * gives that surface the whole list. Its working lists are members reused between passes, so it
 * must not be entered twice at once.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/OffMeshLink.h"

namespace engine {

namespace {

// Compares by address, so registering the same item again changes nothing.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list) {
    if (r.Get() == &item) return;
  }
  list.emplace_back(&item);
}

// Also sweeps out entries whose object is gone, so dead references do not pile up.
template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.Get() == &item; }),
             list.end());
}

// Returns a copy with the dead entries left out, so a caller can keep looping over it even if the
// registered list changes meanwhile.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (const Ref<T>& r : list) {
    if (T* t = r.Get()) out.push_back(t);
  }
  return out;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// FNV-1a over the bytes of the build's inputs (equal inputs give equal bytes: the records hold
// only floats and ints, compared exactly).
class Hasher {
 public:
  template <class T>
  void Add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
  }
  // Chosen over the template for vectors, as the quaternion overload below is for rotations.
  // Hashing by component keeps the result independent of how the type lays out its members.
  void Add(const glm::vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const glm::quat& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The key only narrows the search in SharedMesh, which then compares the geometry and settings
// themselves, so two inputs with one hash do not get each other's mesh. Adding each count after
// its list marks where shapes end and volumes begin.
std::uint64_t HashInputs(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  Hasher h;
  for (const NavMeshShape& shape : geometry.shapes) {
    h.Add(static_cast<int>(shape.kind));
    h.Add(shape.center);
    h.Add(shape.size);
    h.Add(shape.rotation);
    h.Add(shape.area);
  }
  h.Add(geometry.shapes.size());
  for (const NavMeshVolume& v : geometry.volumes) {
    h.Add(v.center);
    h.Add(v.size);
    h.Add(v.rotation);
    h.Add(v.area);
  }
  h.Add(geometry.volumes.size());
  h.Add(s.cellSize);
  h.Add(s.cellHeight);
  h.Add(s.agentHeight);
  h.Add(s.agentRadius);
  h.Add(s.agentMaxClimb);
  h.Add(s.agentMaxSlope);
  h.Add(s.tileSize);
  h.Add(s.minRegionArea);
  h.Add(s.edgeMaxLength);
  h.Add(s.edgeMaxError);
  h.Add(s.detailSampleDistance);
  h.Add(s.detailSampleMaxError);
  return h.Value();
}

// The bounds are inclusive: boxes that merely touch, one ending at x = 2 and the other starting
// there, count as overlapping.
bool Overlap(const glm::vec3& alo, const glm::vec3& ahi, const glm::vec3& blo, const glm::vec3& bhi) {
  return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z && blo.z <= ahi.z;
}

// Tells every change of an object's components apart: they are only ever appended, and
// removing any changes the count.
std::uint64_t ComponentsKey(const GameObject& object) {
  const auto& all = object.Components();
  if (all.empty()) return 0;
  const Component& last = *all.back();
  // The count sits from bit 48 up, the newest component's slot from bit 24 and its generation at
  // the bottom. Swapping one component for another leaves the count as it was, so the newest one's
  // identity has to show the change.
  return (static_cast<std::uint64_t>(all.size()) << 48) ^ (static_cast<std::uint64_t>(last.SlotIndex()) << 24) ^
         last.Generation();
}

// Largest distance between matching corners of two volumes of equal size.
float CornerShift(const NavMeshVolume& a, const NavMeshVolume& b) {
  float worst = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 s((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    const glm::vec3 pa = a.center + a.rotation * (s * a.size);
    const glm::vec3 pb = b.center + b.rotation * (s * b.size);
    worst = std::max(worst, glm::distance(pa, pb));
  }
  return worst;
}

}  // namespace

NavigationSystem::NavigationSystem(Scene& scene) : SceneSystem(scene) {}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::Register(NavMeshSurface& s) { AddUnique(surfaces_, s); }
void NavigationSystem::Unregister(NavMeshSurface& s) { Remove(surfaces_, s); }
void NavigationSystem::Register(NavMeshAgent& a) { AddUnique(agents_, a); }
void NavigationSystem::Unregister(NavMeshAgent& a) { Remove(agents_, a); }
void NavigationSystem::Register(NavMeshObstacle& o) { AddUnique(obstacles_, o); }
void NavigationSystem::Unregister(NavMeshObstacle& o) { Remove(obstacles_, o); }
void NavigationSystem::Register(OffMeshLink& l) { AddUnique(links_, l); }
void NavigationSystem::Unregister(OffMeshLink& l) { Remove(links_, l); }

std::vector<NavMeshSurface*> NavigationSystem::Surfaces() const { return Live(surfaces_); }
std::vector<NavMeshAgent*> NavigationSystem::Agents() const { return Live(agents_); }
std::vector<OffMeshLink*> NavigationSystem::Links() const { return Live(links_); }

void NavigationSystem::SurfaceReady() {
  // Agents switched on before any surface under them existed (creation order) stand now.
  for (NavMeshAgent* agent : Live(agents_)) {
    // Only agents still waiting are placed, so one that already stands somewhere is left alone.
    if (agent->placementPending_) agent->Place(agent->Position());
  }
}

// Looks for an equal build among the kept ones and builds only when there is none. The result is
// shared, so a holder must not carve it in place; the reference kept here is what makes
// ApplyCarving see it as shared. A failed build is not stored, so asking again tries again.
std::shared_ptr<NavMeshData> NavigationSystem::SharedMesh(const NavMeshGeometry& geometry,
                                                          const NavMeshBuildSettings& settings, std::string* error) {
  const std::uint64_t key = HashInputs(geometry, settings);
  for (KeptBuild& kept : builds_) {
    if (kept.key == key && kept.mesh->Settings() == settings && kept.mesh->Geometry() == geometry) {
      kept.lastUse = ++buildUses_;
      return kept.mesh;
    }
  }
  std::shared_ptr<NavMeshData> built = NavMeshData::Build(geometry, settings, error);
  if (!built) return built;
  built->ShareCarvedTiles();
  // When the store is full the entry used longest ago goes, by a counter that rises with each use.
  // Surfaces holding that mesh keep it alive through their own pointers.
  if (builds_.size() >= kKeptBuilds) {
    builds_.erase(std::min_element(builds_.begin(), builds_.end(),
                                   [](const KeptBuild& a, const KeptBuild& b) { return a.lastUse < b.lastUse; }));
  }
  builds_.push_back({key, ++buildUses_, built});
  return built;
}

// Goes through the store so that equal inputs are built once, then clones, which leaves the stored
// mesh untouched by whatever the caller carves. Null when the build failed, with the reason in
// `error`.
std::shared_ptr<NavMeshData> NavigationSystem::OwnMesh(const NavMeshGeometry& geometry,
                                                       const NavMeshBuildSettings& settings, std::string* error) {
  std::shared_ptr<NavMeshData> kept = SharedMesh(geometry, settings, error);
  return kept ? kept->Clone() : nullptr;
}

NavMeshHit NavigationSystem::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) {
  NavMeshHit best;
  if (!Finite(point) || !std::isfinite(maxDistance) || maxDistance <= 0.0f) return best;
  if (carvingDirty_) UpdateCarving();
  for (const Ref<NavMeshSurface>& ref : surfaces_) {
    const NavMeshSurface* s = ref.Get();
    if (!s || !s->IsActiveAndEnabled()) continue;
    NavMeshHit hit = s->SamplePosition(point, maxDistance, areaMask);
    // The strict comparison means that of two surfaces equally near, the one registered first
    // wins.
    if (hit.hit && (!best.hit || hit.distance < best.distance)) best = hit;
  }
  return best;
}

// Like SamplePosition, but searches a box with no distance limit afterwards, and also gives the
// polygon and local point, which stay meaningful while the surface moves. `out` is written only
// when something is found.
bool NavigationSystem::FindSurfacePoint(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask,
                                        SurfacePoint& out) {
  if (!Finite(point) || !Finite(halfExtents)) return false;
  if (carvingDirty_) UpdateCarving();
  bool found = false;
  for (const Ref<NavMeshSurface>& entry : surfaces_) {
    NavMeshSurface* s = entry.Get();
    if (!s || !s->IsActiveAndEnabled() || !s->HasNavMesh()) continue;
    NavMeshData::PolyRef ref = 0;
    glm::vec3 local;
    if (!s->FindNearest(point, halfExtents, areaMask, &ref, &local)) continue;
    const glm::vec3 world = s->LocalToWorld(local);
    const float d = glm::distance(world, point);
    if (!found || d < out.distance) {
      found = true;
      out.surface = s;
      out.polygon = ref;
      out.local = local;
      out.world = world;
      out.distance = d;
      out.area = s->navMeshData()->AreaOf(ref);
    }
  }
  return found;
}

// The obstacle's GetComponentInParent<NavMeshSurface>(), reused while nothing up the chain
// changed its components or parent and the surface found is not being destroyed.
NavMeshSurface* NavigationSystem::HomeOf(NavMeshObstacle& o) {
  NavMeshObstacle::Home& home = o.home_;
  // A null surface is a valid remembered answer too: it means the obstacle is free.
  if (home.valid && !(home.surface && home.surface->IsDestroyRequested())) {
    std::size_t i = 0;
    const Transform* t = &o.transform();
    for (; t && i < home.chain.size(); t = t->Parent(), ++i) {
      if (home.chain[i].first != t || home.chain[i].second != ComponentsKey(t->gameObject())) break;
    }
    // Both walks must end together. If the old root has gained a parent, the recorded entries all
    // match but `t` is not null yet, so the lookup is done again.
    if (!t && i == home.chain.size()) return home.surface;
  }
  home.surface = o.gameObject().GetComponentInParent<NavMeshSurface>();
  home.chain.clear();
  // The chain is recorded up to the root, so a surface added to any ancestor later, or a new
  // parent, is noticed.
  for (const Transform* t = &o.transform(); t; t = t->Parent())
    home.chain.emplace_back(t, ComponentsKey(t->gameObject()));
  home.valid = true;
  return home.surface;
}

void NavigationSystem::UpdateCarving() {
  // Cleared before the work, so a change marked while the pass runs is kept for the next one.
  carvingDirty_ = false;
  // World boxes of the carving obstacles, and the surface each one rides, if any.
  using Box = CarvingBox;
  std::vector<Box>& boxes = boxes_;
  boxes.clear();
  for (const Ref<NavMeshObstacle>& ref : obstacles_) {
    NavMeshObstacle* o = ref.Get();
    if (!o || !o->IsCarving() || !Finite(o->center) || !Finite(o->size)) continue;
    const glm::vec3 size = glm::abs(o->size);
    // A box flat in any axis encloses nothing and carves nothing. Negative sizes were made
    // positive above, so they count as ordinary ones.
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) continue;
    Box b{o, HomeOf(*o), glm::vec3(std::numeric_limits<float>::max()), glm::vec3(-std::numeric_limits<float>::max())};
    NavMeshObstacle::WorldBox& cached = o->box_;
    const std::uint64_t version = o->transform().Version();
    // The cached size is the absolute one, so it is compared with `size` and not with the raw
    // field. The transform version stands in for position, rotation and scale.
    if (cached.valid && cached.transformVersion == version && cached.center == o->center && cached.size == size) {
      b.lo = cached.lo;
      b.hi = cached.hi;
    } else {
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 s((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec3 p = o->transform().TransformPoint(o->center + s * size);
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
      }
      cached = {true, version, o->center, size, b.lo, b.hi};
    }
    boxes.push_back(b);
  }

  for (const Ref<NavMeshSurface>& ref : surfaces_) {
    NavMeshSurface* s = ref.Get();
    // There is no check for being enabled, since OnDisable takes a surface off this list and
    // OnEnable marks carving dirty again.
    if (!s || !s->HasNavMesh()) continue;
    const NavMeshData& data = *s->navMeshData();
    glm::vec3 lo, hi;
    s->WorldBounds(lo, hi);
    hi.y += data.Settings().agentHeight;  // obstacles within head room block too
    // In the surface's frame: its geometry, widened by the agent radius (an obstacle that
    // close still narrows the walkable edge) and raised by the head room.
    const float reach = data.Settings().agentRadius;
    const glm::vec3 localLo = data.BoundsMin() - glm::vec3(reach, 0.0f, reach);
    const glm::vec3 localHi = data.BoundsMax() + glm::vec3(reach, data.Settings().agentHeight, reach);
    const Transform& st = s->transform();
    const glm::quat inverseRotation = glm::inverse(st.Rotation());
    const glm::vec3 surfaceScale = glm::max(glm::abs(st.LossyScale()), glm::vec3(1e-6f));

    std::vector<std::pair<Ref<NavMeshObstacle>, NavMeshVolume>>& carvers = carvers_;
    std::vector<NavMeshVolume>& volumes = volumes_;
    carvers.clear();
    volumes.clear();
    // The last list holds each obstacle at most once, mostly in the order met here: look where
    // the last match left off first, then everywhere.
    std::size_t cursor = 0;
    for (const Box& b : boxes) {
      // An obstacle attached to a surface (a crate on a deck) carves only that surface; a free
      // one carves whatever it stands in.
      if (b.home && b.home != s) continue;
      if (!Overlap(lo, hi, b.lo, b.hi)) continue;
      const Transform& ot = b.obstacle->transform();
      NavMeshVolume v;
      v.center = s->WorldToLocal(ot.TransformPoint(b.obstacle->center));
      v.rotation = inverseRotation * ot.Rotation();
      // World size divided by the surface's scale gives local size: an obstacle of size 1 at scale
      // 2 on a surface at scale 4 becomes 0.5. The lower limit on surfaceScale prevents a division
      // by zero.
      v.size = glm::abs(b.obstacle->size) * glm::abs(ot.LossyScale()) / surfaceScale;
      v.area = NavMeshAreas::kNotWalkable;
      glm::vec3 vlo(std::numeric_limits<float>::max()), vhi(-std::numeric_limits<float>::max());
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec3 p = v.center + v.rotation * (c * v.size);
        vlo = glm::min(vlo, p);
        vhi = glm::max(vhi, p);
      }
      // The world boxes compared earlier are a cheap first sieve, but loose for turned surfaces: a
      // 4 by 20 deck at 45 degrees has a world box of about 17 by 17. This test in the surface's
      // own frame drops obstacles in those empty corners.
      if (!Overlap(localLo, localHi, vlo, vhi)) continue;
      // Small moves keep the volume carved before, so a jittering obstacle rebuilds nothing.
      const auto& last = s->carvers_;
      // `last.size()` stands for not found, and the scan stops once `at` is set. With a last list
      // of A, B, C and B now switched off, A matches at 0, C is not at 1, and the scan finds it at
      // 2.
      std::size_t at = cursor < last.size() && last[cursor].first.Get() == b.obstacle ? cursor : last.size();
      for (std::size_t i = 0; at == last.size() && i < last.size(); ++i) {
        if (last[i].first.Get() == b.obstacle) at = i;
      }
      if (at < last.size()) {
        cursor = at + 1;
        const NavMeshVolume& previous = last[at].second;
        // The shift is measured from the volume last carved, not from the last pass, so slow drift
        // adds up: with a threshold of 0.1 and steps of 0.04, the shifts are 0.04, 0.08 and then
        // 0.12, which carves anew. A changed size applies at once.
        if (previous.size == v.size && CornerShift(previous, v) < b.obstacle->carvingMoveThreshold) v = previous;
      }
      carvers.emplace_back(Ref<NavMeshObstacle>(b.obstacle), v);
      volumes.push_back(v);
    }
    s->carvers_.swap(carvers);  // the surface's last list becomes the next scratch
    // Called even with an empty list, which is how holes close after the last obstacle has left.
    // The argument is a copy, so the scratch list keeps its storage.
    s->ApplyCarving(volumes);
  }
}

void NavigationSystem::AfterUpdate() {
  // Runs whether or not the flag is set, because obstacles and surfaces that merely move do not
  // set it here; comparing volumes is what finds those moves.
  UpdateCarving();
  const float dt = scene().time().deltaTime;
  // The agents of the moment: one that registers meanwhile waits for the next step. Not
  // reentrant (an agent's step never steps the system), so one buffer serves.
  agentScratch_.clear();
  for (const Ref<NavMeshAgent>& r : agents_) {
    if (NavMeshAgent* a = r.Get()) agentScratch_.push_back(a);
  }
  for (NavMeshAgent* agent : agentScratch_) {
    // Tested right before each step, since an earlier agent's step may have switched this one off.
    if (agent->IsActiveAndEnabled()) agent->Step(dt);
  }
}

}  // namespace engine
