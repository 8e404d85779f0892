/*
 * Keeps the train's health and shield and drives what shows them: bars, labels, body glow, warning
 * light, floating texts, effects and camera shake. Awake copies the tunable values from the
 * settings, Start loads the maxima from the train's sheet, and a stat change reloads the stat
 * concerned. Damage drains the shield before health, stops regeneration and restarts the quiet
 * time that Update waits for before regenerating again. Methods that change health refresh the bar
 * and then call UpdateVisuals, which derives glow, light and pulse from the health ratio. When
 * damage brings health to 0, Die sets isDead, which blocks further damage and regeneration.
 */
#include "game/train/TrainStates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FloatingText.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/DataManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/UITools.h"
#include "game/player/PlayerStates.h"
#include "game/progression/TrainData.h"
#include "game/services/SoundManager.h"
#include "game/ui/HudManager.h"

namespace game {

namespace {

constexpr glm::vec4 kDamageRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kHealGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kShieldYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr const char* kEmissionColor = "_EmissionColor";

// Without a sheet each stat reads 0, which LoadStat turns into zero maxima and no shield.
float TrainStat(TrainPropertyType type) {
  const TrainData* sheet = DataManager::GetTrainData();
  return sheet ? sheet->GetPropertyCurrentValue(type) : 0.0f;
}

// The casts drop the fraction, so 0.6 health out of 100 reads "0/100" although the train is still
// alive.
std::string BarLabel(float current, float maximum) {
  return std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(maximum));
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

HudManager* Hud() { return HudManager::IsInstanceNull() ? nullptr : HudManager::Instance(); }

void PlaySound(eSounds sound) {
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(sound);
}

}  // namespace

// ------------------------------------------------------------------ life cycle

void TrainStates::OnAwakeEvent() {
  // These copies must be in place before LoadStatesData runs, since it paints the bars with the
  // colors set here.
  canHealHealthOutside = settings.canHealHealthOutside;
  healthRegenerationRate = settings.healthRegenerationRate;
  healthRegenerationDelay = settings.healthRegenerationDelay;
  shieldRegenerationRate = settings.shieldRegenerationRate;
  shieldRegenerationDelay = settings.shieldRegenerationDelay;
  HealthBarColor = settings.HealthBarColor;
  ShieldBarColor = settings.ShieldBarColor;
  shieldVignetteColor = settings.shieldVignetteColor;
  normalColor = settings.normalColor;
  damagedColor = settings.damagedColor;
  criticalColor = settings.criticalColor;
}

void TrainStates::OnStartEvent() { LoadStatesData(); }

void TrainStates::OnEnableEvent() {
  // The callback captures a bare this, so the handle is kept and released in OnDisableEvent to end
  // the subscription.
  statChange_ = OnStatChange.Subscribe([this](eStat stat) { LoadStat(stat); });
}

void TrainStates::OnDisableEvent() { statChange_.Reset(); }

// ------------------------------------------------------------------ stats

void TrainStates::LoadStatesData() {
  // The stats have to be loaded before UpdateVisuals: with a maximum still at 0 the health ratio
  // would be 0, which counts as critical and would start the warning pulse.
  for (eStat stat : {eStat::Health, eStat::Shield, eStat::Heal}) LoadStat(stat);
  SetFillColor(healthSlider.Get(), HealthBarColor);
  SetFillColor(shieldSlider.Get(), ShieldBarColor);
  UpdateVisuals();
}

void TrainStates::LoadStat(eStat stat) {
  switch (stat) {
    case eStat::Health:
      // Loading sets the current value along with the maximum, so a Health stat change also
      // refills the train. The Shield case does the same.
      maxHealth = currentHealth = static_cast<float>(LoadHealth());
      if (engine::Slider* bar = healthSlider.Get()) bar->SetMaxValue(maxHealth);
      RefreshHealthBar();
      break;
    case eStat::Shield:
      hasShield = HasShield();
      maxShield = currentShield = static_cast<float>(LoadShield());
      if (engine::Slider* bar = shieldSlider.Get()) bar->SetMaxValue(maxShield);
      RefreshShieldBar();
      break;
    case eStat::Heal: {
      const float health = TrainStat(TrainPropertyType::TrainHealthRegeneration);
      const float shield = TrainStat(TrainPropertyType::TrainShieldRegeneration);
      // A regeneration stat at or below 0 gives a heal amount of 0.
      healHealthAmountHealZone = health > 0.0f ? health : 0.0f;
      healShieldAmountHealZone = shield > 0.0f ? shield : 0.0f;
      break;
    }
    default:
      break;
  }
}

bool TrainStates::HasShield() const { return TrainStat(TrainPropertyType::TrainShield) > 0.0f; }

// The sheet's value is rounded to a whole number, so 99.6 becomes a maximum of 100.
int TrainStates::LoadHealth() const { return engine::math::RoundToInt(TrainStat(TrainPropertyType::TrainHealth)); }

int TrainStates::LoadShield() const { return engine::math::RoundToInt(TrainStat(TrainPropertyType::TrainShield)); }

// A maximum of 0 gives a ratio of 0 instead of a division by zero.
float TrainStates::GetHealthPercentage() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f; }

