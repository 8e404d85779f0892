/*
 * Lays one navigation obstacle on the ground under the locomotive and each attached wagon, and
 * lets them carve only after the train has stood still long enough. Each late update lists the
 * units, advances the standing timer, poses box i under unit i, switches off surplus boxes and
 * last of all flips the carving.
 */
#include "game/level/TrainFootprint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"

namespace game {

namespace {
constexpr float kBoxHeight = 1.0f;  // around the ground, below the wagons' decks
}  // namespace

engine::NavMeshObstacle& TrainFootprint::Box(std::size_t index) {
  // Fills missing slots up to index and replaces a box that no longer exists. With one box and
  // index 2 it appends slots 1 and 2.
  while (boxes_.size() <= index || !boxes_[index]) {
    // Boxes of their own, not under the train: one under a wagon would carve only the wagon's deck.
    engine::GameObject& object = scene().CreateObject("TrainFootprint", &transform());
    auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
    obstacle.carving = carving_;
    if (boxes_.size() <= index) {
      boxes_.emplace_back(&obstacle);
    } else {
      boxes_[index] = &obstacle;
    }
  }
  return *boxes_[index];
}

void TrainFootprint::SetCarving(bool on) {
  carving_ = on;
  for (const auto& ref : boxes_) {
    // Only a box whose state really differs is marked changed.
    if (engine::NavMeshObstacle* box = ref.Get(); box && box->carving != on) {
      box->carving = on;
      box->MarkChanged();
    }
  }
}

void TrainFootprint::LateUpdate() {
  if (TrainController::IsInstanceNull()) return;
  TrainController& train = *TrainController::Instance();
  // The locomotive must stay first: index 0 is the one lowered by its height below.
  std::vector<const engine::Transform*> units{&train.transform()};
  for (ITrainUnit* unit : train.TrainUnitHandler().AttachedUnits()) {
    if (unit) units.push_back(&unit->Transform());
  }

  const bool standing = train.Movement().CurrentSpeed() <= 0.0f;
  // Any movement restarts the count. With frames of 0.125 s and a settleTime of 0.3 the boxes
  // carve on the third standing frame, at 0.375.
  still_ = standing ? still_ + time().deltaTime : 0.0f;
  const bool carve = still_ >= settleTime;

  for (std::size_t i = 0; i < units.size(); ++i) {
    engine::NavMeshObstacle& box = Box(i);
    const glm::vec3 ground =
        i == 0 ? units[i]->Position() - glm::vec3(0.0f, TrainMovement::kLocomotiveHeight, 0.0f) : units[i]->Position();
    box.transform().SetPositionAndRotation(ground, units[i]->Rotation());
    box.size = glm::vec3(size.x, kBoxHeight, size.y);
    box.gameObject().SetActive(true);
  }
  // Wagons taken off the train leave no box behind.
  for (std::size_t i = units.size(); i < boxes_.size(); ++i) {
    // Switched off but kept in its slot, so a wagon attached later gets the same box back.
    if (engine::NavMeshObstacle* box = boxes_[i].Get()) box->gameObject().SetActive(false);
  }
  if (carve != carving_) SetCarving(carve);
}

}  // namespace game
