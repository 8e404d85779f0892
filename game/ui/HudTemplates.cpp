/*
 * Registers the builder of the wave marker and holds the code that assembles it from the content's
 * look. The builder puts the layout size, the LevelUIProgress and its canvas group on the root,
 * then hangs a background below it that carries the rim, the boss face and the number. As each
 * part is created, its reference is stored in the marker, so the marker is fully wired when the
 * builder returns.
 */
#include "game/ui/HudTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/LevelUIProgress.h"
#include "game/scene/TemplateRegistry.h"
#include "game/ui/UiContent.h"

namespace game {

namespace {

engine::RectTransform& Centred(engine::GameObject& parent, const char* name, float size) {
  engine::GameObject& object = parent.scene().CreateObject(name, &parent.transform());
  engine::RectTransform& rect = engine::RectTransform::Of(object);
  rect.SetSizeDelta({size, size});
  return rect;
}

engine::Image& Picture(engine::GameObject& object, const std::string& sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  return image;
}

void BuildWaveMarker(engine::GameObject& root, const UiContent::WaveMarkerLook& look) {
  engine::RectTransform::Of(root).SetSizeDelta({look.size, look.size});
  // The size is given a second time as the preferred size, for a parent layout that goes by this
  // and not by the rect.
  auto& layout = root.AddComponent<engine::LayoutElement>();
  layout.SetPreferredWidth(look.size);
  layout.SetPreferredHeight(look.size);
  auto& marker = root.AddComponent<LevelUIProgress>();
  marker._CanvasGroup = &root.AddComponent<engine::CanvasGroup>();
  marker._DisabledBG = look.disabledSprite;
  marker._ActiveBG = look.activeSprite;
  marker._BossBG = look.bossSprite;
  marker.activeScale = look.activeScale;
  marker.inactiveScale = look.inactiveScale;

  engine::RectTransform& bg = Centred(root, "Background", look.backgroundSize);
  // The scale is set on the background and not on the root: rim, face and number are its children
  // and shrink with it, while the root keeps the size the layout sees.
  bg.transform().SetLocalScale(glm::vec3(look.inactiveScale));
  marker._BGImage = &Picture(bg.gameObject(), look.disabledSprite);
  // The progress rim fills around the marker as the wave's enemies die.
  engine::RectTransform& progress = Centred(bg.gameObject(), "Progress", look.backgroundSize);
  engine::Image& rim = Picture(progress.gameObject(), look.progressSprite);
  rim.SetColor(look.progressColor);
  rim.SetType(engine::Image::Type::Filled);
  rim.SetFillMethod(engine::Image::FillMethod::Radial360);
  rim.SetFillOrigin(2);
  rim.SetFillAmount(0.0f);
  marker._Progress = &rim;
  // The face is smaller than the background, so a rim of the full size stays visible around it: a
  // background of 100 gives a face of 60.
  engine::RectTransform& face = Centred(bg.gameObject(), "BossFace", 0.6f * look.backgroundSize);
  marker._BossFaceImage = &Picture(face.gameObject(), look.bossFaceSprite);
  // Dark under the white number, so both read.
  marker._BossFaceImage->SetColor(glm::vec4(0.25f, 0.03f, 0.05f, 0.9f));
  // Hidden until wanted; the marker already holds the image and can reach this object through it.
  face.gameObject().SetActive(false);
  engine::RectTransform& number = Centred(bg.gameObject(), "Wave", look.backgroundSize);
  auto& text = number.gameObject().AddComponent<engine::Text>();
  text.SetFontSize(look.fontSize);
  text.SetBold(true);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetWordWrap(false);
  text.SetColor(look.textColor);
  // The outline grows with the font: size 40 gives a width of 2.
  text.SetOutline(glm::vec4(0.0f, 0.0f, 0.0f, 0.8f), 0.05f * static_cast<float>(look.fontSize));
  text.SetRaycastTarget(false);
  marker._WaveText = &text;
}

}  // namespace

void HudTemplates::Register(TemplateRegistry& registry, const UiContent& content) {
  // The lambda keeps a copy of this pointer, not of the content, so each marker is built from the
  // look as it is at that moment.
  const UiContent* c = &content;
  registry.Register({"LevelUIProgress", [c](engine::GameObject& root) { BuildWaveMarker(root, c->waveMarker); }});
}

}  // namespace game