float TrainStates::GetShieldPercentage() const { return maxShield > 0.0f ? currentShield / maxShield : 0.0f; }

void TrainStates::SetBodyPart(engine::GameObject& part) {
  if (auto* renderer = part.GetComponent<engine::Renderer>()) trainBodyMaterial = renderer->material();
}

// ------------------------------------------------------------------ bars and visuals

void TrainStates::RefreshHealthBar() {
  if (engine::Slider* bar = healthSlider.Get()) {
    bar->SetMaxValue(maxHealth);
    bar->SetValue(currentHealth);
    const float ratio = GetHealthPercentage();
    // Critical is tested first because a ratio below that limit normally lies below the damaged
    // limit too. With limits of 0.25 and 0.5, a ratio of 0.2 takes criticalColor and 0.4 takes
    // damagedColor.
    SetFillColor(bar, ratio <= settings.criticalRatio  ? criticalColor
                      : ratio <= settings.damagedRatio ? damagedColor
                                                       : HealthBarColor);
  }
  SetLabel(currentHealthText, BarLabel(currentHealth, maxHealth));
}

void TrainStates::RefreshShieldBar() {
  engine::Slider* bar = shieldSlider.Get();
  HudManager* hud = Hud();
  // The HUD element is hidden both when the train has no shield and when there is no bar to show
  // it on. The fill color is not touched here, so a damage flash survives this call.
  if (bar && hasShield) {
    if (hud) hud->ShowHUD(eHud::TrainShield);
    bar->SetMaxValue(maxShield);
    bar->SetValue(currentShield);
    SetLabel(currentShieldText, BarLabel(currentShield, maxShield));
  } else if (hud) {
    hud->HideHUD(eHud::TrainShield);
  }
}

// Sorts the health ratio into critical, damaged or normal, each excluding the others, and applies
// the matching glow and light. It depends on health alone, so shield healing has no need to call
// it.
void TrainStates::UpdateVisuals() {
  const float ratio = GetHealthPercentage();
  const bool critical = ratio <= settings.criticalRatio;
  const bool damaged = !critical && ratio <= settings.damagedRatio;

  if (engine::Material* body = trainBodyMaterial.Get(); body && body->HasProperty(kEmissionColor)) {
    const glm::vec4 glow = critical  ? criticalColor * settings.criticalEmissionScale
                           : damaged ? damagedColor * settings.damagedEmissionScale
                                     : normalColor;
    body->SetColor(kEmissionColor, glow);
  }

  engine::Light* light = warningLight.Get();
  if (critical) {
    if (light) {
      light->SetEnabled(true);
      light->color = criticalColor;
      light->intensity = settings.criticalLightIntensity;
    }
    // This runs again on each hit while health stays critical. The check lets a running pulse go
    // on instead of restarting it from its low intensity.
    if (!warningPulse_.Running()) warningPulse_ = StartSequence(WarningLightPulse());
    return;
  }
  if (light) {
    light->SetEnabled(damaged);
    if (damaged) {
      light->color = damagedColor;
      light->intensity = settings.damagedLightIntensity;
    }
  }
  // Reached only outside the critical range, so the pulse ends here and no longer overwrites the
  // intensity set above.
  StopSequence(warningPulse_);
}

