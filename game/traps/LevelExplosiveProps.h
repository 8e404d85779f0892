#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TrapContent;
struct LevelPropSettings;

// Places its level's explosive props (mines, barrels) along the level's track the first time
// the level is switched on, as children of the level, so they come and go with it. Each prop's
// colliders are out of the world while the prop is out of the camera's view. The settings
// and the content belong to the asset set and outlive it.
class LevelExplosiveProps : public engine::Component {
 public:
  const LevelPropSettings* settings = nullptr;
  const TrapContent* content = nullptr;

  bool IsPlaced() const { return placed_; }
  engine::GameObject* Root() const { return root_.Get(); }

 protected:
  void OnEnable() override;

 private:
  bool placed_ = false;
  engine::Ref<engine::GameObject> root_;
};

}  // namespace game
