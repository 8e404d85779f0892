/*
 * Finds a scene's settings through AddSystem, so the scene holds them.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Scene.h"

namespace engine {

RenderSettings& RenderSettings::For(Scene& scene) { return scene.AddSystem<RenderSettings>(); }

}  // namespace engine
