/*
 * Keeps the ordered chain of wagons behind the locomotive and turns each position into a spot on
 * the track. Wagons enter through ManualAddCargoEditor or, from the pool, AddCargoUnit, and leave
 * through RemoveCargoUnit or by being destroyed elsewhere. Public methods that read or change the
 * chain mostly call DropDestroyedUnits first, so the positions they use are current. Each change
 * ends with ConnectWagons and, where wagons moved up, a new AttachToTrain with their new index.
 * Initialize comes first, because it supplies the controller whose movement gives distances and
 * spacing.
 */
#include "game/train/TrainUnitHandler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/core/DataManager.h"
#include "game/core/PlaceholderAssets.h"
#include "game/perks/PerkType.h"
#include "game/services/PoolManager.h"
#include "game/train/CargoUnit.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "game/train/WagonLink.h"

namespace game {

// The unit pointer alone cannot show that its object is gone, so a unit that is also a component
// gets a Ref to test. Other units always count as present.
TrainUnitHandler::Slot TrainUnitHandler::MakeSlot(ITrainUnit* unit) {
  Slot slot;
  slot.unit = unit;
  if (auto* component = dynamic_cast<engine::Component*>(unit)) {
    slot.component = component;
    slot.isComponent = true;
  }
  return slot;
}

void TrainUnitHandler::Initialize(TrainController* controller) {
  // Set before any wagon is attached, since attaching passes on this controller's movement.
  _TrainController = controller;
  ManualAddCargoEditor(_InitialUnit.Get());
  // The initial wagon stands where the scene put it; set it on its spot so it does not have to
  // catch up once the train moves.
  if (!attachedUnits.empty()) PlaceOnTrack(*attachedUnits.front().unit, 1);
  AddCargoUnit(0);
  // With 2 perk uses this makes 2 more, so the train starts with 4 wagons when the initial one is
  // set and the pool delivers each time.
  for (int i = 0, extra = PerkWagonCount(); i < extra; ++i) AddCargoUnit(0);
}

int TrainUnitHandler::PerkWagonCount() const {
  // One per current use of the MoreWagons perk taken in this run; none without a perk catalogue.
  const PerksData* perks = DataManager::GetPerksData();
  const int uses = perks ? perks->GetCurrentUsage(PerkType::MoreWagons) : 0;
  return uses > 0 ? uses : 0;
}

// The spot lies `unitIndex` spacings behind the distance travelled: at 50 travelled with a spacing
// of 9, unit 2 stands at 32, turned along the track there.
void TrainUnitHandler::PlaceOnTrack(ITrainUnit& unit, int unitIndex) const {
  if (!_TrainController) return;
  const TrainMovement& movement = _TrainController->Movement();
  const float d = movement.DistanceTravelled() - movement.UnitSpacing() * static_cast<float>(unitIndex);
  unit.Transform().SetPositionAndRotation(movement.GetPositionAtDistance(d),
                                          engine::math::LookRotation(movement.GetForwardAtDistance(d)));
}

engine::GameObject* TrainUnitHandler::AddCargoUnit(int /*unitType*/) {
  if (!_TrainController) return nullptr;
  DropDestroyedUnits();
  TrainMovement& movement = _TrainController->Movement();
  // Unit indices start at 1, so the new wagon's index is the current count plus one, read before
  // it joins the list.
  const int index = CargoCount() + 1;
  const float d = movement.DistanceTravelled() - movement.UnitSpacing() * static_cast<float>(index);

  PoolManager* pools = PoolManager::Instance();
  engine::GameObject* object = pools ? pools->SpawnObject(ePoolItem::TrainUnit) : nullptr;
  if (!object) return nullptr;
  engine::Transform& t = object->transform();
  t.SetPositionAndRotation(movement.GetPositionAtDistance(d),
                           engine::math::LookRotation(movement.GetForwardAtDistance(d)));
  if (engine::GameObject* parent = cargoParent.Get()) t.SetParent(&parent->transform(), true);
  t.SetLocalScale(glm::vec3(1.0f));

  ITrainUnit* unit = object->GetComponent<ITrainUnit>();
  if (!unit) {
    pools->BackToPool(*object, ePoolItem::TrainUnit);
    return nullptr;
  }
  unit->AttachToTrain(&movement, index);
  attachedUnits.push_back(MakeSlot(unit));
  ConnectWagons();
  return object;
}

void TrainUnitHandler::RemoveLastCargoUnit() {
  DropDestroyedUnits();
  if (!attachedUnits.empty()) RemoveCargoUnit(static_cast<int>(attachedUnits.size()) - 1);
}

void TrainUnitHandler::RemoveCargoUnit(int index) {
  DropDestroyedUnits();
  if (index < 0 || index >= CargoCount()) return;
  // A copy, because the unit is still needed while it is detached and handed back, and the list
  // entry is erased afterwards.
  const Slot slot = attachedUnits[static_cast<std::size_t>(index)];
  if (ITrainUnit* unit = slot.Get()) {
    // Detached and unlinked before it returns to the pool, so a waiting wagon neither follows the
    // train nor leads onto a neighbour.
    unit->DetachFromTrain();
    Disconnect(*unit);
    if (slot.isComponent) {
      if (PoolManager* pools = PoolManager::Instance())
        pools->BackToPool(slot.component->gameObject(), ePoolItem::TrainUnit);
    }
  }
  attachedUnits.erase(attachedUnits.begin() + index);
  ConnectWagons();
  if (!_TrainController) return;
  // Wagons behind the gap moved up one place: after removing position 1 of four, the old positions
  // 2 and 3 become 1 and 2 and get unit indices 2 and 3.
  for (std::size_t i = static_cast<std::size_t>(index); i < attachedUnits.size(); ++i) {
    attachedUnits[i].unit->AttachToTrain(&_TrainController->Movement(), static_cast<int>(i) + 1);
  }
}

void TrainUnitHandler::RemoveAllCargoUnits() {
  while (CargoCount() > 0) RemoveLastCargoUnit();
}

void TrainUnitHandler::ManualAddCargoEditor(ITrainUnit* unit) {
  for (const Slot& slot : attachedUnits) {
    // `unit` itself is passed over if it was already in the chain, as it is attached again below.
    // The others are released but not given to the pool.
    if (ITrainUnit* old = slot.Get(); old && old != unit) {
      old->DetachFromTrain();
      Disconnect(*old);
    }
  }
  attachedUnits.clear();
  if (!unit) return;
  unit->AttachToTrain(_TrainController ? &_TrainController->Movement() : nullptr, 1);
  attachedUnits.push_back(MakeSlot(unit));
  ConnectWagons();
}

ITrainUnit* TrainUnitHandler::GetSpecificUnit(const engine::Transform& unitTransform) const {
  DropDestroyedUnits();
  for (const Slot& slot : attachedUnits) {
    // Compares addresses, so only the wagon's own transform matches, not an equal pose or a child.
    if (&slot.unit->Transform() == &unitTransform) return slot.unit;
  }
  return nullptr;
}

void TrainUnitHandler::PlaceUnitsOnTrack() {
  DropDestroyedUnits();
  for (std::size_t i = 0; i < attachedUnits.size(); ++i) PlaceOnTrack(*attachedUnits[i].unit, static_cast<int>(i) + 1);
}

int TrainUnitHandler::CargoCount() const {
  DropDestroyedUnits();
  return static_cast<int>(attachedUnits.size());
}

std::vector<ITrainUnit*> TrainUnitHandler::AttachedUnits() const {
  DropDestroyedUnits();
  std::vector<ITrainUnit*> out;
  out.reserve(attachedUnits.size());
  for (const Slot& slot : attachedUnits) out.push_back(slot.unit);
  return out;
}

ITrainUnit* TrainUnitHandler::LastUnit() const {
  DropDestroyedUnits();
  return attachedUnits.empty() ? nullptr : attachedUnits.back().unit;
}

// Const because the queries call it too; the list is mutable for this reason. Erasing shifts the
// next wagon into place `i`, so the index only advances past a living one.
void TrainUnitHandler::DropDestroyedUnits() const {
  constexpr std::size_t kNoGap = static_cast<std::size_t>(-1);
  std::size_t firstGap = kNoGap;
  for (std::size_t i = 0; i < attachedUnits.size();) {
    if (attachedUnits[i].Get()) {
      ++i;
      continue;
    }
    firstGap = std::min(firstGap, i);
    attachedUnits.erase(attachedUnits.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The wagon ahead of a gap now leads onto the one that closed up behind it.
  if (firstGap != kNoGap) ConnectWagons();
  if (!_TrainController) return;
  // Without a gap `firstGap` is the largest size_t, so the loop does not run. Wagons ahead of the
  // first gap keep their indices.
  for (std::size_t i = firstGap; i < attachedUnits.size(); ++i) {
    attachedUnits[i].unit->AttachToTrain(&_TrainController->Movement(), static_cast<int>(i) + 1);
  }
}

namespace {
// Gives null for a null unit, for one that is not a component, and for an object without a
// WagonLink.
WagonLink* LinkOf(ITrainUnit* unit) {
  auto* component = dynamic_cast<engine::Component*>(unit);
  return component ? component->gameObject().GetComponent<WagonLink>() : nullptr;
}
}  // namespace

// Each link is set once the next wagon is known. For wagons A, B and C where B has no link, A is
// connected to nothing, and so is C as the last.
void TrainUnitHandler::ConnectWagons() const {
  WagonLink* ahead = nullptr;
  for (const Slot& slot : attachedUnits) {
    WagonLink* link = LinkOf(slot.Get());
    // A unit without a link of its own ends the walk: no jump across two gaps.
    if (ahead) ahead->ConnectTo(link);
    ahead = link;
  }
  if (ahead) ahead->ConnectTo(nullptr);
}

void TrainUnitHandler::Disconnect(ITrainUnit& unit) {
  if (WagonLink* link = LinkOf(&unit)) link->ConnectTo(nullptr);
}

}  // namespace game
