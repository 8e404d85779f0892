#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "game/core/Singleton.h"
#include "game/economy/ResourceType.h"
#include "game/services/eSounds.h"

namespace engine {
class GameObject;
class Transform;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class ResourcesData;

// The facade through which resources change. Every change raises OnCurrencyChange so the
// counters follow; adding experience raises OnXpChange first. The amounts stay in the store.
class ResourcesManager : public Singleton<ResourcesManager> {
 public:
  static constexpr const char* ResourceKey = "ResourceAmount";
  static constexpr const char* kUnlockedKeyPrefix = "resourceUnlocked";

  // Taken from the data registry when the manager is created (the registry's asset until then).
  static inline ResourcesData* resourcesData = nullptr;

  static inline engine::StaticEvent<ResourceType> OnCurrencyChange;
  static inline engine::StaticEvent<> OnXpChange;

  // Where each resource's counter sits on screen, and the fallback.
  std::vector<std::pair<ResourceType, engine::Ref<engine::GameObject>>> resourceRectPos;
  engine::Ref<engine::GameObject> defaultRectPos;

  static void AddResources(ResourceType type, float amount);
  // Only when that much is available; otherwise nothing happens and nothing is reported.
  static void RemoveResources(ResourceType type, int amount);
  static void SetAmount(ResourceType type, float amount);
  static bool AreResourcesAvailable(ResourceType type, int amount);
  static bool CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& resources);
  static float AvailableAmount(ResourceType type);
  static float MissingResources(ResourceType type, int amount);
  static std::string GetIcon(ResourceType type);
  static std::string GetAddBtn(ResourceType type);
  static eSounds GetSoundFx(ResourceType type);
  static bool HasCustomAddBtn(ResourceType type);
  static const engine::ObjectTemplate* GetResourceObject(ResourceType type);
  static bool HasResourceObject(ResourceType type);
  static void CurrencyChange(ResourceType type);

  // The counter position of that resource, else the default one (none when neither is set).
  engine::Transform* GetResourceUITargetTransform(ResourceType type) const;

 protected:
  void OnAwakeEvent() override;
  void OnDestroyEvent() override;

 private:
  static ResourcesData* Data();
};

}  // namespace game
