/*
 * Launches one pooled coin icon across the screen. AddCoins takes the object from the pool, picks
 * the counter it flies to, turns the start into a screen point if asked, and hands both to
 * FlyingUiCoin, which does the flight and the credit.
 */
#include "game/economy/FlyingReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/MainCamera.h"
#include "game/economy/FlyingUiCoin.h"
#include "game/economy/ResourcesManager.h"
#include "game/services/PoolManager.h"

namespace game {

void FlyingReward::AddCoins(engine::Scene& scene, ResourceType type, glm::vec3 position, int coinValue,
                            bool canConvertToWorldPos, bool canExplode) const {
  engine::RectTransform* layer = OnScreenTransform.Get();
  if (!layer || PoolManager::IsInstanceNull()) return;
  engine::GameObject* object = PoolManager::Instance()->SpawnObject(ePoolItem::FlyingReward);
  FlyingUiCoin* coin = object ? object->GetComponent<FlyingUiCoin>() : nullptr;
  if (!coin) {
    // An object without the coin component goes straight back, so the pool does not lose it.
    if (object) PoolManager::Instance()->BackToPool(*object, ePoolItem::FlyingReward);
    return;
  }
  // The counter of that resource when the head-up display has one, else the coins' counter.
  engine::Transform* counter = nullptr;
  if (!ResourcesManager::IsInstanceNull()) {
    for (const auto& [t, rect] : ResourcesManager::Instance()->resourceRectPos) {
      if (t == type && rect) counter = &rect->transform();
    }
  }
  engine::RectTransform* holder = _coinHolderInGame.Get();
  if (!counter && holder) counter = &holder->transform();
  // Synced before Position is read as the target on the next statement.
  if (auto* rect = counter ? counter->gameObject().GetComponent<engine::RectTransform>() : nullptr)
    rect->SyncTransform();
  // With no counter at all, the coin flies to the layer's own position.
  const glm::vec3 target = counter ? counter->Position() : layer->transform().Position();
  // Parented before Initialize, because the coin scales its burst distance by its parent's scale.
  object->transform().SetParent(&layer->transform(), false);
  glm::vec3 start = position;
  if (canConvertToWorldPos) {
    const engine::Camera* camera = FindMainCamera(scene);
    // Without a main camera the flight starts at the screen origin. The depth is then dropped,
    // leaving a flat screen point.
    start = camera ? camera->WorldToScreenPoint(position) : glm::vec3(0.0f);
    start.z = 0.0f;
  }
  coin->Initialize(type, target, start, static_cast<float>(coinValue), canExplode, {});
}

}  // namespace game
