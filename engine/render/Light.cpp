/*
 * Enters each light in its scene's RenderSystem when it awakes.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Awake() { RenderSystem::For(scene()).Register(*this); }

}  // namespace engine
