#pragma once

#include <string>
#include <vector>

#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"
#include "game/core/EnumNames.h"
#include "game/progression/DataFunctions.h"
#include "game/progression/UpgradeContent.h"
#include "game/progression/UpgradeProperty.h"

namespace game {

// The operations shared by every upgrade sheet: a small enumeration of stat kinds, one
// UpgradeProperty per kind. Lookups take the first entry of the kind; a kind missing from the
// sheet answers with the sheet's first entry. Level changes write the saved level at once, with
// no test of the maximum or of any requirement.
template <class E, class Base>
class UpgradeSheet : public Base {
 public:
  using PropertyType = E;

  struct UpgradeDataProperties {
    E type{};
    UpgradeProperty property;
    // The label the authoring tool shows: the kind's name.
    std::string Label() const { return EnumName(type); }
  };

  std::vector<UpgradeDataProperties> properties;

  // The property of that kind, else the first entry's; none only for an empty sheet.
  UpgradeProperty* GetProperty(E type) {
    for (UpgradeDataProperties& p : properties) {
      if (p.type == type) return &p.property;
    }
    return properties.empty() ? nullptr : &properties.front().property;
  }
  const UpgradeProperty* GetProperty(E type) const { return const_cast<UpgradeSheet*>(this)->GetProperty(type); }

  void IncreasePropertyLevel(E type) {
    if (const UpgradeProperty* p = GetProperty(type)) p->SetCurrentLevel(p->CurrentLevel() + 1);
  }
  void DecreasePropertyLevel(E type) {
    if (const UpgradeProperty* p = GetProperty(type)) p->SetCurrentLevel(p->CurrentLevel() - 1);
  }

  int GetPropertyCurrentLevel(E type) const { return Read(type, &UpgradeProperty::CurrentLevel, 0); }
  float GetPropertyCurrentValue(E type) const { return Read(type, &UpgradeProperty::currentValue, 0.0f); }
  float GetPropertyUpgradeCost(E type) const { return Read(type, &UpgradeProperty::upgradeCost, 0.0f); }
  int GetPropertyMaxLevel(E type) const { return Read(type, &UpgradeProperty::MaxLevel, 0); }
  std::string GetPropertyIcon(E type) const { return Member(type, &UpgradeProperty::icon); }
  std::string GetPropertyTitle(E type) const { return Member(type, &UpgradeProperty::Title); }
  std::string GetLocalizationKey(E type) const { return Member(type, &UpgradeProperty::LocalizationKey); }
  bool IsPropertyMaxLevel(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p && DataFunctions::IsPropertyMaxLevel(*p);
  }
  int GetPropertyLevelRequired(E type) const { return Member(type, &UpgradeProperty::LevelRequired); }
  bool GetPropertyHasLevelRequired(E type) const { return Member(type, &UpgradeProperty::doesRequiredLevel); }
  float GetPropertyMarketLevel(E type) const { return Member(type, &UpgradeProperty::marketLevel); }

  float GetNextLevelValue(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? DataFunctions::NextPropertyLevel(*p) : 0.0f;
  }
  std::string GetNextLevelValueString(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? DataFunctions::NextPropertyLevelRounded(*p, "F0") : std::string();
  }
  float GetNextLevelCost(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? DataFunctions::NextPropertyCost(*p) : 0.0f;
  }
  std::string GetNextLevelCostString(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? DataFunctions::NextPropertyCostRounded(*p, "F0") : std::string();
  }
  bool DoesLevelRequireSpecialResources(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p && DataFunctions::DoesLevelRequireSpecialResources(*p);
  }
  std::vector<SpecialLevelsResourcesNeeded> GetResourcesNeededForLevel(E type) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? DataFunctions::GetResourcesNeededForLevel(*p) : std::vector<SpecialLevelsResourcesNeeded>{};
  }

  // ---- authoring
  // propertiesToAdd := every kind's name in declaration order.
  void ResetToEnumValues() {
    this->propertiesToAdd.clear();
    for (std::string_view name : EnumTraits<E>::names) this->propertiesToAdd.emplace_back(name);
  }
  // Whether propertiesToAdd differs from the enumeration (count, a stranger, a missing name).
  bool ShowResetButton() const {
    const auto& names = EnumTraits<E>::names;
    if (this->propertiesToAdd.size() != names.size()) return true;
    for (const std::string& n : this->propertiesToAdd) {
      if (!EnumFromName<E>(n)) return true;
    }
    for (std::string_view name : names) {
      bool found = false;
      for (const std::string& n : this->propertiesToAdd) found = found || n == name;
      if (!found) return true;
    }
    return false;
  }
  // Appends a fresh property for every listed name that has no entry yet; existing entries are
  // never changed or removed. A name that is no kind is read as kind 0.
  void UpdatePropertiesList() {
    for (const std::string& name : this->propertiesToAdd) {
      bool present = false;
      for (const UpgradeDataProperties& p : properties) present = present || EnumName(p.type) == name;
      if (present) continue;
      UpgradeDataProperties entry;
      entry.type = EnumFromName<E>(name).value_or(static_cast<E>(0));
      entry.property.GenerateUniqueId();
      properties.push_back(std::move(entry));
    }
  }

  // Reads "propertiesToAdd" (optional) and "properties" (at least one entry, one per kind).
  void LoadSheet(const engine::content::Field& root) {
    this->propertiesToAdd = root.Has("propertiesToAdd") ? root["propertiesToAdd"].Strings() : std::vector<std::string>{};
    properties.clear();
    const engine::content::Field list = root["properties"];
    for (const engine::content::Field& e : list.Items(true)) {
      UpgradeDataProperties entry;
      const std::optional<E> type = ReadKnownEnum<E>(e["type"]);
      entry.type = type.value_or(static_cast<E>(0));
      bool listed = false;
      for (const UpgradeDataProperties& p : properties) listed = listed || (type && p.type == *type);
      if (listed) e["type"].Error("stat kind \"" + EnumName(entry.type) + "\" is listed twice (only the first entry is used)");
      LoadUpgradeProperty(e["property"], entry.property);
      properties.push_back(std::move(entry));
    }
    if (list.IsArray()) list.Require(!properties.empty(), "a sheet needs at least one property");
  }

 private:
  template <class R>
  R Read(E type, R (UpgradeProperty::*getter)() const, R fallback) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? (p->*getter)() : fallback;
  }
  template <class R>
  R Member(E type, R UpgradeProperty::*member) const {
    const UpgradeProperty* p = GetProperty(type);
    return p ? p->*member : R{};
  }
};

}  // namespace game