// Swings the light from low to high and back, each way lasting one ramp. The exit condition is
// tested between full swings, so a train that dies in the middle of one finishes it first.
engine::Sequence TrainStates::WarningLightPulse() {
  const float ramp = settings.pulseRampDuration;
  for (;;) {
    if (GetHealthPercentage() > settings.criticalRatio || isDead) {
      if (engine::Light* light = warningLight.Get()) light->intensity = 1.0f;
      co_return;
    }
    for (int phase = 0; phase < 2; ++phase) {
      const float from = phase == 0 ? settings.pulseLowIntensity : settings.pulseHighIntensity;
      const float to = phase == 0 ? settings.pulseHighIntensity : settings.pulseLowIntensity;
      float elapsed = 0.0f;
      while (elapsed < ramp) {
        if (engine::Light* light = warningLight.Get()) {
          // Halfway through a ramp from 1 to 3 the intensity is 2. The light is looked up again
          // each frame because it may disappear while the sequence waits.
          light->intensity = engine::math::Lerp(from, to, std::clamp(elapsed / ramp, 0.0f, 1.0f));
        }
        co_await engine::NextFrame();
        elapsed += time().deltaTime;
      }
    }
  }
}

void TrainStates::SetFillColor(engine::Slider* bar, const glm::vec4& color) {
  if (!bar || !bar->FillRect()) return;
  if (auto* image = bar->FillRect()->gameObject().GetComponent<engine::Image>()) image->SetColor(color);
}

// Without a bar the callback runs at once, so work that callers put off until the punch ends, such
// as RefreshHealthBar, still happens.
void TrainStates::PunchBar(engine::Slider* bar, std::function<void()> onComplete) {
  if (!bar) {
    if (onComplete) onComplete();
    return;
  }
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::Transform& t = bar->transform();
  // A punch still running would leave the bar off its rest scale.
  tweens.Kill(t);
  t.SetLocalScale(glm::vec3(1.0f));
  engine::Tween punch = tweens.PunchScale(t, settings.barPunchStrength * transform().LocalScale(),
                                          settings.barPunchDuration, settings.barPunchVibrato,
                                          settings.barPunchElasticity);
  if (onComplete) punch.OnComplete(std::move(onComplete));
}

// The train's own template wins; otherwise the character's is borrowed, and the result is null
// when there is no character either.
const engine::ObjectTemplate* TrainStates::FloatingTextTemplate() const {
  if (FloatingText) return FloatingText;
  const auto* character = scene().FindObjectOfType<PlayerStates>(true);
  return character ? character->FloatingText : nullptr;
}

void TrainStates::ShowFloatingText(const std::string& text, const glm::vec4& color, float spread, float scale) {
  const engine::ObjectTemplate* tmpl = FloatingTextTemplate();
  if (!tmpl || !*tmpl) return;
  // Scatters the text within a sphere of radius `spread`, so the numbers of quick successive hits
  // do not all land on one spot.
  const glm::vec3 at = transform().Position() + scene().cosmeticRandom().InsideUnitSphere() * spread;
  engine::GameObject& copy = scene().Instantiate(*tmpl, at, engine::math::kIdentity);
  if (auto* floating = copy.GetComponentInChildren<game::FloatingText>(true)) floating->SetUp(text, color, scale);
}

// Returns null when there is no usable template. The scale multiplies the template's own, and the
// copy is already scheduled for destruction, so callers should use the pointer right away and not
// store it.
engine::GameObject* TrainStates::CreateEffect(const engine::ObjectTemplate* effect, float scale, float lifetime) {
  if (!effect || !*effect) return nullptr;
  engine::GameObject& copy = scene().Instantiate(*effect, transform().Position(), engine::math::kIdentity);
  copy.transform().SetLocalScale(copy.transform().LocalScale() * scale);
  scene().Destroy(copy, lifetime);
  return &copy;
}

