#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Keeps its object where it would be as a child of its sources: for each source, the position
// is the source's transform of the source's translation offset (local to the source) and the
// rotation is the source's rotation followed by the rotation offset (Euler degrees). Several
// sources blend by their weights; `weight` blends between the object's own pose (0) and the
// constrained one (1). Applied each frame after the late updates while the constraint is active
// and the component enabled. Sources whose object is gone are skipped.
class ParentConstraint : public Component {
 public:
  struct Source {
    Ref<GameObject> object;  // the source transform's object
    float weight = 1.0f;
    glm::vec3 translationOffset{0.0f};
    glm::vec3 rotationOffset{0.0f};
  };

  bool constraintActive = false;
  float weight = 1.0f;

  int AddSource(Transform& source, float sourceWeight = 1.0f);  // its index
  bool RemoveSource(int index);
  void ClearSources() { sources_.clear(); }
  int SourceCount() const { return static_cast<int>(sources_.size()); }
  const std::vector<Source>& Sources() const { return sources_; }
  Transform* SourceTransform(int index) const;

  // Out-of-range indices change nothing (false) and read as zero.
  bool SetSourceWeight(int index, float sourceWeight);
  bool SetTranslationOffset(int index, const glm::vec3& offset);
  bool SetRotationOffset(int index, const glm::vec3& eulerDegrees);
  glm::vec3 GetTranslationOffset(int index) const;
  glm::vec3 GetRotationOffset(int index) const;

  // Places the object now. The render system calls it each frame while active.
  void Apply();

 protected:
  void Awake() override;

 private:
  bool Valid(int index) const { return index >= 0 && index < SourceCount(); }

  std::vector<Source> sources_;
};

}  // namespace engine
