/*
 * Bends a three-point line from the object to its target; if the line renderer or the target is
 * null, the line stays as it was.
 */
#include "frontend/demo/DemoBeam.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

namespace frontend {

void DemoBeam::LateUpdate() {
  auto* line = gameObject().GetComponent<engine::LineRenderer>();
  engine::GameObject* t = target.Get();
  if (!line || !t) return;
  const glm::vec3 from = transform().Position(), to = t->transform().Position();
  // The middle point is raised 0.3: ends at heights 1 and 3 give 2.3.
  line->SetPositions({from, 0.5f * (from + to) + glm::vec3(0.0f, 0.3f, 0.0f), to});
  // On for most of each second of game time.
  line->SetEnabled(std::fmod(time().time, 1.0) < 0.7);
}

}  // namespace frontend
