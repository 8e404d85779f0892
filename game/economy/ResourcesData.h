#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/event/StaticEvent.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ResourcesTypes.h"

namespace engine::content {
class Field;
}

namespace game {

class TemplateRegistry;

// The resource asset: one entry per resource, found by name. Operations on a type without an
// entry do nothing and report nothing available.
class ResourcesData {
 public:
  std::vector<ResourcesTypes> Ressources;
  ResourceType types = ResourceType::Coins;  // not used by the game logic

  // Raised by RemoveResources with the type and the new amount.
  static inline engine::StaticEvent<ResourceType, float> OnMoneyAmountChanged;

  int GetResourceIndexFromType(ResourceType type) const;
  void AddResources(ResourceType type, float amount);
  void RemoveResources(ResourceType type, float amount);
  void SetAmount(ResourceType type, float amount);
  bool AreResourcesAvailable(ResourceType type, float amount) const;
  bool CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& resources) const;
  float AvailableAmount(ResourceType type) const;
  float MissingResources(ResourceType type, int amount) const;

  std::string GetIcon(ResourceType type) const;
  std::string GetAddBtn(ResourceType type) const;  // empty when unset
  eSounds GetSoundFx(ResourceType type) const;
  bool HasCustomAddBtn(ResourceType type) const;
  const engine::ObjectTemplate* GetResourceObject(ResourceType type) const;  // none when unset
  bool HasResourceObject(ResourceType type) const;

  // Reads content/resources.json. Every resource type needs exactly one entry named after it;
  // a resource object names a registered object template.
  void Load(const engine::content::Field& root, const TemplateRegistry* templates);

 private:
  const ResourcesTypes* Entry(ResourceType type) const;
};

}  // namespace game
