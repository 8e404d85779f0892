#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/core/EnumNames.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"

namespace engine {
class Image;
}

namespace game {

class PostProcessVolume;
struct PostEffectSetting;

// The screen-wide effects: a damage vignette and a general one (full-screen images), two
// full-screen distortions (chromatic aberration and lens distortion, on the post-processing
// volume) and the slowing of game time. The enemy-death punch combines them; the character's
// and the train's health flash the damage vignette on every hit.
//
// The time slow changes the scene's time scale and the physics step with it (so physics keeps
// its rate in real time), runs on real time, and always ends at time scale 1 with the physics
// step it found at start, also when the manager is switched off while it runs.
class VisualsEffectsManager : public Singleton<VisualsEffectsManager> {
 public:
  enum class DeathEffectOptions : std::int32_t {
    None = 0,
    Vignette = 1,
    ChromaticAberration = 2,
    LensDistortion = 4,
    TimeSlowing = 8,
    CameraShake = 16,
    All = -1,
  };

  struct EnemyDeathEffectConfig {
    EnemyType enemyType = EnemyType::Normal;
    DeathEffectOptions effectOptions = DeathEffectOptions::All;
    glm::vec4 vignetteColor{1.0f};
    float vignetteMaxOpacity = 0.25f;
    float vignetteFadeInDuration = 0.1f;
    float vignetteFadeOutDuration = 0.1f;
    float chromaticIntensity = 1.0f;
    float chromaticFadeInDuration = 0.1f;
    float chromaticFadeOutDuration = 0.2f;
    float lensDistortionIntensity = 0.4f;
    float lensDistortionFadeInDuration = 0.1f;
    float lensDistortionFadeOutDuration = 0.2f;
    float timeScale = 0.3f;
    float timeSlowDuration = 0.15f;
    float timeReturnDuration = 0.3f;
    float shakeIntensity = 0.2f;
    float shakeDuration = 0.2f;
    int shakeVibrato = 5;
  };

  // A damage vignette request as it was made (whether or not it was strong enough to show).
  struct VignetteRequest {
    float damage = 0.0f;
    glm::vec4 color{0.0f};
    float maxOpacity = 0.0f;
    float fadeInDuration = 0.0f;
    float fadeOutDuration = 0.0f;
  };

  // Hits below this show no damage vignette.
  static constexpr float kVignetteDamageThreshold = 1.0f;
  // The physics step used when none was recorded.
  static constexpr float kFallbackFixedDeltaTime = 0.02f;

  // Set on the scene object.
  engine::Ref<engine::Image> damageVignette;
  engine::Ref<engine::Image> normalVignette;
  engine::Ref<PostProcessVolume> postProcessVolume;
  // Found at start on the volume; none when it has no such setting.
  PostEffectSetting* chromaticAberration = nullptr;
  PostEffectSetting* lensDistortion = nullptr;
  std::vector<EnemyDeathEffectConfig> enemyDeathConfigs;
  DeathEffectOptions m_DefaultDeathEffects = DeathEffectOptions::All;

  float defaultTimeScale = 0.3f;
  float defaultTimeSlowDuration = 0.15f;
  float defaultTimeReturnDuration = 0.3f;
  glm::vec4 defaultVignetteColor{1.0f};
  float defaultVignetteMaxOpacity = 0.1f;
  float defaultVignetteFadeInDuration = 0.1f;
  float defaultVignetteFadeOutDuration = 0.1f;
  float defaultChromaticIntensity = 1.0f;
  float defaultChromaticFadeInDuration = 0.1f;
  float defaultChromaticFadeOutDuration = 0.2f;
  float defaultLensDistortionIntensity = 0.4f;
  float defaultLensDistortionFadeInDuration = 0.1f;
  float defaultLensDistortionFadeOutDuration = 0.2f;
  float defaultShakeIntensity = 0.2f;
  float defaultShakeDuration = 0.2f;
  int defaultShakeVibrato = 5;

  // The physics step at start.
  float originalFixedDeltaTime = 0.0f;
  engine::SequenceHandle timeSlowSequence;

  // What was asked of the manager (read by tests and tools).
  int damageVignetteCount = 0;
  VignetteRequest lastDamageVignette;
  int deathEffectsPlayed = 0;
  DeathEffectOptions lastDeathEffects = DeathEffectOptions::None;

  // Fades the damage vignette in `vignetteColor` up to `maxOpacity` and back, for hits of at
  // least 1.
  void PlayDamageVignetteEffect(float damage, const glm::vec4& vignetteColor, float maxOpacity, float fadeInDuration,
                                float fadeOutDuration);
  // The same on the general vignette, whatever caused it.
  void PlayNormalVignetteEffect(const glm::vec4& vignetteColor, float maxOpacity, float fadeInDuration,
                                float fadeOutDuration);
  // Tweens the effect from its current intensity to `intensity`, then back to 0.
  void ModifyChromaticAberration(float intensity, float fadeInDuration, float fadeOutDuration);
  void ModifyLensDistortion(float intensity, float fadeInDuration, float fadeOutDuration);
  // Slows game time to `targetTimeScale` for `slowDuration` real seconds, then eases it back to
  // 1 over `returnDuration` real seconds. A new slow replaces a running one.
  void SlowTimeEffect(float targetTimeScale, float slowDuration, float returnDuration);
  bool IsTimeSlowing() const { return timeSlowSequence.Running(); }

  // The enemy-death punch: the effects the config's options name, with its values.
  void ApplyEnemyDeathEffects(const EnemyDeathEffectConfig& config);
  // The punch with the manager's defaults and the given options.
  void ApplyEnemyDeathEffects(DeathEffectOptions options);
  // The config of that enemy type: the first listed one, else one built from the defaults.
  EnemyDeathEffectConfig GetEnemyDeathConfig(EnemyType type) const;
  EnemyDeathEffectConfig DefaultConfig(DeathEffectOptions options) const;

 protected:
  void OnStartEvent() override;
  void OnDisableEvent() override;

 private:
  void FadeVignette(engine::Image& image, const glm::vec4& color, float maxOpacity, float fadeIn, float fadeOut);
  void TweenEffect(PostEffectSetting* setting, float intensity, float fadeIn, float fadeOut);
  // The physics step to scale from.
  float BaseFixedDeltaTime() const;
  void RestoreTime();
  engine::Sequence TimeSlow(float target, float slowDuration, float returnDuration);
};

constexpr VisualsEffectsManager::DeathEffectOptions operator|(VisualsEffectsManager::DeathEffectOptions a,
                                                              VisualsEffectsManager::DeathEffectOptions b) {
  return static_cast<VisualsEffectsManager::DeathEffectOptions>(static_cast<std::int32_t>(a) |
                                                                static_cast<std::int32_t>(b));
}
// Whether `set` holds `flag` (None is held by nothing).
constexpr bool HasOption(VisualsEffectsManager::DeathEffectOptions set,
                         VisualsEffectsManager::DeathEffectOptions flag) {
  const auto f = static_cast<std::int32_t>(flag);
  return f != 0 && (static_cast<std::int32_t>(set) & f) == f;
}

// Names of the single options, as content lists them.
inline constexpr std::array<std::string_view, 5> kDeathEffectOptionNames{
    "Vignette", "ChromaticAberration", "LensDistortion", "TimeSlowing", "CameraShake"};

}  // namespace game
