/*
 * Keeps an entry per trap type with its traps, how many of them are switched on, and the type's
 * level, and carries those numbers to the traps, the saved preferences and the listeners. The
 * entry is the authority: a change first prunes dead references, then sets the number, and
 * ApplyState or ApplyLevel makes the traps follow. Events are raised after saving and applying, so
 * a listener that asks back gets the new values. Lookups by type stop at the first matching entry.
 */
#include "game/traps/TrapManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace game {

namespace {

// The trap's own reference is filled at its creation, so a trap that has not got that far needs
// the component lookup.
TrapHealth* HealthOf(TrapController& trap) {
  if (TrapHealth* health = trap.trapHealth.Get()) return health;
  return trap.gameObject().GetComponent<TrapHealth>();
}

}  // namespace

// The enum name is part of the saved key; if EnumName returned something else for a type, its
// earlier saved values would no longer be found.
std::string TrapManager::CountKey(TrapType type) { return "TrapCount_" + EnumName(type); }
std::string TrapManager::LevelKey(TrapType type) { return "TrapLevel_" + EnumName(type); }

// The result points into trapTypeList and is good only while the entry stays in place.
TrapManager::TrapTypeData* TrapManager::Find(TrapType type) {
  for (TrapTypeData& data : trapTypeList) {
    if (data.trapType == type) return &data;
  }
  return nullptr;
}

const TrapManager::TrapTypeData* TrapManager::Find(TrapType type) const {
  for (const TrapTypeData& data : trapTypeList) {
    if (data.trapType == type) return &data;
  }
  return nullptr;
}

// ---------------------------------------------------------------- start-up and bookkeeping

void TrapManager::OnStartEvent() {
  for (TrapTypeData& data : trapTypeList) {
    UpdateCounts(data);
    RaiseCount(data);
  }
  // Runs after UpdateCounts, because loading clamps to totalTrapCount. Separate passes make sure
  // that the numbers of all types are loaded before ApplyState raises its first event.
  for (TrapTypeData& data : trapTypeList) LoadData(data);
  for (TrapTypeData& data : trapTypeList) ApplyState(data);
  for (TrapTypeData& data : trapTypeList) ApplyLevel(data);
}

void TrapManager::UpdateCounts(TrapTypeData& data) {
  data.traps.erase(std::remove_if(data.traps.begin(), data.traps.end(),
                                  [](const engine::Ref<TrapController>& t) { return !t; }),
                   data.traps.end());
  data.totalTrapCount = static_cast<int>(data.traps.size());
  // Pruning does not know whether a lost trap was on, so the active count is only capped: 4 active
  // of 5 becomes 3 of 3 when two are gone.
  data.activeTrapCount = std::clamp(data.activeTrapCount, 0, data.totalTrapCount);
}

void TrapManager::LoadData(TrapTypeData& data) {
  const engine::KeyValueStore& store = engine::Prefs::Store();
  // A missing key gives no active traps and level 1. A saved count of 4 with three traps present
  // becomes 3.
  data.activeTrapCount = std::clamp(store.GetInt(CountKey(data.trapType), 0), 0, data.totalTrapCount);
  data.trapLevel = std::max(store.GetInt(LevelKey(data.trapType), 1), 1);
}

void TrapManager::SaveData(const TrapTypeData& data) const {
  engine::KeyValueStore& store = engine::Prefs::Store();
  store.SetInt(CountKey(data.trapType), data.activeTrapCount);
  store.SetInt(LevelKey(data.trapType), data.trapLevel);
  store.Save();
}

void TrapManager::RaiseCount(const TrapTypeData& data) {
  OnTrapCountChanged.Raise(data.trapType, data.activeTrapCount, data.totalTrapCount);
}

// The list order decides which traps are on: with a count of 2 out of 4, indices 0 and 1. Lowering
// the count to 1 switches off index 1, the last one that was on.
void TrapManager::ApplyState(TrapTypeData& data) {
  UpdateCounts(data);
  // Switching a trap mounts or unmounts it, and listeners may change the list: work on a copy.
  const std::vector<engine::Ref<TrapController>> traps = data.traps;
  const int active = data.activeTrapCount;
  for (std::size_t i = 0; i < traps.size(); ++i) {
    TrapController* trap = traps[i].Get();
    if (!trap) continue;
    const bool on = static_cast<int>(i) < active;
    // Traps already in the wanted state are passed over and raise no event. ActiveSelf is the
    // trap's own switch, whatever its parents' state.
    if (trap->gameObject().ActiveSelf() == on) continue;
    trap->gameObject().SetActive(on);
    // The reference is asked again, since switching may have destroyed the trap.
    if (TrapController* still = traps[i].Get()) OnIndividualTrapStateChanged.Raise(*still, on);
  }
}

void TrapManager::ApplyLevel(const TrapTypeData& data) {
  const std::vector<engine::Ref<TrapController>> traps = data.traps;
  for (const auto& ref : traps) {
    if (TrapController* trap = ref.Get()) ApplyLevel(*trap, data.trapLevel);
  }
}

