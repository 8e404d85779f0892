/*
 * Keeps the registered scenes in a list and switches between them in two stages: LoadScene only
 * records a target, and ApplyPending later replaces the world. A newer valid request overwrites an
 * older one, while an unknown index or name leaves an earlier request in place.
 */
#include "game/core/SceneLoader.h"

namespace game {

int SceneLoader::AddScene(std::string name, engine::SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(scenes_.size()) - 1;
}

void SceneLoader::LoadScene(int buildIndex) {
  if (buildIndex >= 0 && buildIndex < SceneCount()) pending_ = buildIndex;
}

void SceneLoader::LoadScene(std::string_view name) {
  for (int i = 0; i < SceneCount(); ++i) {
    if (scenes_[static_cast<std::size_t>(i)].name == name) {
      pending_ = i;
      return;
    }
  }
}

bool SceneLoader::ApplyPending() {
  // During a step the request stays in pending_, so a later call can still carry it out.
  if (pending_ < 0 || scene().InStep()) return false;
  const int target = pending_;
  // Emptied before the build, so a request made while the new scene loads survives for the next
  // call.
  pending_ = -1;
  // A different scene starts from an empty world (its static events cleared with the old one).
  scene().Clear();
  // Set ahead of Load so that code run by the builder already reads the new scene's index and
  // name.
  active_ = target;
  scene().Load(scenes_[static_cast<std::size_t>(target)].builder);
  return true;
}

std::string SceneLoader::ActiveSceneName() const {
  return active_ >= 0 ? scenes_[static_cast<std::size_t>(active_)].name : std::string();
}

}  // namespace game
