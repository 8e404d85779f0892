/*
 * Runs a trap's health as a cycle of wear, shutdown and return, and keeps the bars in step with
 * it. TakeDamage lowers the health and, at zero, StartReactivation silences the controller and
 * starts the Reactivate sequence, which ends in FinishReactivation. The isDeactivated flag ties
 * these together: while it is set, damage, partial repairs and the health bar's display are
 * refused. Two sequences share the canvas alpha, so the bar's fade is stopped before the progress
 * display takes over.
 */
#include "game/traps/TrapHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/traps/TrapController.h"

namespace game {

void TrapHealth::Awake() { Create(); }

void TrapHealth::Create() {
  // A second run would take an already upgraded maxHealth for the template's and refill the
  // health, so the entry points that may come first can all call this freely.
  if (created_) return;
  created_ = true;
  originalMaxHealth = maxHealth;
  currentHealth = maxHealth;
  if (engine::Slider* bar = healthSlider.Get()) {
    // A fill image set beforehand wins over the slider's own.
    if (!healthFill) {
      if (engine::RectTransform* fill = bar->FillRect()) healthFill = fill->gameObject().GetComponent<engine::Image>();
    }
  }
  if (engine::Canvas* canvas = healthCanvas.Get()) {
    engine::GameObject& object = canvas->gameObject();
    canvasGroup = object.GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    if (healthSlider) {
      RefreshBar();
      SetCanvasAlpha(0.0f);
    }
  }
  ShowProgressBar(false);
  ShowHealthBar(true);
  ColourFill();
}

TrapController* TrapHealth::Controller() {
  // The lookup is repeated on later calls for as long as no controller is found.
  if (!trapController) trapController = gameObject().GetComponent<TrapController>();
  return trapController.Get();
}

void TrapHealth::Start() { isInitialized = true; }

void TrapHealth::OnEnable() {
  Create();
  // Does nothing until Start has set isInitialized, so an enable before that leaves the bar
  // hidden.
  ShowBar();
}

void TrapHealth::OnDisable() {
  // Switched off while broken: the trap is back at full health when it next comes on, as it
  // would have been had the reactivation run to its end.
  if (isDeactivated) FinishReactivation();
  hideSequence_ = {};
  reactivationSequence_ = {};
}

void TrapHealth::LateUpdate() {
  if (!keepBarRotation) return;
  if (engine::Canvas* canvas = healthCanvas.Get()) canvas->transform().SetRotation(engine::math::Euler(barRotation));
}

// ---------------------------------------------------------------- bars

void TrapHealth::SetCanvasAlpha(float alpha) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void TrapHealth::ShowHealthBar(bool show) {
  if (engine::Slider* bar = healthSlider.Get()) bar->gameObject().SetActive(show);
}

void TrapHealth::ShowProgressBar(bool show) {
  if (engine::Image* progress = reactivationProgressImage.Get()) {
    progress->gameObject().SetActive(show);
    // Emptied on showing, so the progress of an earlier break is not seen again.
    if (show) progress->SetFillAmount(0.0f);
  }
}

void TrapHealth::RefreshBar() {
  if (engine::Slider* bar = healthSlider.Get()) {
    bar->SetMinValue(0.0f);
    // SetMaxHealth lets negative values through; the bar then gets the range 0 to 0.
    bar->SetMaxValue(std::max(maxHealth, 0.0f));
    bar->SetValueWithoutNotify(currentHealth);
  }
}

void TrapHealth::ColourFill() {
  if (engine::Image* fill = healthFill.Get()) fill->SetColor(trapLevel > 1 ? secondLevelColor : firstLevelColor);
}

void TrapHealth::ShowBar() {
  if (!gameObject().ActiveInHierarchy() || !isInitialized || isDeactivated) return;
  // Restarts the countdown; a fade left running would go on writing the alpha against the new one.
  hideSequence_.Stop();
  SetCanvasAlpha(1.0f);
  ColourFill();
  hideSequence_ = StartSequence(HideBar());
}

engine::Sequence TrapHealth::HideBar() {
  co_await engine::Wait(barVisibleTime);
  float elapsed = 0.0f;
  while (elapsed < barFadeTime) {
    // With a barFadeTime of 0.5, 0.1 seconds into the fade gives 1 - 0.2 = 0.8. A fade time of
    // zero skips the loop, so nothing is divided by it.
    SetCanvasAlpha(1.0f - elapsed / barFadeTime);
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
  }
  SetCanvasAlpha(0.0f);
}

// ---------------------------------------------------------------- health

float TrapHealth::GetHealthPercentage() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f; }

