/*
 * Fills the train's scene settings from a tree of content fields. TrainSceneSettings::Load walks
 * the sections and hands wheels, boxes, links and lights to the loaders of their own types. Bad
 * input in one section does not stop the others: a default takes its place, or an optional piece
 * is left out. Wheels also turn their measurements into drawable parts, on first request.
 */
#include "game/train/TrainSceneSettings.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/content/Field.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAreas.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 3> kEndOfPathNames{"Loop", "Reverse", "Stop"};

std::vector<WheelSettings> LoadWheels(const engine::content::Field& field) {
  std::vector<WheelSettings> wheels;
  for (const engine::content::Field& item : field.Items()) wheels.push_back(WheelSettings::Load(item));
  return wheels;
}

CargoType LoadCargoType(const engine::content::Field& field, CargoType fallback) {
  return field.Exists() ? field.Enum(EnumTraits<CargoType>::names, fallback) : fallback;
}
}  // namespace

WheelSettings WheelSettings::Load(const engine::content::Field& field) {
  WheelSettings wheel;
  if (!field.IsObject()) {
    field.Error("expected a wheel object");
    // The default wheel is still returned, so LoadWheels yields one wheel per listed item,
    // malformed ones included.
    return wheel;
  }
  wheel.position = field["position"].Vec3(wheel.position);
  wheel.radius = field.Float("radius", wheel.radius);
  // Float may already have stored a value such as -1, and this replaces it. The Has test leaves
  // the default alone when no radius is given.
  if (field.Has("radius") && !field["radius"].Positive()) wheel.radius = 0.5f;
  wheel.width = field.Float("width", wheel.width);
  if (field.Has("width") && !field["width"].Positive()) wheel.width = 0.2f;
  if (field.Has("axis")) {
    const glm::vec3 axis = field["axis"].Vec3(wheel.axis);
    // Normalising a zero vector would divide by zero, so the default axis stays. An axis of [0, 0,
    // 2] becomes (0, 0, 1).
    if (glm::length(axis) < 1e-6f) {
      field["axis"].Error("must not be the zero vector");
    } else {
      wheel.axis = glm::normalize(axis);
    }
  }
  wheel.color = field.Color("color", wheel.color);
  return wheel;
}

std::optional<BodyCollider> BodyCollider::Load(const engine::content::Field& field) {
  if (!field.Exists()) return std::nullopt;
  if (!field.IsObject()) {
    field.Error("expected an object with \"center\" and \"size\"");
    return std::nullopt;
  }
  BodyCollider box;
  box.center = field.Vec3("center", box.center);
  box.size = field["size"].Vec3(box.size);
  // One flat side drops the whole box: a size of [2, 0, 4] yields nullopt, the same result as
  // giving no box.
  if (field["size"].IsArray() && (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f)) {
    field["size"].Error("every component must be greater than 0");
    return std::nullopt;
  }
  return box;
}

std::optional<WagonLinkSettings> WagonLinkSettings::Load(const engine::content::Field& field) {
  if (!field.Exists()) return std::nullopt;
  if (!field.IsObject()) {
    field.Error("expected an object with \"frontPoint\", \"rearPoint\", \"zone\" and \"area\"");
    return std::nullopt;
  }
  WagonLinkSettings link;
  link.frontPoint = field.Vec3("frontPoint", link.frontPoint);
  link.rearPoint = field.Vec3("rearPoint", link.rearPoint);
  if (field.Has("zone")) {
    // A rejected zone costs only itself: the link stays, with its default zone.
    if (std::optional<BodyCollider> zone = BodyCollider::Load(field["zone"])) link.zone = *zone;
  }
  if (field.Has("area")) {
    const int area = field["area"].Int(link.area);
    if (!engine::NavMeshAreas::IsValidArea(area)) {
      field["area"].Error("expected a navigation area from 0 to " +
                          std::to_string(engine::NavMeshAreas::kMaxAreas - 1));
    } else {
      link.area = area;
    }
  }
  return link;
}

// Builds the two parts once and caches them, so changes to radius, width, axis or color after the
// first Tyre or Spoke call do not reach them.
void WheelSettings::MakeParts() const {
  if (!parts_.empty()) return;
  // Turns the parts' +Y onto the wheel's axis, which is why the y of both scales carries the
  // width.
  const glm::vec3 euler = engine::math::ToEuler(engine::math::FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), axis));
  ModelPart tyre;
  tyre.name = "Tyre";
  tyre.mesh = "Cylinder";
  tyre.rotation = euler;
  // The factors fit a cylinder mesh 1 across and 2 high: radius 0.5 and width 0.2 give (1, 0.1,
  // 1), a wheel 1 across and 0.2 wide.
  tyre.scale = glm::vec3(2.0f * radius, 0.5f * width, 2.0f * radius);
  tyre.color = color;
  ModelPart spoke;
  spoke.name = "Spoke";
  spoke.mesh = "Cube";
  spoke.rotation = euler;
  // For that same wheel a unit cube becomes 0.8 by 0.21 by 0.075: the spoke ends short of the rim
  // but sticks out slightly from both faces, so the tyre does not hide it.
  spoke.scale = glm::vec3(1.6f * radius, 1.05f * width, 0.15f * radius);
  // Doubles each channel and adds 0.1, so even a black tyre gets a lighter spoke. A channel of 0.2
  // becomes 0.5, while 0.6 would reach 1.3 and is capped at 1.
  spoke.color = glm::vec4(glm::min(glm::vec3(color) * 2.0f + glm::vec3(0.1f), glm::vec3(1.0f)), 1.0f);
  // Tyre and Spoke pick their part by index, so this order has to stay.
  parts_ = {tyre, spoke};
}

