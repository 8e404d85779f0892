/*
 * Keeps a list of weighted sources and blends the poses they ask for into one, which Apply writes
 * to the object's transform. The setters only change the list; the object moves at the next Apply.
 * Sources are addressed by their position in the list, and each access checks the index first.
 */
#include "engine/render/ParentConstraint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParentConstraint::Awake() { RenderSystem::For(scene()).Register(*this); }

int ParentConstraint::AddSource(Transform& source, float sourceWeight) {
  Source s;
  s.object = Ref<GameObject>(&source.gameObject());
  s.weight = sourceWeight;
  sources_.push_back(s);
  return SourceCount() - 1;
}

// Later sources move down by one, so indices returned earlier by AddSource may need adjusting.
bool ParentConstraint::RemoveSource(int index) {
  if (!Valid(index)) return false;
  sources_.erase(sources_.begin() + index);
  return true;
}

// Null for a bad index and also for a source whose object is gone.
Transform* ParentConstraint::SourceTransform(int index) const {
  if (!Valid(index)) return nullptr;
  GameObject* go = sources_[static_cast<std::size_t>(index)].object.Get();
  return go ? &go->transform() : nullptr;
}

bool ParentConstraint::SetSourceWeight(int index, float sourceWeight) {
  if (!Valid(index)) return false;
  sources_[static_cast<std::size_t>(index)].weight = sourceWeight;
  return true;
}

bool ParentConstraint::SetTranslationOffset(int index, const glm::vec3& offset) {
  if (!Valid(index)) return false;
  sources_[static_cast<std::size_t>(index)].translationOffset = offset;
  return true;
}

bool ParentConstraint::SetRotationOffset(int index, const glm::vec3& eulerDegrees) {
  if (!Valid(index)) return false;
  sources_[static_cast<std::size_t>(index)].rotationOffset = eulerDegrees;
  return true;
}

glm::vec3 ParentConstraint::GetTranslationOffset(int index) const {
  return Valid(index) ? sources_[static_cast<std::size_t>(index)].translationOffset : glm::vec3(0.0f);
}

glm::vec3 ParentConstraint::GetRotationOffset(int index) const {
  return Valid(index) ? sources_[static_cast<std::size_t>(index)].rotationOffset : glm::vec3(0.0f);
}

void ParentConstraint::Apply() {
  glm::vec3 position(0.0f);
  glm::vec4 rotationSum(0.0f);  // weighted quaternion sum, each turned to the first's hemisphere
  glm::quat first{1.0f, 0.0f, 0.0f, 0.0f};
  float total = 0.0f;
  for (const Source& s : sources_) {
    GameObject* go = s.object.Get();
    // The negated test also skips a NaN weight, which would spoil the sums.
    if (!go || !(s.weight > 0.0f)) continue;
    const Transform& t = go->transform();
    const glm::vec3 p = t.TransformPoint(s.translationOffset);
    glm::quat q = t.Rotation() * math::Euler(s.rotationOffset);
    // The total is zero only until the first usable source is added, since each one adds a
    // positive weight.
    if (total == 0.0f) {
      first = q;
    } else if (glm::dot(first, q) < 0.0f) {
      // q and -q are the same rotation, but summed with opposite signs they would cancel out.
      q = -q;
    }
    position += p * s.weight;
    rotationSum += glm::vec4(q.x, q.y, q.z, q.w) * s.weight;
    total += s.weight;
  }
  if (total <= 0.0f) return;
  // Weights 1 and 3 at x = 0 and x = 4 sum to 12, and 12 / 4 puts the object at x = 3.
  position /= total;
  // The quaternion constructor takes w first, while the sum keeps it last.
  glm::quat rotation(rotationSum.w, rotationSum.x, rotationSum.y, rotationSum.z);
  // A sum near zero has no direction to normalize, so the first source's rotation is used.
  rotation = glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : first;
  const float w = std::clamp(weight, 0.0f, 1.0f);
  Transform& self = transform();
  if (w >= 1.0f) {
    self.SetPositionAndRotation(position, rotation);
  } else {
    self.SetPositionAndRotation(math::LerpUnclamped(self.Position(), position, w),
                                glm::slerp(self.Rotation(), rotation, w));
  }
}

}  // namespace engine
