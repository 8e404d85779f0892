/*
 * Stateless helpers that find the line, trail and other renderers under an object to aim, collect,
 * hide or measure them.
 */
#include "game/traps/TrapVisuals.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void TrapVisuals::AimBeam(engine::GameObject& effect, const glm::vec3& from, const glm::vec3& to) {
  auto* line = effect.GetComponentInChildren<engine::LineRenderer>(true);
  if (!line) return;
  // Both ends are world positions, so the line must not add its own object's transform to them.
  line->useWorldSpace = true;
  line->SetPositions({from, to});
}

void TrapVisuals::CollectRenderers(engine::GameObject& object, std::vector<engine::Ref<engine::Component>>& out) {
  // Appends without clearing, so one list can gather several objects.
  for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>(true)) out.emplace_back(r);
}

void TrapVisuals::HideRenderersExceptTrails(engine::GameObject& object) {
  for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>(true)) {
    // Trails are renderers too, so the cast is what spares them.
    if (!dynamic_cast<engine::TrailRenderer*>(r)) r->SetEnabled(false);
  }
}

float TrapVisuals::TrailTime(engine::GameObject& object) {
  float longest = -1.0f;
  for (engine::TrailRenderer* t : object.GetComponentsInChildren<engine::TrailRenderer>(true)) longest = std::max(longest, t->time);
  return longest;
}

}  // namespace game
