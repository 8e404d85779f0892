/*
 * Requests the game scene from OnEnable or from the event subscribed to there, with requested_
 * stopping a second request after a re-enable or a repeated event.
 */
#include "game/core/BootLoader.h"

#include "engine/core/Scene.h"
#include "game/core/SceneLoader.h"
#include "game/services/AnalyticsService.h"

namespace game {

void BootLoader::OnEnable() {
  IAnalyticsService& sdk = PublisherSdk::Analytics();
  if (sdk.IsInitialized()) {
    LoadGameScene();
    return;
  }
  initialized_ = sdk.OnInitialized().Subscribe([this] { LoadGameScene(); });
}

// The callback captures this, so the subscription is dropped on disable.
void BootLoader::OnDisable() { initialized_.Reset(); }

void BootLoader::LoadGameScene() {
  if (requested_) return;
  requested_ = true;
  if (SceneLoader* loader = scene().GetSystem<SceneLoader>()) loader->LoadScene(gameSceneIndex);
}

}  // namespace game
