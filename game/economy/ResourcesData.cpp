/*
 * Looks up resources by name in a list of entries and reads or changes their amounts, with Load
 * filling that list from content. Nearly all operations go through Entry, which turns a type into
 * its name and then into a pointer, or null when nothing matches. Amounts are reached through the
 * entry's own amount and setAmount, which work on a const entry. Only RemoveResources raises an
 * event here.
 */
#include "game/economy/ResourcesData.h"

#include <algorithm>

#include "engine/content/Field.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

int ResourcesData::GetResourceIndexFromType(ResourceType type) const {
  const std::string name = EnumName(type);
  // The first match wins, so a later entry with the same name is never reached.
  for (std::size_t i = 0; i < Ressources.size(); ++i) {
    if (Ressources[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const ResourcesTypes* ResourcesData::Entry(ResourceType type) const {
  const int i = GetResourceIndexFromType(type);
  // Points into Ressources, so it must not be kept across a Load or another change to the list.
  return i < 0 ? nullptr : &Ressources[static_cast<std::size_t>(i)];
}

void ResourcesData::AddResources(ResourceType type, float amount) {
  if (const ResourcesTypes* e = Entry(type)) e->setAmount(e->amount() + amount);
}

void ResourcesData::RemoveResources(ResourceType type, float amount) {
  const ResourcesTypes* e = Entry(type);
  // Removal is all or nothing: taking 50 from 30 leaves 30 and raises no event.
  if (!e || !AreResourcesAvailable(type, amount)) return;
  e->setAmount(e->amount() - amount);
  OnMoneyAmountChanged.Raise(type, e->amount());
}

void ResourcesData::SetAmount(ResourceType type, float amount) {
  if (const ResourcesTypes* e = Entry(type)) e->setAmount(amount);
}

bool ResourcesData::AreResourcesAvailable(ResourceType type, float amount) const {
  const ResourcesTypes* e = Entry(type);
  // An exact match is enough, so a price of 30 can be paid with 30.
  return e && amount <= e->amount();
}

bool ResourcesData::CheckMultipleResourcesAvailable(const std::map<ResourceType, float>& resources) const {
  // The map holds a type at most once, so separate checks cannot count the same stock twice. An
  // empty map passes.
  for (const auto& [type, amount] : resources) {
    if (!AreResourcesAvailable(type, amount)) return false;
  }
  return true;
}

float ResourcesData::AvailableAmount(ResourceType type) const {
  const ResourcesTypes* e = Entry(type);
  return e ? e->amount() : 0.0f;
}

float ResourcesData::MissingResources(ResourceType type, int amount) const {
  // Needing 100 with 30 held gives 70; with 130 held the difference is negative and becomes 0. A
  // type without an entry misses the full amount.
  return std::max(0.0f, static_cast<float>(amount) - AvailableAmount(type));
}

std::string ResourcesData::GetIcon(ResourceType type) const {
  const ResourcesTypes* e = Entry(type);
  return e ? e->icon : std::string();
}

std::string ResourcesData::GetAddBtn(ResourceType type) const {
  const ResourcesTypes* e = Entry(type);
  return e ? e->AddBtn : std::string();
}

eSounds ResourcesData::GetSoundFx(ResourceType type) const {
  const ResourcesTypes* e = Entry(type);
  return e ? e->SoundFX : eSounds::Collectible2;
}

bool ResourcesData::HasCustomAddBtn(ResourceType type) const {
  const ResourcesTypes* e = Entry(type);
  return e && e->customAddBtn;
}

const engine::ObjectTemplate* ResourcesData::GetResourceObject(ResourceType type) const {
  const ResourcesTypes* e = Entry(type);
  return e ? e->resourceObject : nullptr;
}

bool ResourcesData::HasResourceObject(ResourceType type) const { return GetResourceObject(type) != nullptr; }

// Replaces the current entries. Problems are reported on the field concerned and reading goes on,
// so an entry with an unknown or repeated name is still added.
void ResourcesData::Load(const engine::content::Field& root, const TemplateRegistry* templates) {
  Ressources.clear();
  if (root.Has("types")) types = root["types"].Enum(EnumTraits<ResourceType>::names, ResourceType::Coins);
  const engine::content::Field list = root["Ressources"];
  std::vector<bool> seen(EnumCount<ResourceType>(), false);
  for (const engine::content::Field& e : list.Items(true)) {
    ResourcesTypes r;
    r.name = e["name"].String();
    if (auto type = EnumFromName<ResourceType>(r.name)) {
      // Indexing a vector<bool> yields a proxy, so setting s below marks the element in seen. The
      // duplicate test has to come before that.
      auto s = seen[static_cast<std::size_t>(*type)];
      e["name"].Require(!s, "resource \"" + r.name + "\" is listed twice (only the first entry is used)");
      s = true;
    } else if (e["name"].IsString()) {
      e["name"].Error("unknown resource \"" + r.name + "\" (expected Coins, Gems or XP)");
    }
    r.icon = e.String("icon", "");
    r.customAddBtn = e.Bool("customAddBtn", false);
    r.AddBtn = e.String("AddBtn", "");
    if (e.Has("SoundFX")) r.SoundFX = e["SoundFX"].Enum(EnumTraits<eSounds>::names, eSounds::Collectible2);
    const std::string object = e.String("resourceObject", "");
    if (!object.empty()) {
      // Without a registry the object stays unset and no error is reported, since the name cannot
      // be checked.
      r.resourceObject = templates ? templates->FindTemplate(object) : nullptr;
      if (templates && !r.resourceObject) e["resourceObject"].Error("no object template named \"" + object + "\"");
    }
    Ressources.push_back(std::move(r));
  }
  // When the list is not an array, the check below would add a missing-entry message for each
  // resource.
  if (!list.IsArray()) return;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    list.Require(seen[i], "no entry for resource \"" + EnumName(static_cast<ResourceType>(i)) + "\"");
  }
}

}  // namespace game
