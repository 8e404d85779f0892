/*
 * Turns each local position, rotation and scale into cached world values, and keeps the parent and
 * child links in step. Setters store local values, bump the version counters and mark the subtree
 * dirty without computing anything. The first world-space read then climbs through UpdateWorld,
 * refreshing dirty ancestors before the transform itself. World-space setters convert their
 * argument into the parent's space and go through the local setters. Reparenting samples the world
 * pose first, relinks, then rebuilds the local values from that sample.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// Relies on a dirty transform having only dirty descendants, which holds because refreshing a
// child refreshes its ancestors first. Ten moves of a parent with no read between them walk the
// children once; the other nine only raise the parent's own version. A cache that stores a
// descendant's Version() must therefore also read its world pose, or later moves may not raise
// that number.
void Transform::MarkDirty() {
  ++version_;
  if (dirty_) return;  // the subtree is already dirty: nothing below read since
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Scale applies first, then rotation, then translation, so the local position is not affected by
  // the object's own scale or rotation.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    localToWorld_ = parent_->LocalToWorldMatrix() * local;
    // Rotation is composed apart from the matrix, whose axes also carry scale; normalizing stops
    // rounding error from building up down a deep chain.
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  ++localVersion_;
  if (parent_) parent_->MarkSubtreeChanged();  // a pose is the parent's subtree's, not its own
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  ++localVersion_;
  if (parent_) parent_->MarkSubtreeChanged();  // a pose is the parent's subtree's, not its own
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  ++localVersion_;
  if (parent_) parent_->MarkSubtreeChanged();  // a pose is the parent's subtree's, not its own
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  ++localVersion_;
  if (parent_) parent_->MarkSubtreeChanged();  // a pose is the parent's subtree's, not its own
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

glm::quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

glm::vec3 Transform::LossyScale() const {
  const glm::mat4& m = LocalToWorldMatrix();
  // Scale as seen along the object's own axes; sign of the local scale is kept.
  glm::vec3 s(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
  if (localScale_.x < 0) s.x = -s.x;
  if (localScale_.y < 0) s.y = -s.y;
  if (localScale_.z < 0) s.z = -s.z;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  if (parent_) {
    SetLocalPosition(glm::vec3(glm::inverse(parent_->LocalToWorldMatrix()) * glm::vec4(p, 1.0f)));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(const glm::quat& q) {
  if (parent_) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(math::Euler(degrees)); }

glm::vec3 Transform::Forward() const { return Rotation() * math::kForward; }
glm::vec3 Transform::Right() const { return Rotation() * math::kRight; }
glm::vec3 Transform::Up() const { return Rotation() * math::kUp; }
void Transform::SetForward(const glm::vec3& direction) { SetRotation(math::LookRotation(direction)); }

// With position (10, 0, 0), scale 2 and no rotation or parent, (1, 0, 0) becomes (12, 0, 0) as a
// point, (2, 0, 0) as a vector, where w = 0 drops the translation, and stays (1, 0, 0) as a
// direction, which uses rotation alone.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }

// Multiplying on the right turns about the object's own current axes; on the left it would turn
// about the parent's.
void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
  const glm::vec3 dir = worldPoint - Position();
  // The limit is on squared length: a target closer than about 1e-6 units gives no usable
  // direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(math::LookRotation(dir, up));
}

void Transform::ChildrenChanged() {
  // One counter serves all transforms, so two of them never share a nonzero stamp; 0 means the
  // child list has never changed.
  static std::uint64_t stamps = 0;
  childrenStamp_ = ++stamps;
  MarkSubtreeChanged();
}

// Leaves the cached world pose and local values alone, so the caller has to mark the transform
// dirty afterwards, as SetParent does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_->ChildrenChanged();
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Refuse cycles: a transform can't become a child of its own descendant.
  if (parent && parent->IsChildOf(*this)) {
    assert(false && "SetParent would create a cycle");
    return;
  }
  // World values and the active state depend on the old parent chain, so they must be read before
  // the links change.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  const bool wasActive = owner_->ActiveInHierarchy();

  DetachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->ChildrenChanged();
  }

  if (worldPositionStays) {
    if (parent_) {
      const glm::mat4 inv = glm::inverse(parent_->LocalToWorldMatrix());
      localPosition_ = glm::vec3(inv * glm::vec4(worldPos, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRot);
      const glm::vec3 ps = parent_->LossyScale();
      // A world scale of 6 under a parent scale of 2 gives a local 3; an axis the parent flattens
      // to 0 gets 0 instead of a division by zero.
      localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                              ps.z != 0 ? worldScale.z / ps.z : 0.0f);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  ++localVersion_;
  dirty_ = false;  // force the walk below to reach every descendant
  MarkDirty();
  // Called last, so the owner sees the new links and pose, along with the active state from before
  // the move.
  owner_->OnParentChanged(wasActive);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

std::size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts places after removal: moving A to 2 in [A, B, C] leaves [B, C], then gives
  // [B, C, A]. Larger values clamp to the end, which SetAsLastSibling relies on.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
  parent_->ChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

// An empty path returns this transform, and a trailing '/' is ignored. Among children with the
// same name the first wins, with no backtracking: "a/b" fails if only the second "a" has a "b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->gameObject().Name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    // Must come before the prefix is removed: npos + 1 wraps to 0, so the last name would be
    // searched for again one level down.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
