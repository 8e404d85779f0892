#pragma once

#include "engine/core/Component.h"

namespace game {

// A mark left on the ground (a scorch, a splat) that holds for `delay` seconds of game time,
// then fades out over `duration` and hides. Fades its renderer's own material, so marks never
// share one fade.
class GroundMarkFade : public engine::Component {
 public:
  float delay = 2.0f;
  float duration = 2.0f;

  float Elapsed() const { return elapsed_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0.0f;
  float startAlpha_ = 1.0f;
};

}  // namespace game
