#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAreas.h"

namespace engine {

class NavMeshSurface;

// A connection an agent may cross off the mesh: a jump between wagons, or from a wagon to the
// ground. Each end is the position of an end object when one is set, otherwise a point in this
// object's local frame. Put the link (or its end objects) under the surface it starts from and
// it moves with that surface.
class OffMeshLink final : public Component {
 public:
  Ref<GameObject> startTransform;
  Ref<GameObject> endTransform;
  glm::vec3 startPoint{0.0f};
  glm::vec3 endPoint{0.0f, 0.0f, 1.0f};
  bool biDirectional = true;
  bool activated = true;
  int area = NavMeshAreas::kJump;

  glm::vec3 StartPosition() const;
  glm::vec3 EndPosition() const;
  // The surface the link lives on: the nearest one among this object and its parents.
  NavMeshSurface* OwnerSurface() const;
  // Usable now: switched on and active, activated, with a valid area.
  bool IsUsable() const { return IsActiveAndEnabled() && activated && NavMeshAreas::IsValidArea(area); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
