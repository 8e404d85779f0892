#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WeaponsManager;

// The bullets display: the magazine count with its refill fill, or the reload progress while a
// reload runs. Refreshed every frame.
class PlayerBullet : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bulletsGroup;
  engine::Ref<engine::GameObject> reloadGroup;
  engine::Ref<engine::Image> reloadFill;
  engine::Ref<engine::Text> reloadProgressText;
  engine::Ref<engine::Text> bulletsText;
  engine::Ref<engine::Image> regenerationFill;
  engine::Ref<WeaponsManager> weaponsManager;

 protected:
  void Update() override;
};

}  // namespace game
