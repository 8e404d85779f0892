#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/path/EndOfPathInstruction.h"
#include "game/level/ModelPart.h"
#include "game/train/CargoType.h"
#include "game/train/TrainStatesSettings.h"

namespace engine::content {
class Field;
}

namespace game {

// One wheel of the locomotive or of a wagon: where its hub sits on the body, its radius, the
// axis it turns about (in the wheel's own axes) and its look.
struct WheelSettings {
  glm::vec3 position{0.0f};
  float radius = 0.5f;
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  float width = 0.2f;
  glm::vec4 color{0.15f, 0.15f, 0.15f, 1.0f};

  static WheelSettings Load(const engine::content::Field& field);

  // The wheel's look, in the hub's space: the tyre (a cylinder laid along the axis) and a spoke
  // bar across it, so the turning shows. Made once, so every wheel shares their materials.
  const ModelPart& Tyre() const;
  const ModelPart& Spoke() const;

 private:
  void MakeParts() const;
  mutable std::vector<ModelPart> parts_;
};

// A solid box around a body, in its own space (what enemies' rays and shots hit).
struct BodyCollider {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  static std::optional<BodyCollider> Load(const engine::content::Field& field);
};

// The light on the locomotive that warns of heavy damage, in the locomotive's own space.
struct WarningLightSettings {
  glm::vec3 position{0.0f, 4.0f, 0.0f};
  float range = 8.0f;

  static std::optional<WarningLightSettings> Load(const engine::content::Field& field);
};

// How the locomotive looks and where the scene puts it before it places itself on the track.
struct LocomotiveSettings {
  std::string name = "Locomotive";
  glm::vec3 position{0.0f};
  // The marker at the locomotive's front, in its own space.
  glm::vec3 forwardMarker{0.0f, 1.0f, 5.0f};
  std::string tag = "Train";
  std::vector<ModelPart> parts;
  std::vector<WheelSettings> wheels;
  std::optional<BodyCollider> collider;
  // The part whose material glows with the train's damage (none: no glow).
  std::string bodyPart;
  std::optional<WarningLightSettings> warningLight;
};

// The jump from a wagon onto the one behind it, in the wagon's own space: the points on its deck
// where a jump lands (front) and starts (rear), the trigger volume over the gap behind it from
// which the character may jump either way, and the navigation area of the link (it picks the
// way the character crosses).
struct WagonLinkSettings {
  glm::vec3 frontPoint{0.0f, 2.0f, 3.4f};
  glm::vec3 rearPoint{0.0f, 2.0f, -3.4f};
  BodyCollider zone{{0.0f, 3.0f, -4.55f}, {3.0f, 3.0f, 4.0f}};
  int area = 2;

  static std::optional<WagonLinkSettings> Load(const engine::content::Field& field);
};

// The wagon template that added wagons are pooled from, and the look of every wagon.
struct WagonSettings {
  // Name of the object template (the pool table refers to it by this name).
  std::string templateName = "TrainUnit";
  std::string tag = "Train";
  CargoType cargoType = CargoType::Freight;
  float weight = 1.0f;
  bool smoothMovement = true;
  int maxPeopleOnBoard = 0;
  // Trap mounting points in the wagon's own space; either may be missing.
  std::optional<glm::vec3> leftAttachmentPoint;
  std::optional<glm::vec3> rightAttachmentPoint;
  std::vector<ModelPart> parts;
  std::vector<WheelSettings> wheels;
  std::optional<BodyCollider> collider;
  // The walkable deck the character stands on (a navigation surface built from this box), and
  // the volume above it in which the character rides along; either may be missing.
  std::optional<BodyCollider> deck;
  std::optional<BodyCollider> riderZone;
  // How the character gets onto the wagon behind; missing: it cannot.
  std::optional<WagonLinkSettings> link;
};

// The train's scene settings (content/train_scene.json): the locomotive, its health, the wagon
// template, the kind of the wagon that stands behind the locomotive from the start, and what the
// train does at the end of its track.
struct TrainSceneSettings {
  LocomotiveSettings locomotive;
  TrainStatesSettings health;
  WagonSettings wagon;
  CargoType initialWagonCargoType = CargoType::Passenger;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;

  // Reads the settings; every problem goes to the field's diagnostics with its location.
  void Load(const engine::content::Field& root);
};

}  // namespace game
