/*
 * Runs a fuse on a sphere's opacity and then destroys the game object. Start finds the renderer
 * and its material, and each Update advances the clock and sends AlphaAt's result through
 * SetAlpha. When the clock reaches duration, flickering stops and a delayed callback does the
 * rest.
 */
#include "game/camera/BeamParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void BeamParticleEffect::Start() {
  if (!sphereRenderer) sphereRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!sphereRenderer) sphereRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);  // a model part
  if (engine::MeshRenderer* renderer = sphereRenderer.Get()) sphereMaterial = renderer->material();
  SetAlpha(initialAlpha);
}

void BeamParticleEffect::SetAlpha(float alpha) {
  // Recorded even when there is no renderer to show it.
  currentAlpha = alpha;
  // The material is the renderer's own: it lives while the renderer does.
  if (!sphereRenderer || !sphereMaterial) return;
  glm::vec4 c = sphereMaterial->BaseColor();
  c.a = alpha;
  sphereMaterial->SetBaseColor(c);
}

float BeamParticleEffect::AlphaAt(float elapsed) const {
  // A zero or negative duration counts as fully elapsed, which also avoids the division.
  const float p = duration > 0.0f ? engine::math::Clamp01(elapsed / duration) : 1.0f;
  const float s = std::sin(elapsed * ((flickerSpeedMultiplier - 1.0f) * p + 1.0f));
  return initialAlpha + (targetAlpha - initialAlpha) * engine::math::Clamp01((s + 1.0f) * 0.5f);
}

void BeamParticleEffect::Update() {
  if (!isFlickering) return;
  elapsedTime += time().deltaTime;
  SetAlpha(AlphaAt(elapsedTime));
  if (elapsedTime >= duration && !explosionTriggered) {
    // Stops later updates from scheduling a second callback while explosionTriggered is still
    // false.
    isFlickering = false;
    explosion_ = Invoke(
        [this] {
          explosionTriggered = true;
          scene().Destroy(gameObject());
        },
        std::max(explosionDelay, 0.0f));
  }
}

}  // namespace game