// Raises a trap to the level step by step, because ImproveTrapBasedOnType goes up by one: from 2
// to 4 takes two steps. A trap already at or above the level is left as it is.
void TrapManager::ApplyLevel(TrapController& trap, int level) {
  if (trap.isBeingUpgraded) return;
  // Must come before the steps: first initialisation sets the type's base values and would
  // otherwise overwrite the improved ones.
  trap.ForceInitializeOnly();
  if (level <= trap.currentTrapLevel) return;
  // An improvement step may destroy the trap, so the reference is checked before each step and
  // again before the health.
  const engine::Ref<TrapController> ref(trap);
  for (int steps = level - trap.currentTrapLevel; steps > 0 && ref; --steps) trap.ImproveTrapBasedOnType();
  if (!ref) return;
  // Called once with the final level, not per step, since UpgradeHealth computes from the
  // template's maximum.
  if (TrapHealth* health = HealthOf(trap)) health->UpgradeHealth(level);
}

// ---------------------------------------------------------------- counts

bool TrapManager::ActivateOneTrap(TrapType type) {
  TrapTypeData* data = Find(type);
  if (!data) return false;
  UpdateCounts(*data);
  // With all traps on already, nothing is saved or raised.
  if (data->activeTrapCount >= data->totalTrapCount) return false;
  ++data->activeTrapCount;
  ApplyState(*data);
  SaveData(*data);
  RaiseCount(*data);
  return true;
}

bool TrapManager::ActivateAllSpecificTrap(TrapType type) {
  TrapTypeData* data = Find(type);
  if (!data) return false;
  UpdateCounts(*data);
  // Unlike ActivateOneTrap, this saves, raises and returns true even when the count was already
  // full.
  data->activeTrapCount = data->totalTrapCount;
  ApplyState(*data);
  SaveData(*data);
  RaiseCount(*data);
  return true;
}

bool TrapManager::DeactivateOneTrap(TrapType type) {
  TrapTypeData* data = Find(type);
  if (!data) return false;
  UpdateCounts(*data);
  if (data->activeTrapCount <= 0) return false;
  --data->activeTrapCount;
  ApplyState(*data);
  SaveData(*data);
  RaiseCount(*data);
  return true;
}

void TrapManager::SetActiveTrapCount(TrapType type, int count) {
  TrapTypeData* data = Find(type);
  if (!data) return;
  UpdateCounts(*data);
  const int clamped = std::clamp(count, 0, data->totalTrapCount);
  // Compared after clamping: asking for 9 of 4 when all four are on changes nothing and raises no
  // event.
  if (clamped == data->activeTrapCount) return;
  data->activeTrapCount = clamped;
  ApplyState(*data);
  SaveData(*data);
  RaiseCount(*data);
}

int TrapManager::GetActiveTrapCount(TrapType type) const {
  const TrapTypeData* data = Find(type);
  return data ? data->activeTrapCount : 0;
}

int TrapManager::GetTotalTrapCount(TrapType type) const {
  const TrapTypeData* data = Find(type);
  return data ? data->totalTrapCount : 0;
}

int TrapManager::GetTrapLevel(TrapType type) const {
  const TrapTypeData* data = Find(type);
  return data ? data->trapLevel : 1;
}

bool TrapManager::HasActiveTrap(TrapType type) const { return GetActiveTrapCount(type) > 0; }

bool TrapManager::AreAllTrapsActive(TrapType type) const {
  const TrapTypeData* data = Find(type);
  // A listed type without traps counts as all active (0 >= 0); an unlisted type does not.
  return data && data->activeTrapCount >= data->totalTrapCount;
}

// Dead references are skipped. The plain pointers do not track destruction, so use them at once
// rather than storing them.
std::vector<TrapController*> TrapManager::GetTrapsOfType(TrapType type) const {
  std::vector<TrapController*> out;
  if (const TrapTypeData* data = Find(type)) {
    for (const auto& ref : data->traps) {
      if (TrapController* trap = ref.Get()) out.push_back(trap);
    }
  }
  return out;
}

std::vector<TrapController*> TrapManager::GetActiveTrapsOfType(TrapType type) const {
  std::vector<TrapController*> out;
  for (TrapController* trap : GetTrapsOfType(type)) {
    // Leaves out traps that are switched on themselves but sit under an inactive parent.
    if (trap->gameObject().ActiveInHierarchy()) out.push_back(trap);
  }
  return out;
}

// ---------------------------------------------------------------- levels

bool TrapManager::UpgradeTrapType(TrapType type) {
  TrapTypeData* data = Find(type);
  if (!data) return false;
  UpdateCounts(*data);
  if (data->totalTrapCount <= 0) return false;
  ++data->trapLevel;
  SaveData(*data);
  ApplyLevel(*data);
  OnTrapLevelChanged.Raise(type, data->trapLevel);
  return true;
}

