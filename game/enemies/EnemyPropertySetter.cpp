/*
 * Dresses an enemy's model and plays its hit and death effects on one private copy of a material
 * that the model's renderers share. The first SetData makes that copy, and every SetData then
 * writes texture and colour into it. SetEnemiesProperties has to come before SetData, because the
 * default texture is looked up by the stored variant. Flash, squash and death each have an active
 * flag that refuses a second start until the effect ends or is reset. Flash and death both write
 * to the shared copy, while the squash only changes the transform's scale.
 */
#include "game/enemies/EnemyPropertySetter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/DataManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyDefinition.h"
#include "game/enemies/EnemyMaterialLibrary.h"

namespace game {

namespace {
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kBaseColor = "_BaseColor";
constexpr const char* kBaseMap = "_BaseMap";
constexpr const char* kEmission = "_EMISSION";
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

// Visits mesh, then meshBase, then the skin renderers, skipping unset references and any renderer
// already visited as mesh or meshBase. A renderer listed twice in skinRenderers is visited twice,
// so fn should be harmless to repeat, as assigning a material or an enabled flag is.
template <class Fn>
void EnemyPropertySetter::ForEachRenderer(Fn fn) const {
  if (engine::Renderer* r = mesh.Get()) fn(*r);
  if (engine::Renderer* r = meshBase.Get(); r && r != mesh.Get()) fn(*r);
  for (const engine::Ref<engine::Renderer>& ref : skinRenderers) {
    engine::Renderer* r = ref.Get();
    if (r && r != mesh.Get() && r != meshBase.Get()) fn(*r);
  }
}

void EnemyPropertySetter::Awake() { originalScale = transform().LocalScale(); }

void EnemyPropertySetter::OnDisable() {
  ResetDeformation();
  // A flash cut short by switching the model off leaves the material as it was before it.
  if (isDamageEffectActive && materialInstance) {
    materialInstance->SetEmissionColor(originalEmissionColor);
    if (originalEmissionIntensity <= 0.01f) materialInstance->SetEmissionEnabled(false);
  }
  // A flash that is cut short does not reach its own clearing of this flag, and a flag left set
  // would make ActivateDamageEffect refuse from then on.
  isDamageEffectActive = false;
}

void EnemyPropertySetter::SetEnemiesProperties(EnemyType type, EnemyBehavior behavior, EnemyVariant variant,
                                               EnemyColorType color) {
  _enemyType = type;
  _behavior = behavior;
  _enemyVariant = variant;
  _enemyColorType = color;
}

void EnemyPropertySetter::SetData(const EnemyDefinition& definition) {
  if (!isInitialized) Initialize(definition);
  Dress(definition);
}

// Runs once per component, so a later definition changes texture and colour but keeps the material
// chosen by the first. Without a catalogue, customMaterial is the name looked up for either
// material type.
void EnemyPropertySetter::Initialize(const EnemyDefinition& definition) {
  const EnemiesData* catalogue = DataManager::GetEnemiesData();
  const std::string& name = definition.MaterialType == EnemyMaterialType::Custom
                                ? definition.customMaterial
                                : (catalogue ? catalogue->DefaultEnemyMaterial : definition.customMaterial);
  std::shared_ptr<const engine::Material> source = materials ? materials->Find(name) : nullptr;
  if (!source) {
    // Without the named material the model keeps the one its main part was built with.
    if (engine::Renderer* r = mesh.Get()) source = r->sharedMaterial();
  }
  if (source) {
    // The copy keeps this enemy's tint, flash and fade away from others using the same source, and
    // sharing it between the renderers lets one write change the whole model.
    materialInstance = std::make_shared<engine::Material>(*source);
    materialInstance->SetName(source->Name() + " (Instance)");
    ForEachRenderer([this](engine::Renderer& r) { r.SetSharedMaterial(materialInstance); });
    if (materialInstance->HasProperty(kEmissionColor)) {
      originalEmissionColor = materialInstance->GetColor(kEmissionColor);
      // The brightest channel counts and alpha is ignored: (0.0, 0.4, 0.1) gives 0.4. At 0.01 or
      // less the material is treated as not glowing, and emission is switched off again after a
      // flash.
      originalEmissionIntensity = std::max({originalEmissionColor.r, originalEmissionColor.g, originalEmissionColor.b});
    } else {
      originalEmissionColor = kBlack;
      originalEmissionIntensity = 0.0f;
    }
  }
  // Zero stands for a scale not yet taken, which can be the case if SetData runs before Awake.
  if (originalScale == glm::vec3(0.0f)) originalScale = transform().LocalScale();
  // Set even when no material was found; materialInstance then stays null, and Dress, the flash
  // and the death effect do nothing.
  isInitialized = true;
}

void EnemyPropertySetter::Dress(const EnemyDefinition& definition) {
  if (!materialInstance) return;
  const EnemiesData* catalogue = DataManager::GetEnemiesData();
  const std::string texture = definition.TextureType == EnemyTextureType::Custom
                                  ? definition.texture
                                  : (catalogue ? catalogue->GetEnemyDefaultTexture(_enemyVariant) : std::string());
  materialInstance->SetTexture(kBaseMap, texture);
  materialInstance->SetColor(kBaseColor, definition.enemyColor);
}

// ---------------------------------------------------------------------------------------------
// Hit flash

bool EnemyPropertySetter::ActivateDamageEffect(std::optional<glm::vec4> color, std::optional<float> duration,
                                               std::optional<float> intensity) {
  if (isDamageEffectActive || !isInitialized || !useDamageEmissionEffect || !materialInstance) return false;
  if (!IsActiveAndEnabled()) return false;
  StartSequence(Flash(color.value_or(damageEmissionColor), duration.value_or(damageEffectDuration),
                      intensity.value_or(emissionIntensity)));
  return true;
}

engine::Sequence EnemyPropertySetter::Flash(glm::vec4 color, float duration, float intensity) {
  // The material is held for the whole flash, whatever happens to the model meanwhile.
  std::shared_ptr<engine::Material> material = materialInstance;
  isDamageEffectActive = true;
  material->SetEmissionEnabled(true);
  const glm::vec4 start = material->HasProperty(kEmissionColor) ? material->GetColor(kEmissionColor) : kBlack;
  // Intensity may push channels above 1: (1.0, 0.2, 0.2) at intensity 2 becomes (2.0, 0.4, 0.4).
  const glm::vec4 goal = color * intensity;
  // Half the time goes to the rise and half to the fall: a duration of 0.2 gives 0.1 seconds each.
  // With a duration of zero both loops are skipped, so elapsed / half never divides by zero.
  const float half = duration * 0.5f;

  float elapsed = 0.0f;
  while (elapsed < half) {
    material->SetEmissionColor(start + (goal - start) * std::min(1.0f, elapsed / half));
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
  }
  // The loop ends without drawing the full value, so the peak is set exactly here before the fall
  // starts.
  material->SetEmissionColor(goal);
  elapsed = 0.0f;
  while (elapsed < half) {
    material->SetEmissionColor(goal + (start - goal) * std::min(1.0f, elapsed / half));
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
  }
  material->SetEmissionColor(kBlack);
  if (originalEmissionIntensity <= 0.01f) material->SetEmissionEnabled(false);
  isDamageEffectActive = false;
}

// ---------------------------------------------------------------------------------------------
// Squash

bool EnemyPropertySetter::ActivateDeformationEffect(std::optional<float> squash, std::optional<float> stretch,
                                                    std::optional<float> duration) {
  if (isDeformationActive || !useDeformationEffect) return false;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  deformationTween.Kill();
  const float s = squash.value_or(squashStrength);
  const float t = stretch.value_or(stretchStrength);
  // Each of the three steps takes 0.4 of the duration, so 0.5 seconds gives 0.2 per step and 0.6
  // in all.
  const float step = 0.4f * duration.value_or(deformationDuration);
  const float b = bounceBackStrength;
  const glm::vec3 o = originalScale;
  engine::Transform& model = transform();
  isDeformationActive = true;
  deformationTween = tweens.Sequence(*this);
  // Targets are built from the original scale, not the current one, so repeated hits do not add
  // up. With scale 1, stretch 0.2 and squash 0.3 the model goes to (1.2, 0.7, 1.2); a bounce of
  // 0.1 then takes it to (0.95, 1.1, 0.95).
  deformationTween.Append(tweens.Scale(model, {o.x * (1 + t), o.y * (1 - s), o.z * (1 + t)}, step).SetEase(squashEase));
  deformationTween.Append(
      tweens.Scale(model, {o.x * (1 - 0.5f * b), o.y * (1 + b), o.z * (1 - 0.5f * b)}, step).SetEase(squashEase));
  deformationTween.Append(tweens.Scale(model, o, step).SetEase(engine::Ease::OutBack));
  deformationTween.OnComplete([this] {
    isDeformationActive = false;
    transform().SetLocalScale(originalScale);
  });
  return true;
}

void EnemyPropertySetter::ResetDeformation() {
  deformationTween.Kill();
  // A zero scale means none was taken yet, and writing it would collapse the model to nothing.
  if (originalScale != glm::vec3(0.0f)) transform().SetLocalScale(originalScale);
  isDeformationActive = false;
}

bool EnemyPropertySetter::ActivateHitEffects(std::optional<glm::vec4> color, std::optional<float> duration,
                                             std::optional<float> intensity) {
  // Both calls are made before the results are combined; written as one || expression, a started
  // flash would keep the squash from running.
  const bool flash = ActivateDamageEffect(color, duration, intensity);
  const bool squash = ActivateDeformationEffect();
  return flash || squash;
}

// ---------------------------------------------------------------------------------------------
// Death

bool EnemyPropertySetter::ActivateDeathEffect(std::optional<glm::vec4> color, std::optional<float> duration) {
  if (isDeathEffectActive || !isInitialized || !useDeathEffect || !materialInstance) return false;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  deathColorTween.Kill();
  deathFadeTween.Kill();
  engine::Material& material = *materialInstance;
  const glm::vec4 target = color.value_or(deathColor);
  isDeathEffectActive = true;
  deathColorTween = tweens.Sequence(*this);
  deathColorTween.Append(
      engine::MaterialTweens::BaseColor(tweens, material, target, duration.value_or(deathEffectDuration))
          .SetEase(deathColorEase));
  if (fadeOutOnDeath) {
    // Alpha shows only on a transparent surface, so the switch comes before the fade, and alpha is
    // set to 1 so that the model starts out solid.
    material.SetSurface(engine::SurfaceType::Transparent);
    glm::vec4 current = material.BaseColor();
    current.a = 1.0f;
    material.SetBaseColor(current);
    deathFadeTween = engine::MaterialTweens::BaseColor(tweens, material, {target.r, target.g, target.b, 0.0f},
                                                       fadeOutDuration)
                         .SetEase(engine::Ease::InQuad);
    // Appended to the colour sequence, so the fade follows the tint and the completion handler
    // below waits for both.
    deathColorTween.Append(deathFadeTween);
  }
  deathColorTween.OnComplete([this] {
    isDeathEffectActive = false;
    // Without the fade the model stays visible in its death colour.
    if (fadeOutOnDeath) SetRenderersVisible(false);
  });
  return true;
}

void EnemyPropertySetter::SetRenderersVisible(bool visible) {
  ForEachRenderer([visible](engine::Renderer& r) { r.SetEnabled(visible); });
}

// Makes the model visible and opaque again and allows another death effect. The base colour is not
// touched here; Dress writes it on the next SetData.
void EnemyPropertySetter::ResetDeathEffect() {
  deathColorTween.Kill();
  deathFadeTween.Kill();
  isDeathEffectActive = false;
  SetRenderersVisible(true);
  if (materialInstance) {
    materialInstance->SetSurface(engine::SurfaceType::Opaque);
    materialInstance->SetRenderQueue(-1);
  }
}

}  // namespace game
