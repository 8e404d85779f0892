#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"

namespace engine {
class Animator;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class EnemyMaterialLibrary;
struct EnemyDefinition;

// On an enemy's model: gives the model its own copy of the enemy material, dressed with the
// texture and colour of the enemy's colour definition, and plays the model's feedback on it: an
// emission flash and a squash-and-stretch when the enemy is hit, and a death colouring with an
// optional fade-out.
class EnemyPropertySetter : public engine::Component {
 public:
  // ---- hit flash
  bool useDamageEmissionEffect = true;
  glm::vec4 damageEmissionColor{1.0f};
  float damageEffectDuration = 0.3f;
  float emissionIntensity = 0.8f;
  // ---- squash
  bool useDeformationEffect = true;
  float squashStrength = 0.25f;
  float stretchStrength = 0.25f;
  float deformationDuration = 0.2f;
  float bounceBackStrength = 0.12f;
  engine::Ease squashEase = engine::Ease::OutQuint;
  engine::Ease bounceBackEase = engine::Ease::OutElastic;  // not used
  // ---- death
  bool useDeathEffect = true;
  glm::vec4 deathColor{0.5f, 0.5f, 0.5f, 1.0f};
  float deathEffectDuration = 1.5f;
  bool fadeOutOnDeath = true;
  float fadeOutDuration = 1.0f;
  engine::Ease deathColorEase = engine::Ease::InOutQuad;

  // ---- set on the template
  engine::Ref<engine::Renderer> mesh;      // the main body
  engine::Ref<engine::Renderer> meshBase;  // a second body part
  // Further parts dressed with the same material (a model of several primitive meshes).
  std::vector<engine::Ref<engine::Renderer>> skinRenderers;
  engine::Ref<engine::Animator> animator;
  const EnemyMaterialLibrary* materials = nullptr;  // where the catalogue's materials are found

  // ---- state
  std::shared_ptr<engine::Material> materialInstance;
  bool isInitialized = false;
  bool isDamageEffectActive = false;
  bool isDeformationActive = false;
  glm::vec3 originalScale{0.0f};
  glm::vec4 originalEmissionColor{0.0f, 0.0f, 0.0f, 1.0f};
  float originalEmissionIntensity = 0.0f;
  bool isDeathEffectActive = false;
  engine::TweenSequence deathColorTween;
  engine::Tween deathFadeTween;
  engine::TweenSequence deformationTween;
  EnemyType _enemyType = EnemyType::Normal;
  EnemyBehavior _behavior = EnemyBehavior::Normal;
  EnemyVariant _enemyVariant = EnemyVariant::Zombie_Basic;
  EnemyColorType _enemyColorType = EnemyColorType::Type1;

  void SetEnemiesProperties(EnemyType type, EnemyBehavior behavior, EnemyVariant variant, EnemyColorType color);
  // Initialises on the first call (the material copy) and dresses the material.
  void SetData(const EnemyDefinition& definition);

  engine::Animator* GetAnimator() const { return animator.Get(); }
  engine::Material* GetMaterialInstance() const { return materialInstance.get(); }
  bool IsDamageEffectActive() const { return isDamageEffectActive; }
  bool IsDeformationActive() const { return isDeformationActive; }
  bool IsDeathEffectActive() const { return isDeathEffectActive; }

  // Each returns whether it started; a missing argument takes the setter's own setting.
  bool ActivateDamageEffect(std::optional<glm::vec4> color = std::nullopt, std::optional<float> duration = std::nullopt,
                            std::optional<float> intensity = std::nullopt);
  bool ActivateDeformationEffect(std::optional<float> squash = std::nullopt, std::optional<float> stretch = std::nullopt,
                                 std::optional<float> duration = std::nullopt);
  // Both of the above (the squash with its own settings); true when either started.
  bool ActivateHitEffects(std::optional<glm::vec4> color = std::nullopt, std::optional<float> duration = std::nullopt,
                          std::optional<float> intensity = std::nullopt);
  bool ActivateDeathEffect(std::optional<glm::vec4> color = std::nullopt, std::optional<float> duration = std::nullopt);
  void ResetDeathEffect();
  void ResetDeformation();

  // How long the death effect of the current settings lasts (colouring, then the fade).
  float DeathEffectLength() const { return deathEffectDuration + (fadeOutOnDeath ? fadeOutDuration : 0.0f); }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Initialize(const EnemyDefinition& definition);
  void Dress(const EnemyDefinition& definition);
  engine::Sequence Flash(glm::vec4 color, float duration, float intensity);
  void SetRenderersVisible(bool visible);
  template <class Fn>
  void ForEachRenderer(Fn fn) const;
};

}  // namespace game
