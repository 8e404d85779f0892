#include "game/camera/LookDirector.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/SceneLook.h"

namespace game {

void LookDirector::Start() {
  // The sun as the scene built it is where a look that does not place the sun leaves it.
  if (const engine::Light* light = sun.Get()) {
    sunAsBuilt_.sunEulerAngles = light->transform().EulerAngles();
    sunAsBuilt_.sunColor = light->color;
    sunAsBuilt_.sunIntensity = light->intensity;
  }
  Refresh();
}

void LookDirector::LateUpdate() { Refresh(); }

void LookDirector::Refresh() {
  const SceneLook* look = current ? current() : nullptr;
  if (!look) look = fallback;
  if (!look || look == applied_) return;
  look->Over(sunAsBuilt_).ApplyTo(engine::RenderSettings::For(scene()), sun.Get());
  applied_ = look;
}

}  // namespace game
