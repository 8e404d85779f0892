/*
 * Plays short screen-wide feedback: tweened image opacities, tweened effect intensities and a
 * coroutine that scales game time. A death punch takes a config and starts one effect for each
 * option bit it holds, through the same methods other callers use. A new request on a target
 * replaces the one still running there instead of stacking. OnStartEvent has to come first, since
 * it finds the effect settings and records the physics step; until then the distortions do nothing
 * and the slow works from the fallback step.
 */
#include "game/camera/VisualsEffectsManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PostProcessVolume.h"

namespace game {

namespace {

// A NaN fails the comparison as well and becomes 0.
float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }

}  // namespace

void VisualsEffectsManager::OnStartEvent() {
  if (PostProcessVolume* volume = postProcessVolume.Get()) {
    chromaticAberration = volume->TryGet(PostEffectKind::ChromaticAberration);
    lensDistortion = volume->TryGet(PostEffectKind::LensDistortion);
    if (chromaticAberration) chromaticAberration->intensity = 0.0f;
    if (lensDistortion) lensDistortion->intensity = 0.0f;
  }
  // This has to be read at normal speed: a step read during a slow would become the base of every
  // later one.
  originalFixedDeltaTime = scene().time().fixedDeltaTime;
}

void VisualsEffectsManager::OnDisableEvent() {
  // The sequence stops with its owner; the time it changed must not stay slowed.
  if (timeSlowSequence.Running()) {
    // The coroutine restores time only in its last lines, which a stopped run does not reach.
    timeSlowSequence.Stop();
    RestoreTime();
  }
}

// ------------------------------------------------------------------ vignettes

void VisualsEffectsManager::FadeVignette(engine::Image& image, const glm::vec4& color, float maxOpacity, float fadeIn,
                                         float fadeOut) {
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  tweens.Kill(image);  // a flash still fading would fight this one
  // The alpha of the given colour is dropped; only maxOpacity decides how strong the flash gets.
  image.SetColor(glm::vec4(glm::vec3(color), 0.0f));
  // The lambdas outlive this call, so they capture a pointer to the image itself.
  engine::Image* img = &image;
  auto get = [img] { return img->Alpha(); };
  auto set = [img](float a) { img->SetAlpha(a); };
  // With an opacity of 0.1 and fades of 0.1 s, alpha rises from 0 to 0.1 and is back at 0 after
  // 0.2 s.
  tweens.Sequence(image)
      .Append(tweens.Float(image, get, set, std::clamp(maxOpacity, 0.0f, 1.0f), NonNegative(fadeIn)))
      .Append(tweens.Float(image, get, set, 0.0f, NonNegative(fadeOut)));
}

void VisualsEffectsManager::PlayDamageVignetteEffect(float damage, const glm::vec4& vignetteColor, float maxOpacity,
                                                     float fadeInDuration, float fadeOutDuration) {
  // Counted and stored before the threshold test, so hits too weak to show are recorded too.
  ++damageVignetteCount;
  lastDamageVignette = {damage, vignetteColor, maxOpacity, fadeInDuration, fadeOutDuration};
  if (damage < kVignetteDamageThreshold) return;
  if (engine::Image* image = damageVignette.Get()) {
    FadeVignette(*image, vignetteColor, maxOpacity, fadeInDuration, fadeOutDuration);
  }
}

void VisualsEffectsManager::PlayNormalVignetteEffect(const glm::vec4& vignetteColor, float maxOpacity,
                                                     float fadeInDuration, float fadeOutDuration) {
  if (engine::Image* image = normalVignette.Get()) {
    FadeVignette(*image, vignetteColor, maxOpacity, fadeInDuration, fadeOutDuration);
  }
}

// ------------------------------------------------------------------ full-screen distortions

