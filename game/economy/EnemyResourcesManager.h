#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/economy/ResourceType.h"

namespace engine {
class CanvasGroup;
class GameObject;
struct ObjectTemplate;
}  // namespace engine

namespace game {

// What one enemy gives when it dies, and how the player sees it. A small panel above the enemy
// lists the loot while it is targeted or hit. At death the loot is credited at once, then shown:
// a trail flies to the character, a label rises with the experience gained, resource items burst
// out, bounce and vanish, and coins fly across the screen to their counter. Everything after the
// credit is decoration: nothing of it credits anything more.
class EnemyResourcesManager : public engine::Component {
 public:
  struct ResourceStock {
    ResourceType type = ResourceType::Coins;
    float amount = 0.0f;
  };

  std::vector<ResourceStock> ResourcesToGive;
  // The loot actually given: copies of ResourcesToGive, rebuilt on the first frame and when the
  // player's resources-gain stat changes.
  std::vector<ResourceStock> _calculatedResources;
  float XPToGive = 0.0f;

  // Set on the template (missing ones are simply not shown; the label and the items need
  // their templates).
  const engine::ObjectTemplate* cargoTrailFX = nullptr;
  float trailTravelDuration = 1.0f;
  float explosionRadius = 3.0f;
  const engine::ObjectTemplate* resourceItemTemplate = nullptr;
  int maxResourceItemsPerType = 15;
  // Coins that fly to their counter at most, per resource of the loot.
  int maxFlyingCoinsPerType = 5;
  engine::Ref<engine::CanvasGroup> _canvas;                          // the panel above the enemy
  const engine::ObjectTemplate* _resourceContainer = nullptr;        // one line of the death label
  const engine::ObjectTemplate* _resourceContainerHolder = nullptr;  // the death label
  engine::Ref<engine::GameObject> _cargoUIContainerHolder;
  engine::Ref<engine::GameObject> _resourcesUIContainerHolder;
  std::vector<engine::Ref<engine::GameObject>> resourcesUIObjects;  // the panel's slots
  engine::Ref<engine::GameObject> _player;
  bool isUIVisible = true;
  float _initXP = 0.0f;
  // The death label's timing.
  float labelRise = 1.0f;
  float labelLineScale = 1.3f;
  float labelGrowDuration = 0.5f;
  float labelHold = 2.0f;
  float labelFade = 0.3f;

  void ShowUI();
  void HideUI();
  // Fills the panel's slots from the loot (amounts above 0, in order, as many as there are
  // slots) and switches the others off.
  void UpdateResourcesUI();
  // The loot from the template's list again, and the experience back to what it was at first.
  void UpdateRewards();
  // Credits the experience and every resource of the loot, then plays the effects.
  void Death();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void RebuildLoot();
  void SpawnTrail();
  void SpawnLabel();
  void SpawnBurst();
  void SendCoins();

  engine::Subscription statChange_;
};

}  // namespace game
