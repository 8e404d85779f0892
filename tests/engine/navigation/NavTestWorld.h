#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

namespace navtest {

// A flat ground of `size` centred on `position`.
inline engine::NavMeshSurface& AddGround(engine::Scene& scene, glm::vec2 size = {40, 40},
                                         glm::vec3 position = {0, 0, 0}, engine::NavMeshGeometry extra = {}) {
  engine::GameObject& go = scene.CreateObject("Ground");
  go.transform().SetPosition(position);
  extra.AddPlane({0, 0, 0}, size);
  return go.AddComponent<engine::NavMeshSurface>(std::move(extra));
}

// The geometry of a wagon deck: a 3 × 1 × 8 box whose top is local y = 1. With the default
// agent radius of 0.5 its walkable top spans x in [-1, 1] and z in [-3.5, 3.5].
inline engine::NavMeshGeometry DeckGeometry() { return engine::NavMeshGeometry().AddBox({0, 0.5f, 0}, {3, 1, 8}); }

inline engine::NavMeshSurface& AddDeck(engine::Scene& scene, glm::vec3 position, const char* name = "Deck") {
  engine::GameObject& go = scene.CreateObject(name);
  go.transform().SetPosition(position);
  return go.AddComponent<engine::NavMeshSurface>(DeckGeometry());
}

inline engine::NavMeshAgent& AddAgent(engine::Scene& scene, glm::vec3 position) {
  engine::GameObject& go = scene.CreateObject("Agent");
  go.transform().SetPosition(position);
  return go.AddComponent<engine::NavMeshAgent>();
}

inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 0.05f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

}  // namespace navtest
