/*
 * Holds a mark at its starting alpha, then lowers that alpha to zero and disables the renderer.
 * Disabling it also ends the work, since Update returns early for a disabled renderer.
 */
#include "game/camera/GroundMarkFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace game {

void GroundMarkFade::Start() {
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) {
    if (engine::Material* m = renderer->material()) startAlpha_ = m->BaseColor().a;
  }
}

void GroundMarkFade::Update() {
  auto* renderer = gameObject().GetComponent<engine::Renderer>();
  if (!renderer || !renderer->enabled()) return;
  elapsed_ += time().deltaTime;
  if (elapsed_ < delay) return;
  // With delay 2 and duration 2, 3 seconds elapsed give k = 0.5, half the starting alpha.
  const float k = duration > 0.0f ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f) : 1.0f;
  if (engine::Material* m = renderer->material()) {
    glm::vec4 c = m->BaseColor();
    c.a = startAlpha_ * (1.0f - k);
    m->SetBaseColor(c);
  }
  if (k >= 1.0f) renderer->SetEnabled(false);
}

}  // namespace game
