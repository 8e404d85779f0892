#include "game/camera/LookDirector.h"

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/SceneLook.h"

namespace game {

void LookDirector::Start() { Refresh(); }

void LookDirector::LateUpdate() { Refresh(); }

void LookDirector::Refresh() {
  const SceneLook* look = current ? current() : nullptr;
  if (!look) look = fallback;
  if (!look || look == applied_) return;
  look->ApplyTo(engine::RenderSettings::For(scene()), sun.Get());
  applied_ = look;
}

}  // namespace game