void TrainStates::ShakeCamera(const ShakeSettings& shake) {
  if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->Shake(shake.duration, shake.amplitude, shake.frequency);
}

void TrainStates::PlayDamageEffect() {
  if (engine::ParticleSystem* effect = damageEffect.Get()) effect->Play();
}

// ------------------------------------------------------------------ damage

void TrainStates::TakeDamage(float damage) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative damage.
  if (isDead || !(damage > 0.0f) || currentMode == TrainMode::Passive) return;

  ShowFloatingText("- " + UITools::ConvertDecimalValue(damage), kDamageRed, settings.floatingTextSpread,
                   settings.damageTextScale);
  PlaySound(eSounds::PlayerHit);
  // Restarts the quiet time. Together with stopping both sequences below, this keeps Update from
  // regenerating again until the full delay has passed.
  lastDamageTime = static_cast<float>(time().time);
  StopSequence(healthRegeneration_);
  StopSequence(shieldRegeneration_);

  if (hasShield && currentShield > 0.0f) {
    // Damage beyond the shield carries over to health: a hit of 50 on a shield of 30 empties it
    // and passes 20 on. The shield must be zeroed before the nested call, or that call would take
    // this branch again. The nested call shows its own text and may already kill the train.
    if (damage > currentShield) {
      const float excess = damage - currentShield;
      currentShield = 0.0f;
      TakeDamage(excess);
    } else {
      currentShield -= damage;
    }
    engine::Slider* bar = shieldSlider.Get();
    SetFillColor(bar, kDamageRed);
    // The punch lives on the bar, which may outlive the train: the handles say whether both
    // are still there.
    engine::Ref<TrainStates> self(this);
    engine::Ref<engine::Slider> barRef(bar);
    auto restore = [self, barRef] {
      // RefreshShieldBar leaves the fill color alone, so this callback is what ends the red flash.
      if (self) SetFillColor(barRef.Get(), self->ShieldBarColor);
    };
    if (damage >= 1.0f) {
      PunchBar(bar, restore);
    } else if (bar) {
      // Too small to punch: the flash still fades back after a punch's time.
      engine::TweenSystem::For(scene()).DelayedCall(settings.barPunchDuration, restore, false, *this);
    }
    if (engine::ParticleSystem* effect = shieldEffect.Get()) effect->Play();
    RefreshShieldBar();
    if (!VisualsEffectsManager::IsInstanceNull()) {
      VisualsEffectsManager::Instance()->PlayDamageVignetteEffect(
          damage, shieldVignetteColor, settings.vignetteMaxOpacity, settings.vignetteFadeIn, settings.vignetteFadeOut);
    }
    if (damage > 1.0f) PlayDamageEffect();
  } else {
    // Floored at 0, so listeners, bar and label do not see negative health.
    currentHealth = std::max(currentHealth - damage, 0.0f);
    engine::Slider* bar = healthSlider.Get();
    SetFillColor(bar, kDamageRed);
    // RefreshHealthBar repaints the fill, so it waits for the punch to end; calling it now would
    // wipe out the red flash. The bar's value and label therefore catch up after the punch, while
    // currentHealth has already changed.
    if (damage >= 1.0f) {
      engine::Ref<TrainStates> self(this);
      PunchBar(bar, [self] {
        if (self) self->RefreshHealthBar();
      });
    } else {
      RefreshHealthBar();
    }
    OnHealthChanged.Raise(currentHealth, maxHealth);
    // A hit that leaves health exactly at the limit counts as critical. Without a critical effect
    // template, this falls through to the ordinary damage effect and the camera does not shake.
    if (currentHealth <= maxHealth * settings.criticalRatio && criticalDamageFX && *criticalDamageFX) {
      CreateEffect(criticalDamageFX, 1.0f, settings.effectLifetime);
      ShakeCamera(settings.criticalHitShake);
    } else if (damage > 1.0f) {
      PlayDamageEffect();
    }
  }

  UpdateVisuals();
  // Checked after both branches. When a nested call for excess damage has already killed the
  // train, Die returns at once on this second call.
  if (currentHealth <= 0.0f) {
    currentHealth = 0.0f;
    Die();
  }
}

