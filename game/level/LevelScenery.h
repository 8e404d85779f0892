#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PropCatalogue;
struct SceneryDescription;

// Builds its level's scenery the first time the level is switched on, so levels that are never
// played cost nothing. The description and the catalogue belong to the content and outlive it.
class LevelScenery : public engine::Component {
 public:
  const SceneryDescription* scenery = nullptr;
  const PropCatalogue* catalogue = nullptr;

  bool IsBuilt() const { return built_; }
  // The scenery's root object; none before it is built.
  engine::GameObject* Root() const { return root_.Get(); }

 protected:
  void OnEnable() override;

 private:
  bool built_ = false;
  engine::Ref<engine::GameObject> root_;
};

}  // namespace game
