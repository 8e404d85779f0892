#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/camera/SceneLook.h"

namespace engine {
class Light;
}

namespace game {

// Dresses the scene in the look of what is being played: each frame it asks which look the
// scene should wear (the level that is on) and, when that changed, sets the render settings and
// the sun from it. Only what is drawn changes; nothing of the simulation reads it.
class LookDirector : public engine::Component {
 public:
  // The look to wear now; none for `fallback`.
  std::function<const SceneLook*()> current;
  const SceneLook* fallback = nullptr;
  engine::Ref<engine::Light> sun;

  // The look last put on (none before the first frame).
  const SceneLook* Applied() const { return applied_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Refresh();
  const SceneLook* applied_ = nullptr;
  SceneLook sunAsBuilt_;
};

}  // namespace game