void TrainStates::ApplyPassiveDamage(float duration, float interval, float amount) {
  // A new passive damage replaces the running one, so the two do not add up.
  StopSequence(passiveDamage_);
  passiveDamage_ = StartSequence(PassiveDamage(duration, interval, amount));
}

// The first tick lands at once: a duration of 3 with an interval of 1 hits at 0, 1 and 2. Each
// tick goes through TakeDamage, so the shield absorbs it and passive mode ignores it.
engine::Sequence TrainStates::PassiveDamage(float duration, float interval, float amount) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    TakeDamage(amount);
    // Without a positive interval the time would never run out: one tick only.
    if (!(interval > 0.0f)) co_return;
    co_await engine::Wait(interval);
    elapsed += interval;
  }
}

// ------------------------------------------------------------------ healing

void TrainStates::Heal(float amount) {
  if (!(amount > 0.0f) || currentHealth >= maxHealth) return;
  const float before = currentHealth;
  currentHealth = std::min(maxHealth, currentHealth + amount);
  // A tiny amount can vanish in float rounding, for example 0.000001 added to 1000. Nothing was
  // healed then, so no text or effect appears.
  if (!(currentHealth > before)) return;
  PunchBar(healthSlider.Get(), {});
  // The text shows the requested amount, not the gain: healing 20 at 95 of 100 stops at 100 but
  // reports 20.
  ShowFloatingText("+ " + FormatNumber(amount, "F2"), kHealGreen, settings.floatingTextSpread, settings.healTextScale);
  RefreshHealthBar();
  CreateEffect(healFX, 1.0f, settings.effectLifetime);
  // May lift the train out of the critical range, which ends the warning pulse.
  UpdateVisuals();
  OnHealthChanged.Raise(currentHealth, maxHealth);
}

void TrainStates::HealShield(float amount) {
  if (!(amount > 0.0f) || currentShield >= maxShield) return;
  const float before = currentShield;
  currentShield = std::min(maxShield, currentShield + amount);
  if (!(currentShield > before)) return;
  PunchBar(shieldSlider.Get(), {});
  ShowFloatingText("+ " + FormatNumber(amount, "F2"), kShieldYellow, settings.floatingTextSpread,
                   settings.healTextScale);
  RefreshShieldBar();
  // The effect is the same template that health uses, so this copy's materials and particles are
  // recolored to mark it as shield healing.
  if (engine::GameObject* effect = CreateEffect(healFX, 1.0f, settings.effectLifetime)) {
    for (engine::Renderer* renderer : effect->GetComponentsInChildren<engine::Renderer>(true)) {
      if (engine::Material* material = renderer->material()) material->SetBaseColor(settings.shieldHealEffectColor);
    }
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      particles->startColor = engine::ParticleColor(settings.shieldHealEffectColor);
    }
  }
}

void TrainStates::RestoreHealthShieldToMax() {
  // Both gaps are measured before anything is refilled, because the texts below report them.
  const float missingHealth = maxHealth - currentHealth;
  const float missingShield = maxShield - currentShield;
  if (missingHealth > 0.0f) {
    PunchBar(healthSlider.Get(), {});
    currentHealth = maxHealth;
    ShowFloatingText("+ " + FormatNumber(missingHealth, "F2"), kHealGreen, settings.floatingTextSpread,
                     settings.healTextScale);
    RefreshHealthBar();
    OnHealthChanged.Raise(currentHealth, maxHealth);
  }
  if (missingShield > 0.0f) {
    PunchBar(shieldSlider.Get(), {});
    currentShield = maxShield;
    ShowFloatingText("+ " + FormatNumber(missingShield, "F2"), kShieldYellow, settings.floatingTextSpread,
                     settings.healTextScale);
    RefreshShieldBar();
  }
  UpdateVisuals();
  // Plays even when nothing was missing.
  CreateEffect(healFX, settings.restoreEffectScale, settings.effectLifetime);
}

