/*
 * Turns upgrade data into the character's live stats, then changes them through hits, heals, death
 * and revival. LoadStat fills the values at start and again for a stat announced through
 * OnStatChange; TakeDamage, Heal and their relatives then keep health and shield between zero and
 * the maximum and redraw the bars. Two flags steer the rest: Passive mode makes TakeDamage ignore
 * hits, and isDead stops the healing in Update. Die sets both, and Revive clears them after a
 * delay when a Revive perk could be used. Damage over time and the healing window run as sequences
 * that restart instead of stacking.
 */
#include "game/player/PlayerStates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FloatingText.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/PlaceholderAssets.h"
#include "game/core/UITools.h"
#include "game/perks/PerkManager.h"
#include "game/player/PlayerController.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/Weapon.h"
#include "game/rooms/EnemySpawner.h"
#include "game/services/SoundManager.h"
#include "game/ui/HudManager.h"

namespace game {

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kHealGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kShieldYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr std::string_view kHealingTalent = "Healing";

// A missing sheet reads as 0, which callers take as no shield or no regeneration. For health it
// would mean a maximum of 0, so LoadStat checks for the sheet before it gets here.
float PlayerStat(PlayerPropertyType type) {
  const PlayerData* sheet = DataManager::GetPlayerData();
  return sheet ? sheet->GetPropertyCurrentValue(type) : 0.0f;
}

// The casts drop the fraction instead of rounding, so 37.9 of 100 reads "37/100". The maximums
// loaded by LoadStat are already whole numbers.
std::string BarLabel(float current, float maximum) {
  return std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(maximum));
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

// The talent is matched by its exact name, and the first match decides. Missing talent data or no
// such entry counts as locked, so waves then open no healing window.
bool HealingTalentUnlocked() {
  const TalentsData* talents = DataManager::GetTalentsData();
  if (!talents) return false;
  for (const TalentData& talent : talents->allPerks) {
    if (talent.name == kHealingTalent) return talent.isUnlocked();
  }
  return false;
}

}  // namespace

// ------------------------------------------------------------------ life cycle

void PlayerStates::OnEnableEvent() {
  // Both callbacks capture this, so the subscriptions are kept as members and OnDisableEvent
  // resets them; a disabled character no longer reacts to stat changes or ended waves.
  statChange_ = OnStatChange.Subscribe([this](eStat stat) { LoadStat(stat); });
  waveEnded_ = EnemySpawner::OnWaveEnded.Subscribe([this](const WaveData& wave) { HandleWaveEnded(wave); });
}

void PlayerStates::OnDisableEvent() {
  statChange_.Reset();
  waveEnded_.Reset();
}

void PlayerStates::OnStartEvent() { LoadStatesData(); }

// A controller on the same object wins over the shared instance. The result can be null when
// neither exists, so callers must check it; Weapons() follows the same pattern.
PlayerController* PlayerStates::Controller() const {
  if (auto* own = gameObject().GetComponent<PlayerController>()) return own;
  return PlayerController::IsInstanceNull() ? nullptr : PlayerController::Instance();
}

WeaponsManager* PlayerStates::Weapons() const {
  if (auto* own = gameObject().GetComponent<WeaponsManager>()) return own;
  return WeaponsManager::IsInstanceNull() ? nullptr : WeaponsManager::Instance();
}

Weapon* PlayerStates::CurrentWeaponAsset() { return DataManager::GetWeapon(GameData::CurrentWeapon()); }

// ------------------------------------------------------------------ stats

void PlayerStates::LoadStatesData() {
  for (eStat stat : {eStat::Health, eStat::Shield, eStat::Speed, eStat::Radius, eStat::Heal}) LoadStat(stat);
  SetFillColor(healthSlider.Get(), HealthBarColor);
  SetFillColor(shieldSlider.Get(), ShieldBarColor);
}