void VisualsEffectsManager::TweenEffect(PostEffectSetting* setting, float intensity, float fadeIn, float fadeOut) {
  PostProcessVolume* volume = postProcessVolume.Get();
  // The setting lives inside the volume, so the pointer is used only while the volume reference
  // still resolves.
  if (!setting || !volume) return;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // The target names the setting as well as the volume, so the kill is aimed at this effect and
  // not at the other one on the same volume.
  const engine::TweenTarget target(setting, *volume);
  tweens.Kill(target);
  auto get = [setting] { return setting->intensity; };
  auto set = [setting](float v) { setting->intensity = v; };
  // Unlike the vignette, nothing is set to 0 first, so an interrupted effect continues from its
  // present strength without a jump. The intensity is not clamped.
  tweens.Sequence(target)
      .Append(tweens.Float(target, get, set, intensity, NonNegative(fadeIn)))
      .Append(tweens.Float(target, get, set, 0.0f, NonNegative(fadeOut)));
}

void VisualsEffectsManager::ModifyChromaticAberration(float intensity, float fadeInDuration, float fadeOutDuration) {
  TweenEffect(chromaticAberration, intensity, fadeInDuration, fadeOutDuration);
}

void VisualsEffectsManager::ModifyLensDistortion(float intensity, float fadeInDuration, float fadeOutDuration) {
  TweenEffect(lensDistortion, intensity, fadeInDuration, fadeOutDuration);
}

// ------------------------------------------------------------------ time slow

float VisualsEffectsManager::BaseFixedDeltaTime() const {
  return originalFixedDeltaTime > 0.0f ? originalFixedDeltaTime : kFallbackFixedDeltaTime;
}

void VisualsEffectsManager::RestoreTime() {
  engine::Time& t = scene().time();
  // Writes 1 outright, not the scale that was in force before the slow.
  t.timeScale = 1.0f;
  t.fixedDeltaTime = BaseFixedDeltaTime();
}

void VisualsEffectsManager::SlowTimeEffect(float targetTimeScale, float slowDuration, float returnDuration) {
  // The old run must end first, or two coroutines would write the time scale in turn. Time is not
  // restored in between, so the new slow takes over from the scale the old one had reached.
  timeSlowSequence.Stop();
  timeSlowSequence = StartSequence(TimeSlow(std::max(targetTimeScale, 0.0f), slowDuration, returnDuration));
}

engine::Sequence VisualsEffectsManager::TimeSlow(float target, float slowDuration, float returnDuration) {
  engine::Time& t = scene().time();
  const float step = BaseFixedDeltaTime();
  if (!engine::math::Approximately(t.timeScale, target)) {
    t.timeScale = target;
    // With a step of 0.02 and a target of 0.3 the physics step becomes 0.006.
    t.fixedDeltaTime = step * target;
  }
  // A wait in game time would be stretched by the slow itself: 0.15 s at scale 0.3 would last 0.5
  // real seconds.
  co_await engine::WaitRealtime(slowDuration);

  const double begin = t.unscaledTime;
  // A return duration of 0 or less skips the loop, which also keeps the division below away from
  // zero, and time jumps straight back to 1.
  while (returnDuration > 0.0f) {
    const double elapsed = t.unscaledTime - begin;
    if (elapsed >= returnDuration) break;
    const float p = static_cast<float>(elapsed / returnDuration);
    // Quadratic ease-out, fast at first. Halfway, p = 0.5 gives e = 0.75, so a target of 0.3 has
    // already climbed to 0.3 + 0.7 * 0.75 = 0.825.
    const float e = engine::math::Clamp01(1.0f - (1.0f - p) * (1.0f - p));
    t.timeScale = target + (1.0f - target) * e;
    t.fixedDeltaTime = step * t.timeScale;
    co_await engine::NextFrame();
  }
  // The loop breaks before p reaches 1, so the exact final values are set here.
  RestoreTime();
  timeSlowSequence = {};
}

// ------------------------------------------------------------------ enemy-death punch