// ------------------------------------------------------------------ regeneration

void TrainStates::Update() {
  // A destroyed train stays destroyed.
  if (!canHealHealthOutside || isDead) return;
  const float quiet = static_cast<float>(time().time) - lastDamageTime;
  // The Running check keeps one sequence per stat; without it a new one would start each frame
  // once the quiet time has passed.
  if (!healthRegeneration_.Running() && quiet >= healthRegenerationDelay && currentHealth < maxHealth) {
    healthRegeneration_ = StartSequence(HealthRegeneration());
  }
  if (hasShield && !shieldRegeneration_.Running() && quiet >= shieldRegenerationDelay && currentShield < maxShield) {
    shieldRegeneration_ = StartSequence(ShieldRegeneration());
  }
}

// Heals first and waits afterwards, so the first portion arrives as soon as the sequence starts.
// It ends at full health or on death, and TakeDamage stops it from outside.
engine::Sequence TrainStates::HealthRegeneration() {
  while (currentHealth < maxHealth && !isDead) {
    Heal(healthRegenerationRate);
    co_await engine::Wait(settings.regenerationInterval);
  }
}

engine::Sequence TrainStates::ShieldRegeneration() {
  // hasShield is read again on each round because a Shield stat change can alter it while the
  // sequence waits.
  while (hasShield && currentShield < maxShield && !isDead) {
    HealShield(shieldRegenerationRate);
    co_await engine::Wait(settings.regenerationInterval);
  }
}

// ------------------------------------------------------------------ modes and destruction

void TrainStates::ActivatePassiveMode() {
  // The mode is set before the event is raised, so listeners already see the new one. TakeDamage
  // ignores hits while it is Passive.
  currentMode = TrainMode::Passive;
  OnPassiveModeEnter.Raise();
}

void TrainStates::ActivateActiveMode() {
  currentMode = TrainMode::Active;
  OnActiveModeEnter.Raise();
}

void TrainStates::Die() {
  if (isDead) return;
  // Set before the event, so a listener that damages the train or calls Die again is turned away.
  isDead = true;
  OnTrainDeath.Raise();
  for (int i = 0; i < settings.deathExplosionCount; ++i) {
    // Each explosion is its own sequence with a growing delay: an interval of 0.3 starts them at
    // 0, 0.3, 0.6 and so on.
    StartSequence(DelayedExplosion(static_cast<float>(i) * settings.deathExplosionInterval));
  }
  ShakeCamera(settings.deathShake);
  PlaySound(eSounds::Explosion);
  // The character goes down with the train: a revive or the failed level follows from there.
  if (auto* character = scene().FindObjectOfType<PlayerStates>()) character->Die();
}

engine::Sequence TrainStates::DelayedExplosion(float delay) {
  co_await engine::Wait(delay);
  engine::Random& random = scene().cosmeticRandom();
  const glm::vec3 p = random.InsideUnitSphere();
  // The random draw comes last, so it is made only when a critical effect exists. A higher
  // threshold makes the critical effect rarer.
  const bool useCritical = criticalDamageFX && *criticalDamageFX && random.Value() > settings.deathExplosionCriticalThreshold;
  const engine::ObjectTemplate* effect = useCritical ? criticalDamageFX : DeathFX;
  if (!effect || !*effect) co_return;
  const float r = settings.deathExplosionRadius;
  // Taking the absolute value of y keeps explosions from appearing below the train's position:
  // with a radius of 4, a y of -0.5 becomes +2.
  const glm::vec3 offset(r * p.x, std::abs(r * p.y), r * p.z);
  engine::GameObject& copy = scene().Instantiate(*effect, transform().Position() + offset, engine::math::kIdentity);
  // One factor for all three axes, drawn between the setting's x and y, varies the size without
  // distorting the effect.
  copy.transform().SetLocalScale(copy.transform().LocalScale() *
                                 random.Range(settings.deathExplosionScale.x, settings.deathExplosionScale.y));
  scene().Destroy(copy, settings.deathExplosionLifetime);
}

}  // namespace game
