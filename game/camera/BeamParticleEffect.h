#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

// The flickering warning sphere of an explosive: its opacity swings between initialAlpha and
// targetAlpha ever faster (from 1 to flickerSpeedMultiplier radians per second) over `duration`
// (the fuse, set by the explosive that creates it); then, explosionDelay later, it marks the
// explosion and removes itself.
class BeamParticleEffect : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> sphereRenderer;  // its own (or its model's) renderer when not set
  float initialAlpha = 0.35f;
  float targetAlpha = 0.2f;
  float duration = 5.0f;
  float flickerSpeedMultiplier = 10.0f;
  float explosionDelay = 0.0f;
  float currentAlpha = 0.0f;
  float elapsedTime = 0.0f;
  bool isFlickering = true;
  bool explosionTriggered = false;
  engine::Material* sphereMaterial = nullptr;  // the renderer's own copy, found at start

  // The opacity at `elapsed` seconds.
  float AlphaAt(float elapsed) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetAlpha(float alpha);
  engine::SequenceHandle explosion_;
};

}  // namespace game