// Radius passes the check below because its range comes from the current weapon, not from the
// sheet. The other stats would read 0 without a sheet, which would wipe out the health and shield
// in play.
void PlayerStates::LoadStat(eStat stat) {
  // Without the character's sheet there is nothing to reload from; the current values stay.
  if (stat != eStat::Radius && !DataManager::GetPlayerData()) return;
  switch (stat) {
    case eStat::Health:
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
    case eStat::Speed:
      maxSpeed = LoadSpeed();
      if (PlayerController* controller = Controller()) controller->SetSpeed(maxSpeed);
      break;
    case eStat::Radius:
      currentAttackRadius = LoadAttackRadius(true);
      break;
    case eStat::Heal: {
      const float health = PlayerStat(PlayerPropertyType::PlayerHealthRegeneration);
      const float shield = PlayerStat(PlayerPropertyType::PlayerShieldRegeneration);
      // A negative regeneration value becomes 0, and Heal and HealShield return at once for an
      // amount of 0, so such a stat simply turns that healing off.
      healHealthAmountHealZone = health > 0.0f ? health : 0.0f;
      healShieldAmountHealZone = shield > 0.0f ? shield : 0.0f;
      break;
    }
    default:
      break;
  }
}

bool PlayerStates::HasShield() const { return PlayerStat(PlayerPropertyType::PlayerShield) > 0.0f; }

int PlayerStates::LoadHealth() const { return engine::math::RoundToInt(PlayerStat(PlayerPropertyType::PlayerHealth)); }

int PlayerStates::LoadShield() const { return engine::math::RoundToInt(PlayerStat(PlayerPropertyType::PlayerShield)); }

float PlayerStates::LoadSpeed() const { return PlayerStat(PlayerPropertyType::PlayerSpeed); }

// Without a current weapon the old radius is returned, and neither the range image nor the weapons
// are touched. Otherwise the image is sized by diameter: a range of 5 gives a 10 by 10 rectangle.
float PlayerStates::LoadAttackRadius(bool updateWeapon) {
  Weapon* weapon = CurrentWeaponAsset();
  if (!weapon) return currentAttackRadius;
  const float range = weapon->weaponData.weaponUpgradeData.GetPropertyCurrentValue(WeaponPropertyType::Range);
  if (engine::Image* image = circleRadius.Get()) {
    if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) rect->SetSizeDelta({2.0f * range, 2.0f * range});
  }
  if (updateWeapon) {
    if (WeaponsManager* weapons = Weapons()) weapons->UpdateWeaponStates(*weapon);
  }
  return range;
}

// ------------------------------------------------------------------ bars and effects

void PlayerStates::RefreshHealthBar() {
  if (engine::Slider* bar = healthSlider.Get()) {
    bar->SetMaxValue(maxHealth);
    bar->SetValue(currentHealth);
  }
  const std::string label = BarLabel(currentHealth, maxHealth);
  SetLabel(currentHealthText, label);
  SetLabel(currentHealthText2, label);
}

void PlayerStates::RefreshShieldBar() {
  engine::Slider* bar = shieldSlider.Get();
  HudManager* hud = HudManager::IsInstanceNull() ? nullptr : HudManager::Instance();
  // The bar over the character shows only while there is a shield.
  if (bar && bar->gameObject().ActiveSelf() != hasShield) bar->gameObject().SetActive(hasShield);
  if (bar && hasShield) {
    if (hud) hud->ShowHUD(eHud::PlayerShield);
    bar->SetMaxValue(maxShield);
    bar->SetValue(currentShield);
    const std::string label = BarLabel(currentShield, maxShield);
    SetLabel(currentShieldText, label);
    SetLabel(currentShieldText2, label);
  } else if (hud) {
    hud->HideHUD(eHud::PlayerShield);
  }
}

void PlayerStates::SetFillColor(engine::Slider* bar, const glm::vec4& color) {
  if (!bar || !bar->FillRect()) return;
  if (auto* image = bar->FillRect()->gameObject().GetComponent<engine::Image>()) image->SetColor(color);
}