void TrapHealth::TakeDamage(float damage) {
  Create();
  // The negated comparison also catches NaN, which `damage <= 0` would let through to spoil the
  // health for good.
  if (isDeactivated || !(damage > 0.0f)) return;
  currentHealth -= damage;
  RefreshBar();
  if (showHealthOnDamage) ShowBar();
  const glm::vec3 position = transform().Position();
  if (damageFX && *damageFX) {
    engine::GameObject& fx = scene().Instantiate(*damageFX, position, engine::math::kIdentity);
    scene().Destroy(fx, damageFXLifetime);
  }
  if (!hitSound.empty()) engine::AudioSource::PlayClipAtPoint(hitSound, position);
  if (currentHealth <= 0.0f) StartReactivation();
}

void TrapHealth::StartReactivation() {
  // Set first, so that further hits, repairs and ShowBar are turned away during the break.
  isDeactivated = true;
  // The bar's fade must not hide the progress of the way back.
  hideSequence_.Stop();
  ShowHealthBar(false);
  ShowProgressBar(true);
  SetCanvasAlpha(1.0f);
  // The controller counts the same number of seconds on its own, beside the sequence started
  // below.
  if (TrapController* controller = Controller()) controller->TemporarilyDisable(reactivationTime);
  reactivationSequence_.Stop();
  reactivationSequence_ = StartSequence(Reactivate());
}

engine::Sequence TrapHealth::Reactivate() {
  reactivationElapsed_ = 0.0f;
  while (reactivationElapsed_ < reactivationTime) {
    co_await engine::NextFrame();
    // Counts game time; with a reactivationTime of 5, 1.25 elapsed seconds fill a quarter of the
    // progress image.
    reactivationElapsed_ += time().deltaTime;
    if (engine::Image* progress = reactivationProgressImage.Get())
      progress->SetFillAmount(reactivationTime > 0.0f ? reactivationElapsed_ / reactivationTime : 1.0f);
  }
  FinishReactivation();
}

void TrapHealth::FinishReactivation() {
  isDeactivated = false;
  currentHealth = maxHealth;
  reactivationElapsed_ = 0.0f;
  ShowProgressBar(false);
  ShowHealthBar(true);
  RefreshBar();
  // The refilled bar stays invisible until the next ShowBar.
  SetCanvasAlpha(0.0f);
}

float TrapHealth::ReactivationProgress() const {
  if (!isDeactivated || reactivationTime <= 0.0f) return 0.0f;
  return std::clamp(reactivationElapsed_ / reactivationTime, 0.0f, 1.0f);
}

void TrapHealth::RepairFully() {
  Create();
  isDeactivated = false;
  currentHealth = maxHealth;
  RefreshBar();
  // Left running, the sequence would reach FinishReactivation later and wipe out damage taken
  // since this repair.
  reactivationSequence_.Stop();
  reactivationElapsed_ = 0.0f;
  ShowProgressBar(false);
  ShowHealthBar(true);
  SetEnabled(true);
  // Told last, when the health is full and no longer deactivated.
  if (TrapController* controller = Controller()) controller->OnTrapRepaired();
}

void TrapHealth::UpgradeHealth(int newTrapLevel) {
  Create();
  trapLevel = newTrapLevel;
  // Starts from the template's value, not the current one, so repeated calls do not compound: 100
  // at level 3 gives 100 × 2² = 400. Levels below 1 count as 1 here.
  maxHealth = originalMaxHealth * std::pow(2.0f, static_cast<float>(std::max(newTrapLevel, 1) - 1));
  RepairFully();
  ColourFill();
  ShowBar();
}

void TrapHealth::Repair(float amount) {
  Create();
  if (isDeactivated || currentHealth >= maxHealth || !(amount > 0.0f)) return;
  currentHealth = std::min(currentHealth + amount, maxHealth);
  RefreshBar();
  if (showHealthOnDamage) ShowBar();
}

void TrapHealth::SetMaxHealth(float value) {
  Create();
  if (!std::isfinite(value)) return;
  // 50 of 100 with a new maximum of 200 becomes 100 of 200. A maximum of zero gives the fraction
  // 0, so the health stays at zero. The new maximum lasts only until UpgradeHealth, which works
  // from originalMaxHealth.
  const float fraction = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
  maxHealth = value;
  currentHealth = fraction * value;
  RefreshBar();
}

}  // namespace game
