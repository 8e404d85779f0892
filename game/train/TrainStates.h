#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"
#include "game/progression/eStat.h"
#include "game/train/TrainStatesSettings.h"

namespace engine {
struct ObjectTemplate;
class GameObject;
class Light;
class Material;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The train's life, on the locomotive: health and an optional shield from the train's upgrade
// sheet, the hits enemies deal (the shield takes them first), slow regeneration after a quiet
// spell, the bars and floating numbers, the body's glow and the warning light that show how
// badly it is hurt, and its destruction, which takes the character with it. There is no respawn.
//
// Every presentation reference may be missing; what is missing is simply not shown.
class TrainStates : public Singleton<TrainStates> {
 public:
  enum class TrainMode { Active = 0, Passive = 1 };

  // Tuning (content/train_scene.json, "health"); copied into the fields below when the train
  // starts.
  TrainStatesSettings settings;

  TrainMode currentMode = TrainMode::Active;
  bool isDead = false;
  bool hasShield = false;
  // The sheet's regeneration upgrades; kept, not used by the train's own regeneration.
  float healHealthAmountHealZone = 0.0f;
  float healShieldAmountHealZone = 0.0f;
  bool canHealHealthOutside = false;
  float healthRegenerationRate = 5.0f;
  float healthRegenerationDelay = 4.0f;
  float shieldRegenerationRate = 8.0f;
  float shieldRegenerationDelay = 3.0f;

  // Presentation, set on the scene object.
  engine::Ref<engine::Text> currentHealthText;
  engine::Ref<engine::Text> currentShieldText;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Slider> shieldSlider;
  engine::Ref<engine::ParticleSystem> damageEffect;
  engine::Ref<engine::ParticleSystem> shieldEffect;
  // Rising text; when not set, the character's (its PlayerStates') is used.
  const engine::ObjectTemplate* FloatingText = nullptr;
  const engine::ObjectTemplate* DeathFX = nullptr;
  const engine::ObjectTemplate* criticalDamageFX = nullptr;
  const engine::ObjectTemplate* healFX = nullptr;
  engine::Ref<engine::Material> trainBodyMaterial;
  engine::Ref<engine::Light> warningLight;

  glm::vec4 HealthBarColor{0.2f, 0.85f, 0.3f, 1.0f};
  glm::vec4 ShieldBarColor{0.3f, 0.6f, 1.0f, 1.0f};
  glm::vec4 shieldVignetteColor{0.3f, 0.6f, 1.0f, 1.0f};
  glm::vec4 normalColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 damagedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  glm::vec4 criticalColor{1.0f, 0.0f, 0.0f, 1.0f};

  float currentHealth = 100.0f;
  float maxHealth = 100.0f;
  float currentShield = 0.0f;
  float maxShield = 0.0f;
  // Game time of the last accepted hit.
  float lastDamageTime = 0.0f;

  static inline engine::StaticEvent<> OnActiveModeEnter;
  static inline engine::StaticEvent<> OnPassiveModeEnter;
  static inline engine::StaticEvent<eStat> OnStatChange;
  static inline engine::StaticEvent<> OnTrainDeath;
  // Current and maximum health, on every loss and every heal.
  static inline engine::StaticEvent<float, float> OnHealthChanged;

  static void TriggerStatChange(eStat stat) { OnStatChange.Raise(stat); }

  // True unless the mode is Passive.
  bool canTakeDamage() const { return currentMode != TrainMode::Passive; }

  // The one entry for all harm; ignored once destroyed, for damage of 0 or less, and while
  // Passive.
  void TakeDamage(float damage);
  void Heal(float amount);
  void HealShield(float amount);
  void RestoreHealthShieldToMax();
  // Stops a running damage over time and starts a new one: `amount` now, then every `interval`
  // seconds while less than `duration` has passed (a single tick without a positive interval).
  void ApplyPassiveDamage(float duration, float interval, float amount);
  void Die();
  void PlayDamageEffect();

  void ActivatePassiveMode();
  void ActivateActiveMode();
  void OnGamePause() { ActivatePassiveMode(); }
  void OnGameResume() { ActivateActiveMode(); }

  // Health, Shield and Heal (each refills), then the bars' colours and the visuals.
  void LoadStatesData();
  void LoadStat(eStat stat);
  bool HasShield() const;
  int LoadHealth() const;
  int LoadShield() const;
  float GetMaxHealth() const { return maxHealth; }
  bool IsMaxHealth() const { return currentHealth >= maxHealth; }
  bool IsMaxShield() const { return currentShield >= maxShield; }
  // Current ÷ maximum, 0 to 1 (0 without a maximum).
  float GetHealthPercentage() const;
  float GetShieldPercentage() const;
  // Makes the material of `part`'s renderer the body that glows with the damage (its own copy,
  // so that only this locomotive glows).
  void SetBodyPart(engine::GameObject& part);

  // Whether the regeneration sequences and the warning-light pulse run.
  bool IsRegeneratingHealth() const { return healthRegeneration_.Running(); }
  bool IsRegeneratingShield() const { return shieldRegeneration_.Running(); }
  bool IsWarningLightPulsing() const { return warningPulse_.Running(); }

 protected:
  void OnAwakeEvent() override;
  void OnStartEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;
  void Update() override;

  // A copy of the floating-text template near the train (within `spread`), showing `text`.
  virtual void ShowFloatingText(const std::string& text, const glm::vec4& color, float spread, float scale);

 private:
  void RefreshHealthBar();
  void RefreshShieldBar();
  void UpdateVisuals();
  void PunchBar(engine::Slider* bar, std::function<void()> onComplete);
  static void SetFillColor(engine::Slider* bar, const glm::vec4& color);
  // A copy of `effect` at the train, `scale` times its own size, removed after `lifetime`.
  engine::GameObject* CreateEffect(const engine::ObjectTemplate* effect, float scale, float lifetime);
  void ShakeCamera(const ShakeSettings& shake);
  const engine::ObjectTemplate* FloatingTextTemplate() const;

  engine::Sequence PassiveDamage(float duration, float interval, float amount);
  engine::Sequence HealthRegeneration();
  engine::Sequence ShieldRegeneration();
  engine::Sequence WarningLightPulse();
  engine::Sequence DelayedExplosion(float delay);

  engine::SequenceHandle passiveDamage_;
  engine::SequenceHandle healthRegeneration_;
  engine::SequenceHandle shieldRegeneration_;
  engine::SequenceHandle warningPulse_;
  engine::Subscription statChange_;
};

}  // namespace game
