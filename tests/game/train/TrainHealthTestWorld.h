/*
 * Builds a scene with one locomotive whose health can be hit, healed and watched. Options fill a
 * train sheet, the sheet reaches the train through the data registry, and one scene step at the
 * end of construction makes the stats ready, so tests act on a loaded train. What the train then
 * does is read back from the recorded texts, the effect counters and the bar, label and light
 * pointers. The train holds plain pointers into World, so World takes the scene down before its
 * other members.
 */
#pragma once

// A locomotive with its health for the train's health suites: the data registry with a train
// sheet whose four stats are set per test, the locomotive object with TrainStates and, on
// request, its bars, labels, light, body material, effects and a character that dies with it.
// The health records the floating numbers it shows instead of creating them.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerInitializer.h"
#include "game/player/PlayerStates.h"
#include "game/progression/FormulaType.h"
#include "game/progression/TrainData.h"
#include "game/train/TrainStates.h"
#include "tests/game/GameTestSupport.h"

namespace trainhealth {

// One shown floating number.
struct ShownText {
  std::string text;
  glm::vec4 color;
  float scale;
};

// The train's health, recording its floating numbers.
class RecordingTrainStates : public game::TrainStates {
 public:
  std::vector<ShownText> texts;

 protected:
  // Keeps what the tests compare, then hands the same arguments to the base class so its own
  // handling still runs. The spread is passed on but not recorded.
  void ShowFloatingText(const std::string& text, const glm::vec4& color, float spread, float scale) override {
    texts.push_back({text, color, scale});
    TrainStates::ShowFloatingText(text, color, spread, scale);
  }
};

// Tests fill this with designated initializers, which must follow the declaration order of the
// fields. The stats are raw sheet values: a health of 100.5 becomes a maximum of 100 once the
// train has rounded it.
struct Options {
  float health = 100.0f;
  float shield = 0.0f;
  // Ends up in healHealthAmountHealZone. The healing after a quiet spell is switched by the
  // regeneration flag below and runs even when this is 0.
  float healthRegeneration = 0.0f;
  float shieldRegeneration = 0.0f;
  bool presentation = false;  // bars, labels, light, glowing body, particle effects
  bool character = false;     // a PlayerStates that the train's destruction kills
  bool regeneration = false;  // canHealHealthOutside
};

class World {
 public:
  gametest::Services services;
  // The registry is given this object's address, so a test can change a stat here and make the
  // train reload it with TriggerStatChange.
  game::TrainData sheet;
  std::unique_ptr<engine::Scene> scenePtr = std::make_unique<engine::Scene>();
  engine::Scene& scene = *scenePtr;
  RecordingTrainStates* train = nullptr;
  // These pointers, down to the light, stay null unless presentation is requested.
  engine::Slider* healthBar = nullptr;
  engine::Slider* shieldBar = nullptr;
  engine::Image* healthFill = nullptr;
  engine::Image* shieldFill = nullptr;
  engine::Text* healthLabel = nullptr;
  engine::Light* light = nullptr;
  engine::Material body{"Body"};
  game::PlayerStates* character = nullptr;
  int deathEffects = 0;
  int criticalEffects = 0;
  int healEffects = 0;
  // The callbacks count the objects made from each template. They capture this, so they are tied
  // to this World's address.
  engine::ObjectTemplate deathFX{"DeathFX", [this](engine::GameObject&) { ++deathEffects; }};
  engine::ObjectTemplate criticalFX{"CriticalFX", [this](engine::GameObject&) { ++criticalEffects; }};
  engine::ObjectTemplate healFX{"HealFX", [this](engine::GameObject&) { ++healEffects; }};

  explicit World(const Options& o = {}) {
    // Health must stay first, because a test changes it through properties[0].
    sheet.properties = {Stat(game::TrainPropertyType::TrainHealth, "train-health", o.health),
                        Stat(game::TrainPropertyType::TrainHealthRegeneration, "train-health-regen", o.healthRegeneration),
                        Stat(game::TrainPropertyType::TrainShield, "train-shield", o.shield),
                        Stat(game::TrainPropertyType::TrainShieldRegeneration, "train-shield-regen", o.shieldRegeneration)};
    // The locomotive is assembled completely before the first step, so its settings and pointers
    // are in place when it starts.
    scene.Load([this, o](engine::Scene& s) {
      s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>().trainData = &sheet;
      engine::GameObject& locomotive = s.CreateObject("Locomotive");
      locomotive.SetTag("Train");
      train = &locomotive.AddComponent<RecordingTrainStates>();
      train->settings.canHealHealthOutside = o.regeneration;
      if (o.presentation) AddPresentation(s, locomotive);
      if (o.character) character = &s.CreateObject("Character").AddComponent<game::PlayerStates>();
    });
    scene.Step();  // Start: the stats are loaded
  }
  ~World() {
    // Members are destroyed in reverse order of declaration, so without this reset the body
    // material and the effect templates would go before the scene whose train points at them. The
    // registry is cleared only afterwards, so it is still filled while the scene's objects go.
    scenePtr.reset();
    game::DataManager::Clear();
  }

  static game::TrainData::UpgradeDataProperties Stat(game::TrainPropertyType type, const char* id, float value) {
    game::UpgradeProperty p;
    p.uniqueID = id;
    p.valueFormulaType = game::FormulaType::ValueAdditioner;
    p.initialValue = value;
    // Adds nothing to the initial value, so the stat is the number the test asked for.
    p.valueAdditioner = 0.0f;
    return {type, p};
  }

  // Steps until `seconds` of game time have passed.
  void Run(double seconds) { scene.RunFor(seconds); }

 private:
  // Returns the slider and hands its fill image back through the reference, so one call sets both
  // of World's pointers.
  engine::Slider& Bar(engine::Scene& s, const char* name, engine::Image*& fill) {
    engine::GameObject& object = s.CreateObject(name);
    engine::RectTransform::Of(object);
    auto& slider = object.AddComponent<engine::Slider>();
    engine::GameObject& fillObject = s.CreateObject("Fill", &object.transform());
    fill = &fillObject.AddComponent<engine::Image>();
    slider.SetFillRect(&engine::RectTransform::Of(fillObject));
    return slider;
  }

  // Needs train to be set already, since the parts are wired into it here.
  void AddPresentation(engine::Scene& s, engine::GameObject& locomotive) {
    healthBar = &Bar(s, "HealthBar", healthFill);
    shieldBar = &Bar(s, "ShieldBar", shieldFill);
    train->healthSlider = healthBar;
    train->shieldSlider = shieldBar;
    engine::GameObject& label = s.CreateObject("HealthLabel");
    engine::RectTransform::Of(label);
    healthLabel = &label.AddComponent<engine::Text>();
    train->currentHealthText = healthLabel;
    light = &s.CreateObject("WarningLight", &locomotive.transform()).AddComponent<engine::Light>();
    // Starts off, so an enabled light in a test means that the train switched it on.
    light->SetEnabled(false);
    train->warningLight = light;
    train->trainBodyMaterial = &body;
    train->damageEffect = &s.CreateObject("Sparks", &locomotive.transform()).AddComponent<engine::ParticleSystem>();
    // Otherwise a playing effect would not prove that a hit had started it.
    train->damageEffect->playOnAwake = false;
    train->shieldEffect = &s.CreateObject("Flash", &locomotive.transform()).AddComponent<engine::ParticleSystem>();
    train->shieldEffect->playOnAwake = false;
    train->DeathFX = &deathFX;
    train->criticalDamageFX = &criticalFX;
    train->healFX = &healFX;
  }
};

}  // namespace trainhealth
