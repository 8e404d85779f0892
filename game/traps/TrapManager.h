#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "game/core/Singleton.h"
#include "game/traps/TrapType.h"

namespace game {

class TrapController;

// The traps the scene holds, per type: the list of trap objects, how many of them are switched
// on ("active") and the type's level. Both numbers are saved ("TrapCount_<type>",
// "TrapLevel_<type>"). The first `activeTrapCount` traps of a type's list are the ones switched
// on; switching one off always takes the last one in use. Perks are the only source of traps.
//
// An operation on a type without an entry changes nothing and gives 0, level 1, false or an
// empty list.
class TrapManager : public Singleton<TrapManager> {
 public:
  using TrapType = game::TrapType;

  struct TrapTypeData {
    TrapType trapType = TrapType::SpikeTrap;
    // The trap objects of the type; entries whose object is gone are dropped when counts update.
    std::vector<engine::Ref<TrapController>> traps;
    int activeTrapCount = 0;  // within [0, totalTrapCount]
    int trapLevel = 1;        // at least 1
    int totalTrapCount = 0;   // the existing trap objects of `traps`
  };

  // Set on the scene object.
  std::vector<TrapTypeData> trapTypeList;

  static inline engine::StaticEvent<TrapType, int, int> OnTrapCountChanged;  // type, active, total
  static inline engine::StaticEvent<TrapController&, bool> OnIndividualTrapStateChanged;
  static inline engine::StaticEvent<TrapType, int> OnTrapLevelChanged;

  static std::string CountKey(TrapType type);
  static std::string LevelKey(TrapType type);

  bool ActivateOneTrap(TrapType type);
  bool ActivateAllSpecificTrap(TrapType type);
  bool DeactivateOneTrap(TrapType type);
  void SetActiveTrapCount(TrapType type, int count);
  int GetActiveTrapCount(TrapType type) const;
  int GetTotalTrapCount(TrapType type) const;
  int GetTrapLevel(TrapType type) const;
  bool HasActiveTrap(TrapType type) const;
  bool AreAllTrapsActive(TrapType type) const;
  // The type's trap objects that still exist.
  std::vector<TrapController*> GetTrapsOfType(TrapType type) const;
  // Those of them switched on in the scene.
  std::vector<TrapController*> GetActiveTrapsOfType(TrapType type) const;

  bool UpgradeTrapType(TrapType type);
  void UpgradeAllTraps();
  // Saves level 1; trap objects already improved keep their values (levels are never lowered
  // on a trap object).
  bool ResetTrapTypeLevel(TrapType type);
  void ResetAllTrapsLevel();
  void SetTrapTypeLevel(TrapType type, int level);

  // Adds a trap to its type's list (switched off); removes one.
  void RegisterTrap(TrapController& trap);
  void UnregisterTrap(TrapController& trap);

  void TemporarilyDisableActiveTrapType(TrapType type, float seconds);
  void SetActiveTrapTypeFireRate(TrapType type, float interval);
  void RepairAllTraps();
  // Deletes both saved keys of every type.
  void ClearSavedTrapState();

  TrapTypeData* Find(TrapType type);
  const TrapTypeData* Find(TrapType type) const;

 protected:
  // Start-up: counts, saved values, trap states, trap levels.
  void OnStartEvent() override;

 private:
  // Drops missing traps, counts the rest and clamps the active count.
  static void UpdateCounts(TrapTypeData& data);
  void LoadData(TrapTypeData& data);
  void SaveData(const TrapTypeData& data) const;
  void ApplyState(TrapTypeData& data);
  void ApplyLevel(const TrapTypeData& data);
  static void ApplyLevel(TrapController& trap, int level);
  static void RaiseCount(const TrapTypeData& data);
};

}  // namespace game