const ModelPart& WheelSettings::Tyre() const {
  MakeParts();
  return parts_[0];
}

const ModelPart& WheelSettings::Spoke() const {
  MakeParts();
  return parts_[1];
}

std::optional<WarningLightSettings> WarningLightSettings::Load(const engine::content::Field& field) {
  if (!field.Exists()) return std::nullopt;
  if (!field.IsObject()) {
    field.Error("expected an object with \"position\" and \"range\"");
    return std::nullopt;
  }
  WarningLightSettings light;
  light.position = field.Vec3("position", light.position);
  light.range = field.Float("range", light.range);
  if (field.Has("range") && !field["range"].Positive()) light.range = 8.0f;
  return light;
}

void TrainSceneSettings::Load(const engine::content::Field& root) {
  if (!root.IsObject()) {
    root.Error("expected an object with \"locomotive\" and \"wagon\"");
    return;
  }

  const engine::content::Field loco = root["locomotive"];
  if (!loco.IsObject()) {
    loco.Error(loco.Exists() ? "expected an object" : "missing (expected the locomotive's settings)");
  } else {
    locomotive.name = loco.String("name", locomotive.name);
    locomotive.position = loco["position"].Vec3(locomotive.position);
    locomotive.forwardMarker = loco.Vec3("forwardMarker", locomotive.forwardMarker);
    locomotive.tag = loco.String("tag", locomotive.tag);
    locomotive.parts = ModelPart::LoadList(loco["parts"], true);
    locomotive.wheels = LoadWheels(loco["wheels"]);
    locomotive.collider = BodyCollider::Load(loco["collider"]);
    locomotive.warningLight = WarningLightSettings::Load(loco["warningLight"]);
    if (loco.Has("bodyPart")) {
      locomotive.bodyPart = loco["bodyPart"].String();
      bool found = false;
      // Searches the parts loaded above, so it has to come after them. An unmatched name is
      // reported but remains in bodyPart.
      for (const ModelPart& part : locomotive.parts) found = found || part.name == locomotive.bodyPart;
      if (!found) loco["bodyPart"].Error("names no part of the locomotive");
    }
  }

  if (root.Has("health")) health.Load(root["health"]);

  const engine::content::Field w = root["wagon"];
  if (!w.IsObject()) {
    w.Error(w.Exists() ? "expected an object" : "missing (expected the wagon template's settings)");
  } else {
    wagon.templateName = w.String("template", wagon.templateName);
    if (wagon.templateName.empty()) {
      w["template"].Error("must not be empty");
      wagon.templateName = "TrainUnit";
    }
    wagon.tag = w.String("tag", wagon.tag);
    wagon.cargoType = LoadCargoType(w["cargoType"], wagon.cargoType);
    wagon.weight = w.Float("weight", wagon.weight);
    // Zero is accepted as a weight; a negative one such as -2 ends as 1.
    if (w.Has("weight") && !w["weight"].AtLeast(0.0)) wagon.weight = 1.0f;
    wagon.smoothMovement = w.Bool("smoothMovement", wagon.smoothMovement);
    wagon.maxPeopleOnBoard = w["maxPeopleOnBoard"].Int(wagon.maxPeopleOnBoard);
    if (w.Has("maxPeopleOnBoard") && !w["maxPeopleOnBoard"].AtLeast(0)) wagon.maxPeopleOnBoard = 0;
    if (w.Has("leftAttachmentPoint")) wagon.leftAttachmentPoint = w["leftAttachmentPoint"].Vec3();
    if (w.Has("rightAttachmentPoint")) wagon.rightAttachmentPoint = w["rightAttachmentPoint"].Vec3();
    wagon.parts = ModelPart::LoadList(w["parts"], true);
    wagon.wheels = LoadWheels(w["wheels"]);
    wagon.collider = BodyCollider::Load(w["collider"]);
    wagon.deck = BodyCollider::Load(w["deck"]);
    wagon.riderZone = BodyCollider::Load(w["riderZone"]);
    wagon.link = WagonLinkSettings::Load(w["link"]);
  }

  if (root.Has("initialWagon")) {
    const engine::content::Field initial = root["initialWagon"];
    if (!initial.IsObject()) {
      initial.Error("expected an object");
    } else {
      // Without a cargo type here the initial wagon keeps its own preset, not the type just read
      // for the wagon template.
      initialWagonCargoType = LoadCargoType(initial["cargoType"], initialWagonCargoType);
    }
  }

  if (root.Has("endOfPathInstruction")) {
    // Loop is the fallback for a name that is not in the list; an absent field leaves the member
    // as it was.
    endOfPathInstruction = root["endOfPathInstruction"].Enum(kEndOfPathNames, engine::EndOfPathInstruction::Loop);
  }
}

}  // namespace game