// A running punch is killed and the scale put back to the base first; a new punch would otherwise
// start from a half-finished scale and the bar would drift in size with rapid hits. Without a bar,
// onComplete is dropped and not called.
void PlayerStates::PunchBar(engine::Slider* bar, std::function<void()> onComplete) {
  if (!bar) return;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  engine::Transform& t = bar->transform();
  tweens.Kill(t);
  t.SetLocalScale(glm::vec3(settings.barBaseScale));
  engine::Tween punch = tweens.PunchScale(t, settings.barPunchStrength * transform().LocalScale(),
                                          settings.barPunchDuration, 1, 1.0f);
  if (onComplete) punch.OnComplete(std::move(onComplete));
}

void PlayerStates::ShowFloatingText(const std::string& text, const glm::vec4& color, float spread, float scale) {
  if (!FloatingText) return;
  // The random offset keeps numbers from quick successive hits apart: a spread of 2 places the
  // text up to 2 units from the character in any direction.
  const glm::vec3 at = transform().Position() + scene().cosmeticRandom().InsideUnitSphere() * spread;
  engine::GameObject& copy = scene().Instantiate(*FloatingText, at, engine::math::kIdentity);
  // The type needs its namespace here because the member FloatingText, the template pointer, hides
  // the class of the same name.
  if (auto* floating = copy.GetComponentInChildren<game::FloatingText>(true)) floating->SetUp(text, color, scale);
}

void PlayerStates::PlayDamageVignette(float damage, const glm::vec4& color) {
  if (VisualsEffectsManager::IsInstanceNull()) return;
  VisualsEffectsManager::Instance()->PlayDamageVignetteEffect(damage, color, settings.vignetteMaxOpacity,
                                                              settings.vignetteFadeIn, settings.vignetteFadeOut);
}

void PlayerStates::ShakeCamera(float duration, float amplitude, float frequency) {
  if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->Shake(duration, amplitude, frequency);
}

void PlayerStates::PlayDamageEffect() {
  if (engine::ParticleSystem* effect = damageEffect.Get()) effect->Play();
}

// ------------------------------------------------------------------ damage

void PlayerStates::TakeDamage(float damage) {
  // The negated comparison rejects zero, negative and NaN damage alike; a NaN let through would
  // spoil the health value for good.
  if (isDead || !(damage > 0.0f) || currentMode == PlayerMode::Passive) return;

  ShowFloatingText("- " + UITools::ConvertDecimalValue(damage), kRed, settings.floatingTextSpread,
                   settings.damageTextScale);
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::PlayerHit);

  if (hasShield && currentShield > 0.0f) {
    // A hit larger than the shield spills into health through a second call. The excess is taken
    // before the shield is zeroed, and the shield must be zero before the call so that it takes
    // the health branch. With shield 20 and health 100, a hit of 30 leaves an excess of 10, and
    // health ends at 90.
    if (damage > currentShield) {
      const float excess = damage - currentShield;
      currentShield = 0.0f;
      TakeDamage(excess);
    } else {
      currentShield -= damage;
    }
    engine::Slider* bar = shieldSlider.Get();
    SetFillColor(bar, kRed);
    // The flash ends later, so the callback holds a Ref and looks the bar up again at that point;
    // SetFillColor accepts null. The bar's normal colour is also read then, so a change made
    // during the flash is respected.
    engine::Ref<engine::Slider> barRef(bar);
    auto restore = [this, barRef] { SetFillColor(barRef.Get(), ShieldBarColor); };
    if (damage >= 1.0f) {
      PunchBar(bar, restore);
    } else if (bar) {
      // Too small to punch: the flash still fades back after a punch's time.
      engine::TweenSystem::For(scene()).DelayedCall(settings.barPunchDuration, restore, false, *this);
    }
    if (engine::ParticleSystem* effect = shieldEffect.Get()) effect->Play();
    RefreshShieldBar();
    PlayDamageVignette(damage, shieldVignetteColor);
    if (currentShield <= 0.0f) {
      // Clearing the flag sends later hits straight to health and stops shield healing in Update.
      // A hit exactly equal to the shield ends here too, with no spill. Only loading the Shield
      // stat sets the flag again.
      hasShield = false;
      if (!PerkManager::IsInstanceNull()) PerkManager::Instance()->RemovePerk(PerkType::PlayerArmor);
      RefreshShieldBar();  // the used-up shield leaves the display
    }
    if (damage > 1.0f) PlayDamageEffect();
  } else {
    currentHealth = std::max(currentHealth - damage, 0.0f);
    engine::Slider* bar = healthSlider.Get();
    SetFillColor(bar, kRed);
    engine::Ref<engine::Slider> barRef(bar);
    auto restore = [this, barRef] { SetFillColor(barRef.Get(), HealthBarColor); };
    // The thresholds differ slightly: damage of exactly 1 punches the bar but does not play the
    // damage effect, which needs more than 1. Small ticks thus stay visually quiet.
    if (damage >= 1.0f) {
      PunchBar(bar, restore);
    } else if (bar) {
      engine::TweenSystem::For(scene()).DelayedCall(settings.barPunchDuration, restore, false, *this);
    }
    RefreshHealthBar();
    if (damage > 1.0f) PlayDamageEffect();
    PlayDamageVignette(damage, kRed);
  }

  ShakeCamera(settings.hitShakeDuration, settings.hitShakeAmplitude, settings.hitShakeFrequency);
  // After a fatal spill from the shield, the inner call has already run Die, and the outer call
  // arrives here as well. The isDead check in Die makes the second call harmless.
  if (currentHealth <= 0.0f) {
    currentHealth = 0.0f;
    Die();
  }
}

