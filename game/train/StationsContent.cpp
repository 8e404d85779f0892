/*
 * Loads the settings of both station kinds from content and builds the objects that use them. Load
 * fills perkStation and endStation, reporting problems on the fields while leaving usable values
 * in place. Install runs Load, then makes the perk station's template and registers it under the
 * authored name. BuildLevelTrainStation creates the scene's end station and the component that
 * places both kinds, so it has to run after Install to see the authored values. Both kinds get
 * their trigger from the same Gate helper, with a callback that forwards entries to the owning
 * component.
 */
#include "game/train/StationsContent.h"

#include <cmath>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "game/enemies/KnownFields.h"
#include "game/scene/TemplateRegistry.h"
#include "game/train/LevelTrainStation.h"
#include "game/train/TrainCheckpoint.h"
#include "game/train/TriggerRelay.h"

namespace game {

namespace {

using engine::content::Field;

// When the gate is missing or cannot be read, an error is reported in the first case and `gate`
// keeps its earlier value in both.
void ReadGate(const Field& parent, BodyCollider& gate) {
  if (!parent.Has("gate")) {
    parent["gate"].Error("missing (expected the trigger the locomotive enters: {\"center\", \"size\"})");
    return;
  }
  if (std::optional<BodyCollider> read = BodyCollider::Load(parent["gate"])) gate = *read;
}

// Always returns a complete lamp: a field that is not an object is reported and the defaults are
// used, so the list keeps one lamp per authored entry.
StationLamp ReadLamp(const Field& field) {
  StationLamp lamp;
  if (!field.IsObject()) {
    field.Error("expected a lamp object");
  } else {
    RejectUnknownFields(field, {"position", "color", "range", "intensity", "size"});
    lamp.position = field.Vec3("position", lamp.position);
    lamp.color = field.Color("color", lamp.color);
    field.ReadPositive("range", lamp.range);
    field.ReadAtLeast("intensity", lamp.intensity, 0.0f);
    field.ReadPositive("size", lamp.size);
  }
  // The bulb is derived after the fields are read, so its look follows the lamp's final values: a
  // size of 0.5 gives a scale of 0.5 on each axis, in the lamp's own color.
  lamp.bulb.name = "Bulb";
  lamp.bulb.mesh = "Sphere";
  lamp.bulb.scale = glm::vec3(lamp.size);
  lamp.bulb.color = lamp.color;
  return lamp;
}

// A trigger box on its own child, out of the ray casts, relaying its entries.
TriggerRelay& Gate(engine::Transform& parent, const BodyCollider& box) {
  engine::GameObject& gate = parent.gameObject().scene().CreateObject("Gate", &parent);
  gate.SetLayer(engine::Layers::kIgnoreRaycast);
  gate.AddComponent<engine::BoxCollider>(box.size, box.center).SetTrigger(true);
  return gate.AddComponent<TriggerRelay>();
}

}  // namespace

void StationsContent::Load(const Field& root) {
  if (!root.IsObject()) {
    root.Error("expected an object with \"perkStation\" and \"endStation\"");
    // Nothing has been read at this point, so both stations keep the settings they had.
    return;
  }
  RejectUnknownFields(root, {"perkStation", "endStation"});

  const Field perk = root["perkStation"];
  if (!perk.IsObject()) {
    perk.Error(perk.Exists() ? "expected an object" : "missing (expected the perk station's settings)");
  } else {
    RejectUnknownFields(perk, {"template", "distanceAhead", "roll", "lampInterval", "screenDelay", "resumeDelay",
                               "gate", "lamps", "parts"});
    PerkStationSettings& p = perkStation;
    p.templateName = perk.String("template", p.templateName);
    if (p.templateName.empty()) {
      perk["template"].Error("must not be empty");
      // The template still needs a name to be registered under, so an empty one is reported and
      // replaced.
      p.templateName = "PerkStation";
    }
    perk.ReadAtLeast("distanceAhead", p.distanceAhead, 0.0f);
    if (perk.Has("roll")) p.roll = perk["roll"].Float(p.roll);
    perk.ReadPositive("lampInterval", p.lampInterval);
    perk.ReadAtLeast("screenDelay", p.screenDelay, 0.0f);
    perk.ReadAtLeast("resumeDelay", p.resumeDelay, 0.0f);
    ReadGate(perk, p.gate);
    // Cleared first, so that loading again replaces the lamps instead of adding to them.
    p.lamps.clear();
    for (const Field& lamp : perk["lamps"].Items()) p.lamps.push_back(ReadLamp(lamp));
    // This check concerns a list that is present but too short; a missing list is not reported
    // here.
    if (perk.Has("lamps") && perk["lamps"].IsArray() && p.lamps.size() < 2) {
      perk["lamps"].Error("needs two lamps (they blink in turn)");
    }
    p.parts = ModelPart::LoadList(perk["parts"], true);
  }

  const Field end = root["endStation"];
  if (!end.IsObject()) {
    end.Error(end.Exists() ? "expected an object" : "missing (expected the end station's settings)");
  } else {
    RejectUnknownFields(end, {"spawnDistanceOffset", "completionDelay", "gate", "parts"});
    end.ReadAtLeast("spawnDistanceOffset", endStation.spawnDistanceOffset, 0.0f);
    end.ReadAtLeast("completionDelay", endStation.completionDelay, 0.0f);
    ReadGate(end, endStation.gate);
    endStation.parts = ModelPart::LoadList(end["parts"], true);
  }
}

bool StationsContent::Install(const std::filesystem::path& contentDir,
                              engine::content::ContentDiagnostics& diagnostics, TemplateRegistry& registry) {
  // Success is judged by comparing counts, so problems reported before this call do not make it
  // fail.
  const std::size_t before = diagnostics.Count();
  const std::string name = std::string("content/") + kFile;
  const engine::content::ContentDocument doc =
      engine::content::ContentDocument::Load((contentDir / kFile).string(), diagnostics, name);
  if (doc.Loaded()) Load(doc.Root());
  // Made even when the document could not be loaded, from whatever settings are then in place. It
  // must come after Load, because the template takes its name at this moment.
  perkStationTemplate = MakePerkStationTemplate();
  if (!registry.Register(perkStationTemplate)) {
    diagnostics.Error(name, "perkStation.template",
                      "a template named \"" + perkStationTemplate.name + "\" is already registered");
  }
  return diagnostics.Count() == before;
}

// The builder captures a pointer to perkStation and reads it each time a station is built, not
// when the template is made. This StationsContent must therefore stay alive, at the same address,
// for as long as the template can be used.
engine::ObjectTemplate StationsContent::MakePerkStationTemplate() const {
  const PerkStationSettings* settings = &perkStation;
  return engine::ObjectTemplate(perkStation.templateName, [settings](engine::GameObject& root) {
    auto& station = root.AddComponent<TrainCheckpoint>();
    station.lampInterval = settings->lampInterval;
    station.screenDelay = settings->screenDelay;
    station.resumeDelay = settings->resumeDelay;

    // The root carries the placement's roll; everything under it stands upright.
    engine::GameObject& upright = root.scene().CreateObject("Upright", &root.transform());
    // Cancels the roll that the placement gives the root: with a roll of -90 this child turns by
    // +90, leaving just the heading along the track.
    upright.transform().SetLocalRotation(engine::math::Euler(0.0f, 0.0f, -settings->roll));
    ModelPart::BuildAll(settings->parts, upright.transform());
    int index = 0;
    for (const StationLamp& lamp : settings->lamps) {
      engine::GameObject& object = root.scene().CreateObject("Lamp_" + std::to_string(index++), &upright.transform());
      object.transform().SetLocalPosition(lamp.position);
      lamp.bulb.Build(object.transform());
      auto& light = object.AddComponent<engine::Light>();
      light.color = lamp.color;
      light.intensity = lamp.intensity;
      light.range = lamp.range;
      // Lights are added in authored order, matching the names Lamp_0, Lamp_1 and so on.
      station._Lights.emplace_back(&object);
    }
    // The callback holds a reference that can go empty, so an entry reported after the station is
    // gone does nothing.
    engine::Ref<TrainCheckpoint> owner(&station);
    Gate(upright.transform(), settings->gate).onEnter = [owner](engine::Collider& other) {
      if (owner) owner->OnGateEnter(other);
    };
  });
}

LevelTrainStation& StationsContent::BuildLevelTrainStation(engine::Scene& scene) const {
  engine::GameObject& object = scene.CreateObject("LevelTrainStation");
  auto& level = object.AddComponent<LevelTrainStation>();
  level.spawnDistanceOffset = endStation.spawnDistanceOffset;
  level.completionDelay = endStation.completionDelay;
  level.perkStationDistance = perkStation.distanceAhead;
  // The same roll is undone by the "Upright" child of the perk station template; the two must come
  // from one setting or the stations would stand tilted.
  level.perkStationRoll = perkStation.roll;

  engine::GameObject& station = scene.CreateObject("EndStation", &object.transform());
  ModelPart::BuildAll(endStation.parts, station.transform());
  // Held by reference for the same reason as in the perk station: the gate may report an entry
  // after its owner is gone.
  engine::Ref<LevelTrainStation> owner(&level);
  Gate(station.transform(), endStation.gate).onEnter = [owner](engine::Collider& other) {
    if (owner) owner->OnStationEnter(other);
  };
  // Switched off explicitly, because _ActivationStation is not set until the next line and
  // LevelTrainStation::OnEnable can hide the station only through that reference.
  station.SetActive(false);
  level._ActivationStation = &station;
  return level;
}

}  // namespace game
