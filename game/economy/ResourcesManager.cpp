/*
 * Gives the rest of the game static access to the resource data and announces changes. Each call
 * fetches the asset through Data, passes the work to ResourcesData and, for changes, raises events
 * after the write so that listeners read the new amount. Without an asset, changes are dropped and
 * queries return neutral answers such as 0, false or an empty text.
 */
#include "game/economy/ResourcesManager.h"

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/economy/ResourcesData.h"

namespace game {

// Falls back to the shared asset, so the static calls also work before a manager has woken or
// after it is gone.
ResourcesData* ResourcesManager::Data() { return resourcesData ? resourcesData : DataManager::resourceData; }

void ResourcesManager::OnAwakeEvent() { resourcesData = DataManager::resourceData; }

void ResourcesManager::OnDestroyEvent() {
  // Clears the pointer only when it is the shared asset; a different one assigned in the meantime
  // stays.
  if (resourcesData == DataManager::resourceData) resourcesData = nullptr;
}

void ResourcesManager::AddResources(ResourceType type, float amount) {
  ResourcesData* data = Data();
  if (!data) return;
  engine::KeyValueStore& store = engine::Prefs::Store();
  const std::string unlockedKey = kUnlockedKeyPrefix + EnumName(type);
  // Marks the resource as unlocked on its first gain, before the amount changes, and leaves an
  // existing key alone.
  if (!store.HasKey(unlockedKey)) store.SetInt(unlockedKey, 1);
  data->AddResources(type, amount);
  // PlayerLevelPanel listens to this event to level up. It is raised before the general currency
  // event.
  if (type == ResourceType::XP) OnXpChange.Raise();
  OnCurrencyChange.Raise(type);
}

void ResourcesManager::RemoveResources(ResourceType type, int amount) {
  ResourcesData* data = Data();
  // ResourcesData makes the same check, but it returns nothing; testing here keeps a refused
  // removal from raising OnCurrencyChange.
  if (!data || !data->AreResourcesAvailable(type, static_cast<float>(amount))) return;
  data->RemoveResources(type, static_cast<float>(amount));
  OnCurrencyChange.Raise(type);
}

void ResourcesManager::SetAmount(ResourceType type, float amount) {
  ResourcesData* data = Data();
  if (!data) return;
  data->SetAmount(type, amount);
  // Experience set this way does not raise OnXpChange. PlayerLevelPanel empties it inside its
  // level loop and depends on that to avoid starting another update.
  OnCurrencyChange.Raise(type);
}

bool ResourcesManager::AreResourcesAvailable(ResourceType type, int amount) {
  ResourcesData* data = Data();
  return data && data->AreResourcesAvailable(type, static_cast<float>(amount));
}

bool ResourcesManager::CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& resources) {
  ResourcesData* data = Data();
  // With no data, only an empty set of costs can be met, as ResourcesData would also answer.
  return data ? data->CheckMultipleResourcesAvailable(resources) : resources.empty();
}

float ResourcesManager::AvailableAmount(ResourceType type) {
  ResourcesData* data = Data();
  return data ? data->AvailableAmount(type) : 0.0f;
}

float ResourcesManager::MissingResources(ResourceType type, int amount) {
  ResourcesData* data = Data();
  // The whole amount is missing, with negative requests counted as 0.
  return data ? data->MissingResources(type, amount) : static_cast<float>(amount > 0 ? amount : 0);
}

std::string ResourcesManager::GetIcon(ResourceType type) {
  ResourcesData* data = Data();
  return data ? data->GetIcon(type) : std::string();
}

std::string ResourcesManager::GetAddBtn(ResourceType type) {
  ResourcesData* data = Data();
  return data ? data->GetAddBtn(type) : std::string();
}

eSounds ResourcesManager::GetSoundFx(ResourceType type) {
  ResourcesData* data = Data();
  return data ? data->GetSoundFx(type) : eSounds::Collectible2;
}

bool ResourcesManager::HasCustomAddBtn(ResourceType type) {
  ResourcesData* data = Data();
  return data && data->HasCustomAddBtn(type);
}

const engine::ObjectTemplate* ResourcesManager::GetResourceObject(ResourceType type) {
  ResourcesData* data = Data();
  return data ? data->GetResourceObject(type) : nullptr;
}

bool ResourcesManager::HasResourceObject(ResourceType type) {
  ResourcesData* data = Data();
  return data && data->HasResourceObject(type);
}

void ResourcesManager::CurrencyChange(ResourceType type) { OnCurrencyChange.Raise(type); }

engine::Transform* ResourcesManager::GetResourceUITargetTransform(ResourceType type) const {
  for (const auto& [t, rect] : resourceRectPos) {
    // A listed type with an unset rectangle gives none; the default serves only types that are not
    // in the list.
    if (t == type) return rect ? &rect->transform() : nullptr;
  }
  return defaultRectPos ? &defaultRectPos->transform() : nullptr;
}

}  // namespace game