void PlayerStates::DecreaseHealthDirect(float amount) {
  // Health already at zero is left alone, so Die is reached only by the loss that empties it.
  if (!(amount > 0.0f) || currentHealth <= 0.0f) return;
  currentHealth = std::max(currentHealth - amount, 0.0f);
  RefreshHealthBar();
  if (currentHealth <= 0.0f) Die();
}

void PlayerStates::ApplyPassiveDamage(float duration, float interval, float amount) {
  // A new application replaces the one still running, so damage over time from several sources
  // does not add up.
  StopSequence(passiveDamageSequence_);
  passiveDamageSequence_ = StartSequence(PassiveDamage(duration, interval, amount));
}

engine::Sequence PlayerStates::PassiveDamage(float duration, float interval, float amount) {
  float elapsed = 0.0f;
  // The first tick comes at once, and the end is exclusive: duration 3 and interval 1 hit at 0, 1
  // and 2 seconds. A duration of 0 gives no tick. Ticks that fall in Passive mode are lost, not
  // postponed, since elapsed advances regardless.
  while (elapsed < duration) {
    TakeDamage(amount);
    // Without a positive interval there is one tick only: it would never run out otherwise.
    if (!(interval > 0.0f)) co_return;
    co_await engine::Wait(interval);
    elapsed += interval;
  }
}

// ------------------------------------------------------------------ healing

void PlayerStates::Heal(float amount) {
  // There is no isDead check here because Revive heals while the character still counts as dead.
  if (!(amount > 0.0f) || currentHealth >= maxHealth) return;
  PunchBar(healthSlider.Get(), {});
  currentHealth += amount;
  // The text shows the amount asked for, before the cap below: healing 10 at 95 of 100 shows 10
  // but adds 5. RestoreHealthShieldToMax shows the missing part instead.
  ShowFloatingText("+ " + FormatNumber(amount, "F2"), kHealGreen, settings.floatingTextSpread, settings.healTextScale);
  currentHealth = std::min(currentHealth, maxHealth);
  RefreshHealthBar();
}

void PlayerStates::HealShield(float amount) {
  if (!(amount > 0.0f) || currentShield >= maxShield) return;
  PunchBar(shieldSlider.Get(), {});
  currentShield += amount;
  ShowFloatingText("+ " + FormatNumber(amount, "F2"), kShieldYellow, settings.floatingTextSpread,
                   settings.healTextScale);
  currentShield = std::min(currentShield, maxShield);
  RefreshShieldBar();
}

