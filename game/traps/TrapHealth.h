#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Slider;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class TrapController;

// A trap's health, beside its TrapController. Enemies, their projectiles and their hazards wear
// it down; a small bar above the trap shows it for a few seconds after each change. When it is
// spent the trap switches off for `reactivationTime` seconds, a second bar shows the way back,
// and the trap returns at full health: a trap is never lost for good. Each level doubles the
// maximum health of the template.
class TrapHealth : public engine::Component {
 public:
  float maxHealth = 100.0f;
  float currentHealth = 0.0f;
  float originalMaxHealth = 0.0f;  // the template's maxHealth, taken when the trap is created

  const engine::ObjectTemplate* damageFX = nullptr;
  std::string hitSound;

  // The trap's own controller when not set.
  engine::Ref<TrapController> trapController;

  // The bars, set on the template; the fill and the canvas group are found at creation (the
  // group is added when missing).
  engine::Ref<engine::Canvas> healthCanvas;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Image> reactivationProgressImage;
  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  bool showHealthOnDamage = true;
  glm::vec4 firstLevelColor{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 secondLevelColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  bool isDeactivated = false;
  bool isInitialized = false;  // set when the trap first runs
  int trapLevel = 1;
  float reactivationTime = 5.0f;

  // How long the bar stays after a change, then how long it fades (game seconds).
  float barVisibleTime = 3.0f;
  float barFadeTime = 0.5f;
  float damageFXLifetime = 2.0f;
  // The bar keeps this world rotation whichever way the wagon turns (Euler degrees).
  bool keepBarRotation = true;
  glm::vec3 barRotation{50.0f, 0.0f, 0.0f};

  // Non-positive (or not a number) damage is ignored, as is any while deactivated.
  void TakeDamage(float damage);
  // Ends a deactivation at once and fills the health.
  void RepairFully();
  // maxHealth = the template's × 2^(level − 1), then a full repair.
  void UpgradeHealth(int newTrapLevel);
  // Ignored while deactivated or at full health.
  void Repair(float amount);
  // Keeps the health fraction.
  void SetMaxHealth(float value);
  bool IsDeactivated() const { return isDeactivated; }
  float GetHealthPercentage() const;
  float GetCurrentHealth() const { return currentHealth; }
  float GetMaxHealth() const { return maxHealth; }
  int GetTrapLevel() const { return trapLevel; }

  // Progress of a running reactivation, 0..1 (0 when none runs).
  float ReactivationProgress() const;
  bool IsBarHiding() const { return hideSequence_.Running(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Creation: takes the template's health and sets the bars up; once, before anything else
  // (also when a level is applied to a trap that never ran).
  void Create();
  TrapController* Controller();
  void ShowBar();
  void RefreshBar();
  void ColourFill();
  void SetCanvasAlpha(float alpha);
  void ShowHealthBar(bool show);
  void ShowProgressBar(bool show);
  void StartReactivation();
  void FinishReactivation();
  engine::Sequence HideBar();
  engine::Sequence Reactivate();

  engine::SequenceHandle hideSequence_;
  engine::SequenceHandle reactivationSequence_;
  float reactivationElapsed_ = 0.0f;
  bool created_ = false;
};

}  // namespace game
