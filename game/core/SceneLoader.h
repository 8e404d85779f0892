#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace game {

// The application's scenes by build index (0 the boot scene, 1 the game scene) and the switch
// between them. A switch is requested from anywhere and carried out between steps by the
// application loop (ApplyPending): the current world is torn down and the requested scene built.
// Reloading the scene that is already active is Scene::Reload (GameManager.ReloadGame).
class SceneLoader final : public engine::SceneSystem {
 public:
  explicit SceneLoader(engine::Scene& scene) : SceneSystem(scene) {}

  // Adds a scene; its build index is its position.
  int AddScene(std::string name, engine::SceneBuilder builder);
  // Requests the scene with that build index (or name); unknown ones are ignored.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  bool HasPending() const { return pending_ >= 0; }
  // Outside a step: builds the requested scene. Returns whether a scene was built.
  bool ApplyPending();

  int ActiveSceneIndex() const { return active_; }
  std::string ActiveSceneName() const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }

 private:
  struct Entry {
    std::string name;
    engine::SceneBuilder builder;
  };
  std::vector<Entry> scenes_;
  int pending_ = -1;
  int active_ = -1;
};

}  // namespace game
