/*
 * Copies the main camera's world rotation onto the object; with no main camera the last rotation
 * stays.
 */
#include "frontend/demo/DemoBillboard.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace frontend {

void DemoBillboard::LateUpdate() {
  if (engine::Camera* camera = engine::RenderSystem::For(scene()).MainCamera()) {
    transform().SetRotation(camera->transform().Rotation());
  }
}

}  // namespace frontend