VisualsEffectsManager::EnemyDeathEffectConfig VisualsEffectsManager::DefaultConfig(DeathEffectOptions options) const {
  // The manager's defaults replace the struct's own initial values, which can differ (vignette
  // opacity 0.25 there, 0.1 here). The enemy type stays Normal until the caller sets it.
  EnemyDeathEffectConfig c;
  c.effectOptions = options;
  c.vignetteColor = defaultVignetteColor;
  c.vignetteMaxOpacity = defaultVignetteMaxOpacity;
  c.vignetteFadeInDuration = defaultVignetteFadeInDuration;
  c.vignetteFadeOutDuration = defaultVignetteFadeOutDuration;
  c.chromaticIntensity = defaultChromaticIntensity;
  c.chromaticFadeInDuration = defaultChromaticFadeInDuration;
  c.chromaticFadeOutDuration = defaultChromaticFadeOutDuration;
  c.lensDistortionIntensity = defaultLensDistortionIntensity;
  c.lensDistortionFadeInDuration = defaultLensDistortionFadeInDuration;
  c.lensDistortionFadeOutDuration = defaultLensDistortionFadeOutDuration;
  c.timeScale = defaultTimeScale;
  c.timeSlowDuration = defaultTimeSlowDuration;
  c.timeReturnDuration = defaultTimeReturnDuration;
  c.shakeIntensity = defaultShakeIntensity;
  c.shakeDuration = defaultShakeDuration;
  c.shakeVibrato = defaultShakeVibrato;
  return c;
}

VisualsEffectsManager::EnemyDeathEffectConfig VisualsEffectsManager::GetEnemyDeathConfig(EnemyType type) const {
  for (const EnemyDeathEffectConfig& c : enemyDeathConfigs) {
    // A listed config is returned whole with its own options; m_DefaultDeathEffects counts only
    // for types that are not listed.
    if (c.enemyType == type) return c;
  }
  EnemyDeathEffectConfig c = DefaultConfig(m_DefaultDeathEffects);
  c.enemyType = type;
  return c;
}

void VisualsEffectsManager::ApplyEnemyDeathEffects(DeathEffectOptions options) {
  ApplyEnemyDeathEffects(DefaultConfig(options));
}

void VisualsEffectsManager::ApplyEnemyDeathEffects(const EnemyDeathEffectConfig& config) {
  ++deathEffectsPlayed;
  lastDeathEffects = config.effectOptions;
  // Each bit is tested separately, so options combine freely: 8 | 16 = 24 slows time and shakes
  // the camera only, while All (-1) has every bit set and passes each test.
  const DeathEffectOptions o = config.effectOptions;
  if (HasOption(o, DeathEffectOptions::Vignette)) {
    PlayNormalVignetteEffect(config.vignetteColor, config.vignetteMaxOpacity, config.vignetteFadeInDuration,
                             config.vignetteFadeOutDuration);
  }
  if (HasOption(o, DeathEffectOptions::ChromaticAberration)) {
    ModifyChromaticAberration(config.chromaticIntensity, config.chromaticFadeInDuration,
                              config.chromaticFadeOutDuration);
  }
  if (HasOption(o, DeathEffectOptions::LensDistortion)) {
    ModifyLensDistortion(config.lensDistortionIntensity, config.lensDistortionFadeInDuration,
                         config.lensDistortionFadeOutDuration);
  }
  // The shake is skipped when no camera manager exists; the other effects still play.
  if (HasOption(o, DeathEffectOptions::CameraShake) && !CameraManager::IsInstanceNull()) {
    CameraManager::Instance()->Shake(config.shakeDuration, static_cast<float>(config.shakeVibrato),
                                     config.shakeIntensity);
  }
  if (HasOption(o, DeathEffectOptions::TimeSlowing)) {
    SlowTimeEffect(config.timeScale, config.timeSlowDuration, config.timeReturnDuration);
  }
}

}  // namespace game
