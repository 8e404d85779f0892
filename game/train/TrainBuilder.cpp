#include "game/train/TrainBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/train/CargoUnit.h"
#include "game/train/TrainController.h"
#include "game/train/TrainSceneSettings.h"
#include "game/train/WheelRotation.h"

namespace game {

namespace {
// A wheel: the turning hub with the tyre (a cylinder laid on its side) and a spoke bar, so the
// turning shows.
void BuildWheels(const std::vector<WheelSettings>& wheels, engine::Transform& body) {
  int i = 0;
  for (const WheelSettings& w : wheels) {
    engine::GameObject& hub = body.gameObject().scene().CreateObject("Wheel_" + std::to_string(i++), &body);
    hub.transform().SetLocalPosition(w.position);
    auto& rotation = hub.AddComponent<WheelRotation>();
    rotation.wheelRadius = w.radius;
    rotation.rotationAxis = w.axis;

    const glm::quat side = engine::math::FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), w.axis);
    ModelPart tyre;
    tyre.name = "Tyre";
    tyre.mesh = "Cylinder";
    tyre.rotation = engine::math::ToEuler(side);
    tyre.scale = glm::vec3(2.0f * w.radius, 0.5f * w.width, 2.0f * w.radius);
    tyre.color = w.color;
    tyre.Build(hub.transform());

    ModelPart spoke;
    spoke.name = "Spoke";
    spoke.mesh = "Cube";
    spoke.rotation = tyre.rotation;
    spoke.scale = glm::vec3(1.6f * w.radius, 1.05f * w.width, 0.15f * w.radius);
    spoke.color = glm::vec4(glm::vec3(w.color) * 2.0f + glm::vec3(0.1f), 1.0f);
    spoke.Build(hub.transform());
  }
}

engine::GameObject& Marker(engine::Transform& parent, std::string name, const glm::vec3& localPosition) {
  engine::GameObject& marker = parent.gameObject().scene().CreateObject(std::move(name), &parent);
  marker.transform().SetLocalPosition(localPosition);
  return marker;
}
}  // namespace

engine::ObjectTemplate TrainBuilder::MakeWagonTemplate(const WagonSettings& wagon) {
  const WagonSettings* settings = &wagon;
  return engine::ObjectTemplate(wagon.templateName, [settings](engine::GameObject& root) {
    root.SetTag(settings->tag);
    engine::GameObject& body = root.scene().CreateObject("Body", &root.transform());
    ModelPart::BuildAll(settings->parts, body.transform());
    BuildWheels(settings->wheels, body.transform());

    auto& unit = root.AddComponent<CargoUnit>();
    unit.cargoType = settings->cargoType;
    unit.weight = settings->weight;
    unit.smoothMovement = settings->smoothMovement;
    unit._MaxPeopleOnBoard = settings->maxPeopleOnBoard;
    if (settings->leftAttachmentPoint) {
      unit.leftAttachmentPoint = &Marker(root.transform(), "LeftAttachmentPoint", *settings->leftAttachmentPoint);
    }
    if (settings->rightAttachmentPoint) {
      unit.rightAttachmentPoint = &Marker(root.transform(), "RightAttachmentPoint", *settings->rightAttachmentPoint);
    }
  });
}

TrainController& TrainBuilder::Build(engine::Scene& scene, const TrainSceneSettings& settings,
                                     const engine::ObjectTemplate& wagonTemplate, engine::Transform* parent) {
  // Built switched off, so everything is set before the controller wakes and initialises
  // itself (at once outside a scene load, with the rest of the scene inside one).
  engine::GameObject& train = scene.CreateObject("Train", parent);
  train.SetActive(false);

  const LocomotiveSettings& loco = settings.locomotive;
  engine::GameObject& locomotive = scene.CreateObject(loco.name, &train.transform());
  locomotive.SetTag(loco.tag);
  locomotive.transform().SetPosition(loco.position);
  engine::GameObject& body = scene.CreateObject("Body", &locomotive.transform());
  ModelPart::BuildAll(loco.parts, body.transform());
  BuildWheels(loco.wheels, body.transform());

  engine::GameObject& wagons = scene.CreateObject("Wagons", &train.transform());
  engine::GameObject& initial = scene.Instantiate(wagonTemplate, &wagons.transform());
  initial.SetName(wagonTemplate.name + "_Initial");
  auto* initialUnit = initial.GetComponent<CargoUnit>();
  if (initialUnit) initialUnit->cargoType = settings.initialWagonCargoType;

  auto& controller = locomotive.AddComponent<TrainController>();
  controller.TrainForwardPos = &Marker(locomotive.transform(), "TrainForwardPos", loco.forwardMarker);
  controller.SetEndOfPathInstruction(settings.endOfPathInstruction);
  controller.TrainUnitHandler()._InitialUnit = initialUnit;
  controller.TrainUnitHandler().cargoParent = &wagons;
  train.SetActive(true);
  return controller;
}

}  // namespace game
