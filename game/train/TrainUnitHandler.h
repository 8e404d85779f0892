#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CargoUnit;
class ITrainUnit;
class TrainController;

// The train's chain of wagons, front to back: list position p holds the wagon with unit index
// p + 1. Added wagons come from the object pool's TrainUnit item and go back to it when removed.
// A wagon whose object was destroyed by someone else drops out of the chain, and the wagons
// behind it close up. After every change each wagon's link (WagonLink) leads onto the wagon now
// behind it, so the character can walk the whole chain; the last wagon's link, and the link of
// a wagon that left the chain, is switched off.
class TrainUnitHandler {
 public:
  // Set on the scene object: the wagon already standing behind the locomotive, and the parent
  // of added wagons.
  engine::Ref<CargoUnit> _InitialUnit;
  engine::Ref<engine::GameObject> cargoParent;

  // Builds the starting chain: the initial wagon at index 1 (placed on its spot), one added
  // wagon, and one more per use of the wagon perk.
  void Initialize(TrainController* controller);

  // Appends a pooled wagon at the back, placed on the track one spacing behind the last one;
  // returns its object, or none when the pool gave no object or the object is not a wagon (it
  // then goes back to the pool). The argument is not used.
  engine::GameObject* AddCargoUnit(int unitType);
  void RemoveLastCargoUnit();
  // Detaches the wagon at `index` (0-based), gives it back to the pool and closes the chain up;
  // an index out of range is ignored.
  void RemoveCargoUnit(int index);
  void RemoveAllCargoUnits();
  // Empties the chain (the wagons dropped stop following) and makes `unit` its only member, at
  // unit index 1; with no unit the chain stays empty.
  void ManualAddCargoEditor(ITrainUnit* unit);
  // The first wagon of the chain whose transform is `unitTransform`; none when there is none.
  ITrainUnit* GetSpecificUnit(const engine::Transform& unitTransform) const;
  // Puts every wagon of the chain straight onto its spot behind the locomotive (after the train
  // was moved onto another track).
  void PlaceUnitsOnTrack();

  int CargoCount() const;
  // A copy of the chain; changing it does not change the chain.
  std::vector<ITrainUnit*> AttachedUnits() const;
  // The wagon at the back of the chain (none when it is empty), without copying the chain.
  ITrainUnit* LastUnit() const;

 private:
  // One wagon of the chain, with a weak handle to its component when it is one.
  struct Slot {
    ITrainUnit* unit = nullptr;
    engine::Ref<engine::Component> component;
    bool isComponent = false;
    ITrainUnit* Get() const { return !isComponent || component ? unit : nullptr; }
  };
  static Slot MakeSlot(ITrainUnit* unit);
  // Wagons placed at a time: the extra wagons the perk gives at the start of a run.
  int PerkWagonCount() const;
  // Drops wagons that no longer exist and re-attaches the ones behind with their new indices.
  void DropDestroyedUnits() const;
  void PlaceOnTrack(ITrainUnit& unit, int unitIndex) const;
  // Connects every wagon's link to the wagon behind it.
  void ConnectWagons() const;
  static void Disconnect(ITrainUnit& unit);

  TrainController* _TrainController = nullptr;
  mutable std::vector<Slot> attachedUnits;
};

}  // namespace game