void TrapManager::UpgradeAllTraps() {
  // Indexed with the size read anew each round, because listeners of the level event run inside
  // the loop and may lengthen the list.
  for (std::size_t i = 0; i < trapTypeList.size(); ++i) {
    UpdateCounts(trapTypeList[i]);
    // The first entry of a type stands for it, as in every lookup.
    if (trapTypeList[i].totalTrapCount > 0 && Find(trapTypeList[i].trapType) == &trapTypeList[i])
      UpgradeTrapType(trapTypeList[i].trapType);
  }
}

bool TrapManager::ResetTrapTypeLevel(TrapType type) {
  TrapTypeData* data = Find(type);
  if (!data) return false;
  UpdateCounts(*data);
  if (data->totalTrapCount <= 0) return false;
  data->trapLevel = 1;
  SaveData(*data);
  ApplyLevel(*data);
  OnTrapLevelChanged.Raise(type, data->trapLevel);
  return true;
}

void TrapManager::ResetAllTrapsLevel() {
  for (std::size_t i = 0; i < trapTypeList.size(); ++i) {
    UpdateCounts(trapTypeList[i]);
    if (trapTypeList[i].totalTrapCount > 0 && Find(trapTypeList[i].trapType) == &trapTypeList[i])
      ResetTrapTypeLevel(trapTypeList[i].trapType);
  }
}

void TrapManager::SetTrapTypeLevel(TrapType type, int level) {
  TrapTypeData* data = Find(type);
  if (!data) return;
  UpdateCounts(*data);
  if (data->totalTrapCount <= 0) return;
  // Can jump several levels at once; ApplyLevel then runs the steps between for each trap.
  data->trapLevel = std::max(level, 1);
  SaveData(*data);
  ApplyLevel(*data);
  OnTrapLevelChanged.Raise(type, data->trapLevel);
}

// ---------------------------------------------------------------- registration

void TrapManager::RegisterTrap(TrapController& trap) {
  TrapTypeData* data = Find(trap.trapType);
  if (!data) return;
  // A trap listed twice would count twice in totalTrapCount and take up two places in ApplyState.
  const bool listed = std::any_of(data->traps.begin(), data->traps.end(),
                                  [&](const engine::Ref<TrapController>& t) { return t.Get() == &trap; });
  if (!listed) data->traps.emplace_back(&trap);
  for (TrapTypeData& entry : trapTypeList) UpdateCounts(entry);
  const engine::Ref<TrapController> ref(trap);
  ApplyLevel(trap, data->trapLevel);
  // A registered trap starts switched off, and the active count is not raised for it. It comes on
  // when a later ApplyState finds its place within the count.
  if (ref) trap.gameObject().SetActive(false);
  RaiseCount(*data);
}

void TrapManager::UnregisterTrap(TrapController& trap) {
  TrapTypeData* data = Find(trap.trapType);
  if (!data) return;
  auto it = std::find_if(data->traps.begin(), data->traps.end(),
                         [&](const engine::Ref<TrapController>& t) { return t.Get() == &trap; });
  if (it == data->traps.end()) return;
  data->traps.erase(it);
  // Taking an active trap out of 3 active of 4 leaves 2 of 3. Without the decrement it would be 3
  // of 3, and the next ApplyState would switch on a trap that was off.
  if (trap.gameObject().ActiveInHierarchy() && data->activeTrapCount > 0) {
    --data->activeTrapCount;
    SaveData(*data);
  }
  for (TrapTypeData& entry : trapTypeList) UpdateCounts(entry);
  RaiseCount(*data);
}

// ---------------------------------------------------------------- whole types

void TrapManager::TemporarilyDisableActiveTrapType(TrapType type, float seconds) {
  // Reaches only traps active now; nothing is kept in the entry, so traps switched on later are
  // unaffected.
  for (TrapController* trap : GetActiveTrapsOfType(type)) trap->TemporarilyDisable(seconds);
}

void TrapManager::SetActiveTrapTypeFireRate(TrapType type, float interval) {
  // The interval goes to the traps alone and is not saved.
  for (TrapController* trap : GetActiveTrapsOfType(type)) trap->SetFireRate(interval);
}

void TrapManager::RepairAllTraps() {
  for (TrapTypeData& data : trapTypeList) {
    UpdateCounts(data);
    if (data.totalTrapCount <= 0) continue;
    // Includes switched-off traps. The copy keeps the loop valid if a repair changes the list.
    const std::vector<engine::Ref<TrapController>> traps = data.traps;
    for (const auto& ref : traps) {
      if (TrapController* trap = ref.Get()) {
        if (TrapHealth* health = HealthOf(*trap)) health->RepairFully();
      }
    }
  }
}

void TrapManager::ClearSavedTrapState() {
  engine::KeyValueStore& store = engine::Prefs::Store();
  // Walks the enum rather than trapTypeList, so keys of unlisted types go too; this needs enum
  // values running from 0 without gaps. The entries in memory stay, and the next SaveData writes
  // its type's keys again.
  for (std::size_t i = 0; i < EnumCount<TrapType>(); ++i) {
    const auto type = static_cast<TrapType>(i);
    store.DeleteKey(CountKey(type));
    store.DeleteKey(LevelKey(type));
  }
  store.Save();
}

}  // namespace game