void PlayerStates::RestoreHealthShieldToMax() {
  if (currentHealth < maxHealth) {
    const float missing = maxHealth - currentHealth;
    PunchBar(healthSlider.Get(), {});
    currentHealth = maxHealth;
    ShowFloatingText("+ " + FormatNumber(missing, "F2"), kHealGreen, settings.floatingTextSpread,
                     settings.healTextScale);
    RefreshHealthBar();
  }
  if (currentShield < maxShield) {
    const float missing = maxShield - currentShield;
    PunchBar(shieldSlider.Get(), {});
    currentShield = maxShield;
    ShowFloatingText("+ " + FormatNumber(missing, "F2"), kShieldYellow, settings.floatingTextSpread,
                     settings.healTextScale);
    RefreshShieldBar();
  }
}

void PlayerStates::HandleWaveEnded(const WaveData& /*wave*/) {
  if (!HealingTalentUnlocked()) return;
  // The old window must stop first. If a wave ended 3 seconds into a 5 second window, the old
  // sequence would otherwise close the new one after 2 seconds.
  StopSequence(healingWindowSequence_);
  healingWindowSequence_ = StartSequence(HealingWindow());
}

engine::Sequence PlayerStates::HealingWindow() {
  canHealHealthOutside = true;
  co_await engine::WaitRealtime(settings.healingWindowDuration);
  canHealHealthOutside = false;
}

void PlayerStates::Update() {
  // The dead check matters between death and revival, when an open window could otherwise raise
  // health from zero before Revive runs.
  if (!canHealHealthOutside || isDead) return;
  const float dt = time().deltaTime;
  healthTimer += dt;
  if (currentHealth < maxHealth && healthTimer >= healRate) {
    Heal(healHealthAmountHealZone);
    // The timer restarts from zero and drops any overshoot: with healRate 0.5 and frames of 0.2,
    // heals come every 0.6 seconds. It keeps counting at full health, so the first heal after a
    // loss can come on the next frame.
    healthTimer = 0.0f;
  }
  if (hasShield) {
    shieldTimer += dt;
    if (currentShield < maxShield && shieldTimer >= healRate) {
      HealShield(healShieldAmountHealZone);
      shieldTimer = 0.0f;
    }
  }
}

// ------------------------------------------------------------------ modes, death, revive

void PlayerStates::ActivatePassiveMode() {
  currentMode = PlayerMode::Passive;
  OnPassiveModeEnter.Raise();
}

void PlayerStates::ActivateActiveMode() {
  currentMode = PlayerMode::Active;
  OnActiveModeEnter.Raise();
}

void PlayerStates::Die() {
  if (isDead) return;
  // The flag is set before the event is raised, so a listener that causes Die again gets no second
  // death, perk use or delayed call.
  isDead = true;
  OnPlayerDeath.Raise();
  ActivatePassiveMode();
  ShakeCamera(settings.deathShakeDuration, settings.deathShakeAmplitude, settings.deathShakeFrequency);

  const PerksData* perks = DataManager::GetPerksData();
  // The perk is spent at death, not when the revival happens. With one use held, this death leads
  // to Revive and the next one to the failed level. On failure isDead stays set.
  if (!perks || perks->GetCurrentUsage(PerkType::Revive) <= 0) {
    Invoke([] {
      if (!GameManager::IsInstanceNull()) GameManager::Instance()->LevelFailed();
    }, settings.levelFailedDelay);
    return;
  }
  // A revive uses one Revive perk up, so a held perk is one second chance, not immortality.
  perks->RemovePerkUsage(PerkType::Revive, 1);
  Invoke([this] { Revive(); }, settings.reviveDelay);
}

void PlayerStates::Revive() {
  // Health is zero at this point, so a maximum of 100 and a fraction of 0.5 bring the character
  // back with 50. Listeners of OnPlayerRevive see the new health but still find isDead set and
  // Passive mode on; hits count again only after the last step.
  Heal(maxHealth * settings.reviveHealthFraction);
  if (ReviveFX) scene().Instantiate(*ReviveFX, transform().Position(), engine::math::kIdentity);
  OnPlayerRevive.Raise();
  isDead = false;
  ActivateActiveMode();
}

}  // namespace game
