#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"
#include "game/progression/eStat.h"

namespace engine {
struct ObjectTemplate;
class Image;
class ParticleSystem;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PlayerController;
class Weapon;
class WeaponsManager;
struct WaveData;

// The character's stats for the current level: health and an optional shield from the
// character's upgrade sheet, the movement speed handed to the controller and the attack radius
// of the current weapon. It takes the hits (shield first), shows the bars and floating numbers,
// heals for a few seconds after each wave with the "Healing" talent, and handles death: a revive
// at half health while a Revive perk is held (each revive uses one up), else the level fails.
// Stat changes announced through OnStatChange reload the named stat.
class PlayerStates : public Singleton<PlayerStates> {
 public:
  enum class PlayerMode { Active = 0, Passive = 1 };

  // The feel of hits, heals, death and revive; content/player_scene.json sets them.
  struct Settings {
    float hitShakeDuration = 0.2f, hitShakeAmplitude = 3.0f, hitShakeFrequency = 2.0f;
    float deathShakeDuration = 0.5f, deathShakeAmplitude = 5.0f, deathShakeFrequency = 3.0f;
    float vignetteMaxOpacity = 0.34f, vignetteFadeIn = 0.15f, vignetteFadeOut = 0.15f;
    float barBaseScale = 1.6f;       // the bars' scale a punch starts from
    float barPunchStrength = 0.05f;  // × the character's scale
    float barPunchDuration = 0.15f;
    float floatingTextSpread = 2.0f, damageTextScale = 1.0f, healTextScale = 0.5f;
    float healingWindowDuration = 5.0f;  // real seconds after a wave ends
    float levelFailedDelay = 3.0f;       // game seconds from death to the failed level
    float reviveDelay = 4.0f;            // game seconds from death to the revive
    float reviveHealthFraction = 0.5f;   // of the maximum health, healed by a revive
  };
  Settings settings;

  PlayerMode currentMode = PlayerMode::Active;
  bool isDead = false;
  float healRate = 0.5f;  // seconds between heals in the healing window
  bool hasShield = false;
  float currentAttackRadius = 0.0f;
  engine::Ref<engine::Image> circleRadius;  // the ground image showing the attack range
  float healHealthAmountHealZone = 0.0f;
  float healShieldAmountHealZone = 0.0f;
  bool canHealHealthOutside = false;

  // Presentation, set on the scene object; any may be missing.
  engine::Ref<engine::Text> currentHealthText;
  engine::Ref<engine::Text> currentHealthText2;
  engine::Ref<engine::Text> currentShieldText;
  engine::Ref<engine::Text> currentShieldText2;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Slider> shieldSlider;
  engine::Ref<engine::ParticleSystem> damageEffect;
  engine::Ref<engine::ParticleSystem> shieldEffect;
  const engine::ObjectTemplate* FloatingText = nullptr;
  const engine::ObjectTemplate* ReviveFX = nullptr;
  glm::vec4 HealthBarColor{0.2f, 0.85f, 0.3f, 1.0f};
  glm::vec4 ShieldBarColor{0.3f, 0.6f, 1.0f, 1.0f};
  glm::vec4 shieldVignetteColor{0.3f, 0.6f, 1.0f, 1.0f};

  float currentHealth = 100.0f;
  float maxHealth = 100.0f;
  float currentShield = 0.0f;
  float maxShield = 0.0f;
  float maxSpeed = 0.0f;
  float healthTimer = 0.0f;
  float shieldTimer = 0.0f;

  static inline engine::StaticEvent<> OnActiveModeEnter;
  static inline engine::StaticEvent<> OnPassiveModeEnter;
  static inline engine::StaticEvent<eStat> OnStatChange;
  static inline engine::StaticEvent<> OnPlayerDeath;
  static inline engine::StaticEvent<> OnPlayerRevive;

  // Announces a stat change to everything that reloads it.
  static void TriggerStatChange(eStat stat) { OnStatChange.Raise(stat); }

  bool canTakeDamage() const { return currentMode != PlayerMode::Passive; }

  void TakeDamage(float damage);
  // Health loss past the shield, the mode and the effects.
  void DecreaseHealthDirect(float amount);
  void Heal(float amount);
  void HealShield(float amount);
  void RestoreHealthShieldToMax();
  // Restarts the damage over time: `amount` now and every `interval` seconds while less than
  // `duration` has passed.
  void ApplyPassiveDamage(float duration, float interval, float amount);
  void Die();
  void PlayDamageEffect();

  void ActivatePassiveMode();
  void ActivateActiveMode();
  void OnGamePause() { ActivatePassiveMode(); }
  void OnGameResume() { ActivateActiveMode(); }

  // Reloads Health, Shield, Speed, Radius and Heal (each refills), then colours the bars.
  void LoadStatesData();
  void LoadStat(eStat stat);
  bool HasShield() const;
  int LoadHealth() const;
  int LoadShield() const;
  float LoadSpeed() const;
  // The current weapon's range; sizes the range image and, with `updateWeapon`, reloads the
  // weapons' stats for that weapon.
  float LoadAttackRadius(bool updateWeapon);
  float GetMaxHealth() const { return maxHealth; }
  bool IsMaxHealth() const { return currentHealth >= maxHealth; }
  bool IsMaxShield() const { return currentShield >= maxShield; }

  // The healing window after a wave (the "Healing" talent).
  void HandleWaveEnded(const WaveData& wave);

 protected:
  void OnEnableEvent() override;
  void OnDisableEvent() override;
  void OnStartEvent() override;
  void Update() override;

 private:
  void Revive();
  void RefreshHealthBar();
  void RefreshShieldBar();
  void PunchBar(engine::Slider* bar, std::function<void()> onComplete);
  void SetFillColor(engine::Slider* bar, const glm::vec4& color);
  void ShowFloatingText(const std::string& text, const glm::vec4& color, float spread, float scale);
  void PlayDamageVignette(float damage, const glm::vec4& color);
  void ShakeCamera(float duration, float amplitude, float frequency);
  static Weapon* CurrentWeaponAsset();
  PlayerController* Controller() const;
  WeaponsManager* Weapons() const;
  engine::Sequence PassiveDamage(float duration, float interval, float amount);
  engine::Sequence HealingWindow();

  engine::SequenceHandle passiveDamageSequence_;
  engine::SequenceHandle healingWindowSequence_;
  engine::Subscription statChange_;
  engine::Subscription waveEnded_;
};

}  // namespace game
