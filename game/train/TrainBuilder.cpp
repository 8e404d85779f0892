/*
 * Builds the train's objects from settings: a Train root holding the locomotive and a Wagons group
 * with the first wagon in it. MakeWagonTemplate returns a template whose lambda assembles a wagon,
 * and Build instantiates the wagon template it is given to make the initial one. Build keeps the
 * root inactive while parts, health, wagon and controller are added and wired together, and
 * switches it on once they are. Optional settings that are absent leave out their component or
 * child object.
 */
#include "game/train/TrainBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/LinkZone.h"
#include "game/train/CargoUnit.h"
#include "game/train/TrainController.h"
#include "game/train/TrainSceneSettings.h"
#include "game/train/TrainStates.h"
#include "game/train/TriggerRelay.h"
#include "game/train/WagonLink.h"
#include "game/train/WheelRotation.h"

namespace game {

namespace {
// A wheel: the turning hub with the tyre and the spoke under it.
void BuildWheels(const std::vector<WheelSettings>& wheels, engine::Transform& body) {
  int i = 0;
  for (const WheelSettings& w : wheels) {
    // The index counts up from 0 within one body, giving Wheel_0, Wheel_1 and so on.
    engine::GameObject& hub = body.gameObject().scene().CreateObject("Wheel_" + std::to_string(i++), &body);
    hub.transform().SetLocalPosition(w.position);
    auto& rotation = hub.AddComponent<WheelRotation>();
    rotation.wheelRadius = w.radius;
    rotation.rotationAxis = w.axis;
    w.Tyre().Build(hub.transform());
    w.Spoke().Build(hub.transform());
  }
}

engine::GameObject& Marker(engine::Transform& parent, std::string name, const glm::vec3& localPosition) {
  engine::GameObject& marker = parent.gameObject().scene().CreateObject(std::move(name), &parent);
  marker.transform().SetLocalPosition(localPosition);
  return marker;
}

// A particle effect on the locomotive that plays when asked, not when switched on.
engine::ParticleSystem* LocomotiveEffect(const std::optional<TrainEffect>& effect, engine::Transform& locomotive) {
  if (!effect) return nullptr;
  engine::GameObject& object = locomotive.gameObject().scene().Instantiate(effect->MakeTemplate(), &locomotive);
  auto* particles = object.GetComponent<engine::ParticleSystem>();
  // Still in time here: Build has the train switched off, so the effect has not woken when the
  // flag is cleared.
  if (particles) particles->playOnAwake = false;
  return particles;
}

// The locomotive's health with its glowing body part, warning light and effects.
void AddTrainStates(engine::GameObject& locomotive, engine::Transform& body, const TrainSceneSettings& settings) {
  auto& states = locomotive.AddComponent<TrainStates>();
  const TrainStatesSettings& health = settings.health;
  states.settings = health;
  // These three are addresses, not copies, so the templates they point to must outlive the
  // locomotive.
  if (health.deathFX) states.DeathFX = &health.DeathTemplate();
  if (health.criticalDamageFX) states.criticalDamageFX = &health.CriticalDamageTemplate();
  if (health.healFX) states.healFX = &health.HealTemplate();
  states.damageEffect = LocomotiveEffect(health.damageEffect, locomotive.transform());
  states.shieldEffect = LocomotiveEffect(health.shieldEffect, locomotive.transform());

  const LocomotiveSettings& loco = settings.locomotive;
  if (!loco.bodyPart.empty()) {
    for (engine::Transform* part : body.Children()) {
      // Matches direct children of the body only and takes the first of that name. When none
      // matches, no body part is set.
      if (part->gameObject().Name() != loco.bodyPart) continue;
      states.SetBodyPart(part->gameObject());
      break;
    }
  }
  if (loco.warningLight) {
    engine::GameObject& lightObject = Marker(locomotive.transform(), "WarningLight", loco.warningLight->position);
    auto& light = lightObject.AddComponent<engine::Light>();
    light.range = loco.warningLight->range;
    light.SetEnabled(false);
    states.warningLight = &light;
  }
}
// The jump onto the wagon behind: the two link points on the deck and, on a child, the link
// with its zone over the gap. The chain connects it to the next wagon (or switches it off).
void AddWagonLink(const WagonLinkSettings& settings, engine::GameObject& root) {
  auto& wagonLink = root.AddComponent<WagonLink>();
  wagonLink.frontPoint = &Marker(root.transform(), "FrontLinkPoint", settings.frontPoint);
  wagonLink.rearPoint = &Marker(root.transform(), "RearLinkPoint", settings.rearPoint);
  engine::GameObject& object = root.scene().CreateObject("LinkToNext", &root.transform());
  // Keeps ray casts from hitting the zone, which spans a gap rather than anything solid.
  object.SetLayer(engine::Layers::kIgnoreRaycast);
  auto& link = object.AddComponent<engine::OffMeshLink>();
  link.area = settings.area;
  // Only the start is known here; the end belongs to the next wagon.
  link.startTransform = wagonLink.rearPoint;
  object.AddComponent<engine::BoxCollider>(settings.zone.size, settings.zone.center).SetTrigger(true);
  auto& zone = object.AddComponent<LinkZone>();
  zone.zoneLinks = {&link};
  wagonLink.linkObject = &object;
  wagonLink.link = &link;
  wagonLink.zone = &zone;
  // Off to begin with, since the link has no end point yet.
  object.SetActive(false);
}
}  // namespace

engine::ObjectTemplate TrainBuilder::MakeWagonTemplate(const WagonSettings& wagon) {
  // The lambda keeps this pointer and reads the settings whenever a wagon is made from the
  // template. The settings must therefore stay at the same address for as long as the template is
  // used, and a change to them shows in wagons made later.
  const WagonSettings* settings = &wagon;
  return engine::ObjectTemplate(wagon.templateName, [settings](engine::GameObject& root) {
    root.SetTag(settings->tag);
    // The layer enemies look for when they run into something they may jump onto.
    root.SetLayer(engine::Layers::kPlatform);
    engine::GameObject& body = root.scene().CreateObject("Body", &root.transform());
    ModelPart::BuildAll(settings->parts, body.transform());
    BuildWheels(settings->wheels, body.transform());

    if (settings->collider)
      root.AddComponent<engine::BoxCollider>(settings->collider->size, settings->collider->center);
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
    if (settings->deck) {
      // The argument order differs from the colliders: center then size here, size then center
      // there.
      root.AddComponent<engine::NavMeshSurface>(
          engine::NavMeshGeometry().AddBox(settings->deck->center, settings->deck->size));
    }
    if (settings->riderZone) {
      // On a child, out of the ray casts: enemies and shots see the wagon's body, not this.
      engine::GameObject& zone = root.scene().CreateObject("RiderZone", &root.transform());
      zone.SetLayer(engine::Layers::kIgnoreRaycast);
      zone.AddComponent<engine::BoxCollider>(settings->riderZone->size, settings->riderZone->center).SetTrigger(true);
      auto& relay = zone.AddComponent<TriggerRelay>();
      // The lambdas hold the unit by reference, which works while the zone stays a child of the
      // wagon and goes away with it.
      relay.onEnter = [&unit](engine::Collider& other) { unit.OnRiderEnter(other); };
      relay.onExit = [&unit](engine::Collider& other) { unit.OnRiderExit(other); };
    }
    if (settings->link) AddWagonLink(*settings->link, root);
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
  // A world position, so a moved parent does not shift the locomotive, unlike the markers, which
  // are placed relative to their parent.
  locomotive.transform().SetPosition(loco.position);
  engine::GameObject& body = scene.CreateObject("Body", &locomotive.transform());
  ModelPart::BuildAll(loco.parts, body.transform());
  BuildWheels(loco.wheels, body.transform());
  if (loco.collider) locomotive.AddComponent<engine::BoxCollider>(loco.collider->size, loco.collider->center);
  // Needs the body's parts in place, because it looks up the glowing part by name among them.
  AddTrainStates(locomotive, body.transform(), settings);

  engine::GameObject& wagons = scene.CreateObject("Wagons", &train.transform());
  // Made under the inactive train, so this wagon wakes together with the controller that receives
  // it.
  engine::GameObject& initial = scene.Instantiate(wagonTemplate, &wagons.transform());
  initial.SetName(wagonTemplate.name + "_Initial");
  auto* initialUnit = initial.GetComponent<CargoUnit>();
  // Overrides the type that the template's settings gave this wagon; other wagons made from the
  // template keep theirs. A template without a CargoUnit passes null on as the initial unit.
  if (initialUnit) initialUnit->cargoType = settings.initialWagonCargoType;

  auto& controller = locomotive.AddComponent<TrainController>();
  controller.TrainForwardPos = &Marker(locomotive.transform(), "TrainForwardPos", loco.forwardMarker);
  controller.SetEndOfPathInstruction(settings.endOfPathInstruction);
  controller.TrainUnitHandler()._InitialUnit = initialUnit;
  controller.TrainUnitHandler().cargoParent = &wagons;
  // Has to come after the wiring: the controller initialises itself once active, and by then the
  // marker, end-of-path choice, first unit and wagon parent must be set.
  train.SetActive(true);
  return controller;
}

}  // namespace game
