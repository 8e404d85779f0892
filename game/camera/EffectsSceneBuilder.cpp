/*
 * Turns loaded effects content into scene objects by two separate routes. BuildEffects creates its
 * objects at once and hands the vignettes and the volume to the manager it returns, which reaches
 * them through pointers. RegisterEffectTemplates creates no objects: it stores builder functions
 * that fill in a root object when they are called. Those functions read the content at that moment
 * through captured pointers, so the content has to stay in place for as long as they can be
 * called.
 */
#include "game/camera/EffectsSceneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/DeathBurstEffects.h"
#include "game/camera/EffectsContent.h"
#include "game/camera/FloatingText.h"
#include "game/camera/PostProcessVolume.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

engine::Image& Vignette(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                        const EffectsContent::Vignettes& look) {
  engine::GameObject& object = scene.CreateObject(name, &canvas.transform());
  object.AddComponent<engine::RectTransform>().FillParent();
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(look.sprite);
  // White leaves the sprite's own colours unchanged, and alpha 0 keeps the full-screen image
  // invisible until something raises it.
  image.SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  image.SetRaycastTarget(false);  // touches go through to the game
  return image;
}

void BuildFloatingText(engine::GameObject& root, const EffectsContent::FloatingTextLook& look) {
  auto& floating = root.AddComponent<FloatingText>();
  floating.fadeDuration = look.fadeDuration;
  floating.riseHeight = look.riseHeight;
  floating.riseDuration = look.riseDuration;
  floating.punchDuration = look.punchDuration;
  floating.lifetime = look.lifetime;
  floating.faceCamera = look.faceCamera;

  engine::GameObject& canvasObject = root.scene().CreateObject("Canvas", &root.transform());
  // The canvas is laid out in its own units and shrunk to world size: with unitsPerMeter 100 the
  // scale is 0.01, so a canvas 200 units wide spans 2 metres under a root of scale 1. The value
  // must not be zero.
  canvasObject.transform().SetLocalScale(glm::vec3(1.0f / look.unitsPerMeter));
  canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  engine::RectTransform::Of(canvasObject).SetSizeDelta(look.size);

  engine::GameObject& textObject = root.scene().CreateObject("Text", &canvasObject.transform());
  textObject.AddComponent<engine::RectTransform>().FillParent();
  auto& text = textObject.AddComponent<engine::Text>();
  text.SetFontSize(look.fontSize);
  text.SetBold(look.bold);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetWordWrap(false);
  text.SetRaycastTarget(false);
  text.SetOutline(look.outlineColor, look.outlineWidth);
  // FloatingText reaches its label through this reference, so it has to point at the text of this
  // same root.
  floating._text = &text;
}

}  // namespace

VisualsEffectsManager& BuildEffects(engine::Scene& scene, const EffectsContent& content,
                                    const TemplateRegistry* templates) {
  engine::GameObject& canvasObject = scene.CreateObject("EffectsCanvas");
  canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(content.vignettes.sortingOrder);
  engine::Image& damage = Vignette(scene, canvasObject, "DamageVignette", content.vignettes);
  engine::Image& normal = Vignette(scene, canvasObject, "NormalVignette", content.vignettes);

  auto& volume = scene.CreateObject("PostProcessVolume").AddComponent<PostProcessVolume>();
  // Add returns the setting a kind already has, so a kind listed twice still gives one setting.
  for (PostEffectKind kind : content.postEffects) volume.Add(kind);

  auto& manager = scene.CreateObject("VisualsEffectsManager").AddComponent<VisualsEffectsManager>();
  content.manager.ApplyTo(manager);
  manager.damageVignette = &damage;
  manager.normalVignette = &normal;
  manager.postProcessVolume = &volume;
  // Both a registry and a burst name are needed; without either, no DeathBurstEffects object
  // exists in the scene.
  if (templates && !content.enemyDeathBurst.empty()) {
    auto& bursts = scene.CreateObject("DeathBurstEffects").AddComponent<DeathBurstEffects>();
    bursts.burst = templates->FindTemplate(content.enemyDeathBurst);
  }
  return manager;
}

void RegisterEffectTemplates(TemplateRegistry& registry, const EffectsContent& content) {
  const EffectsContent* source = &content;
  registry.Register(
      {"FloatingText", [source](engine::GameObject& root) { BuildFloatingText(root, source->floatingText); }});
  for (const ParticleEffect& effect : content.particleEffects) {
    // The address is that of the element in the content's own list, not of a copy. Anything that
    // moves or destroys the elements would leave the registered builder with a dangling pointer.
    const ParticleEffect* e = &effect;
    registry.Register({effect.name, [e](engine::GameObject& root) { e->Build(root); }});
  }
}

}  // namespace game
