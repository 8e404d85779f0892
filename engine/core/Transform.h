#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, with ordered children.
// World-space values are derived from the parent chain and cached until something above changes.
// Conventions: left-handed, +Y up, +Z forward; rotations are quaternions, Euler angles in degrees.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose.
  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // World pose.
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  void SetForward(const glm::vec3& direction);

  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;

  void Translate(const glm::vec3& delta);      // in world space
  void Rotate(const glm::vec3& eulerDegrees);  // in local space
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = glm::vec3(0, 1, 0));

  // Hierarchy. Reparenting keeps the world pose unless worldPositionStays is false, in which case
  // the local pose is kept and the world pose follows the new parent.
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Direct child by exact name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  // Bumped whenever the world pose may have changed; lets caches (colliders, surfaces) skip work.
  std::uint64_t Version() const { return version_; }
  // Bumped whenever the local pose or the parent changes (not when only an ancestor moves).
  std::uint64_t LocalVersion() const { return localVersion_; }
  // Bumped whenever anything in the subtree from here down changes in a way a cached result
  // computed over the subtree may depend on: the local pose of a descendant (not its own: that
  // is LocalVersion), the children, an object's activity or components (GameObject), a
  // component's settings (those that tell).
  std::uint64_t SubtreeVersion() const { return subtreeVersion_; }
  // Bumps SubtreeVersion here and on every ancestor.
  void MarkSubtreeChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->subtreeVersion_;
  }
  // Changes (to a value no transform had before) whenever the list of children changes.
  std::uint64_t ChildrenStamp() const { return childrenStamp_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  void UpdateWorld() const;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
  std::uint64_t version_ = 0;
  std::uint64_t childrenStamp_ = 0;
  std::uint64_t localVersion_ = 0;
  std::uint64_t subtreeVersion_ = 0;
  void ChildrenChanged();
};

}  // namespace engine
