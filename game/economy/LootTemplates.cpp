/*
 * Builds the objects that show loot, entirely in code. Register hands the registry five callbacks,
 * each of which fills an empty root object with components when its template is built. DressEnemy
 * then copies the look's numbers into an EnemyResourcesManager, looks up four of those templates
 * by name and builds the panel over the health bar. Register therefore has to run on the same
 * registry before DressEnemy, or the lookups cannot find these entries. The small helpers at the
 * top keep anchoring, pictures and text alike across all builders.
 */
#include "game/economy/LootTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/FXController.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/economy/FlyingUiCoin.h"
#include "game/economy/LootLook.h"
#include "game/economy/ResourceItemAnimation.h"
#include "game/player/FaceCamera.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  return parent.scene().CreateObject(name, &parent.transform());
}

// Both anchors are set to the same point, so the size delta is the real size of the rectangle and
// does not stretch with the parent.
engine::RectTransform& Rect(engine::GameObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                            glm::vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Of(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// The raycast target is off so that loot pictures do not catch pointer input meant for the
// controls behind them. Aspect is kept by default; a caller that needs stretching switches it off
// on the returned image.
engine::Image& Picture(engine::GameObject& object, const glm::vec4& color = glm::vec4(1.0f)) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

engine::Text& Label(engine::GameObject& object, int fontSize, const glm::vec4& color, const glm::vec4& outline,
                    float outlineWidth) {
  auto& text = object.AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetBold(true);
  text.SetWordWrap(false);
  text.SetAlignment(engine::TextAnchor::MiddleLeft);
  text.SetColor(color);
  text.SetOutline(outline, outlineWidth);
  text.SetRaycastTarget(false);
  return text;
}

// A world-space canvas `unitsPerMeter` canvas units to the metre, turned toward the camera.
engine::GameObject& Billboard(engine::GameObject& parent, const std::string& name, float unitsPerMeter,
                              glm::vec2 size) {
  engine::GameObject& object = Child(parent, name);
  // Scales canvas units down to metres: at 100 units per metre a 224 unit wide canvas comes out
  // 2.24 m wide under an unscaled parent.
  object.transform().SetLocalScale(glm::vec3(1.0f / unitsPerMeter));
  object.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  engine::RectTransform::Of(object).SetSizeDelta(size);
  object.AddComponent<FaceCamera>();
  return object;
}

void BuildItem(engine::GameObject& root, const LootLook& look) {
  auto& animation = root.AddComponent<ResourceItemAnimation>();
  animation.settings = look.item.motion;
  // The icon stands on the ground where the item lands.
  engine::GameObject& icon = Billboard(root, "Icon", 100.0f / look.item.size, {100.0f, 100.0f});
  // With a size of 0.6 the canvas gets 166.7 units per metre, so its 100 units span 0.6 m. Raising
  // it by half of that, 0.3 m, puts the lower edge at the root's height.
  icon.transform().SetLocalPosition({0.0f, 0.5f * look.item.size, 0.0f});
  engine::GameObject& picture = Child(icon, "Picture");
  engine::RectTransform::Of(picture).FillParent();
  // The picture has no sprite yet; ResourceItemAnimation::Initialize sets it through this
  // reference once the resource type is known.
  animation.icon = &Picture(picture);
}

// Makes only the empty, camera-facing holder; its lines come from the separate LootLabelLine
// template. The canvas group gives the holder one alpha for everything beneath it.
void BuildLabel(engine::GameObject& root, const LootLook& look) {
  const LootLook::Label& l = look.label;
  engine::GameObject& lines = Billboard(root, "Lines", l.unitsPerMeter, {4.0f * l.iconSize, 2.0f * l.iconSize});
  lines.transform().SetLocalPosition({0.0f, l.height, 0.0f});
  lines.AddComponent<engine::CanvasGroup>();
}

// Everything scales from the icon size. At 56 the line is 224 wide, the icon spans 28 to 84, and
// the amount starts at 89.6 and takes the remaining 134.4, which leaves a gap of 5.6 between them.
void BuildLabelLine(engine::GameObject& root, const LootLook& look) {
  const LootLook::Label& l = look.label;
  const float width = 4.0f * l.iconSize;
  Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {width, 1.2f * l.iconSize});
  engine::GameObject& icon = Child(root, "Icon");
  Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f * l.iconSize, 0.0f}, {l.iconSize, l.iconSize});
  Picture(icon);
  engine::GameObject& amount = Child(root, "Amount");
  Rect(amount, {0.0f, 0.5f}, {0.0f, 0.5f}, {1.6f * l.iconSize, 0.0f}, {width - 1.6f * l.iconSize, 1.2f * l.iconSize});
  Label(amount, l.fontSize, glm::vec4(1.0f), l.outlineColor, l.outlineWidth);
}

void BuildTrail(engine::GameObject& root, const LootLook& look) {
  const LootLook::Trail& t = look.trail;
  auto& ball = root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere);
  // Both materials are created anew for each trail built, so changing one trail's material leaves
  // the others alone.
  auto glow = std::make_shared<engine::Material>("LootTrailGlow", engine::MaterialShader::Unlit);
  glow->SetBaseColor(t.color);
  ball.SetSharedMaterial(std::move(glow));
  root.transform().SetLocalScale(glm::vec3(t.size));
  auto& trail = root.AddComponent<engine::TrailRenderer>();
  trail.time = t.time;
  trail.startWidth = t.width;
  trail.endWidth = 0.0f;
  trail.startColor = t.color;
  // The tail keeps the colour and drops only the alpha, so it fades out without darkening. This
  // needs the transparent surface set on the ribbon below.
  trail.endColor = glm::vec4(glm::vec3(t.color), 0.0f);
  auto ribbon = std::make_shared<engine::Material>("LootTrail", engine::MaterialShader::Unlit);
  ribbon->SetBaseColor(t.color);
  ribbon->SetSurface(engine::SurfaceType::Transparent);
  trail.SetSharedMaterial(std::move(ribbon));
  auto& fx = root.AddComponent<FXController>();
  // DressEnemy gives the manager this same duration, which keeps its timing in step with the
  // flight.
  fx.travelDuration = look.enemy.trailTravelDuration;
  fx.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

void BuildCoin(engine::GameObject& root, const LootLook& look) {
  engine::RectTransform& rect = Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {look.coin.size, look.coin.size});
  engine::Image& image = Picture(root);
  image.SetSprite("Coin");
  auto& coin = root.AddComponent<FlyingUiCoin>();
  coin.m_CoinTransform = &rect;
  coin._RewardImage = &image;
  coin._CoinMoveEase = look.coin.ease;
  coin.look = look.coin.motion;
  auto& layout = root.AddComponent<engine::LayoutElement>();
  // Keeps a layout group on the parent from repositioning the coin while it flies.
  layout.SetIgnoreLayout(true);
}

}  // namespace

void LootTemplates::Register(TemplateRegistry& registry, const LootLook& look) {
  // The callbacks capture this pointer and not a copy, so a builder sees the look's values as they
  // are when it runs.
  const LootLook* l = &look;
  registry.Register({"LootItem", [l](engine::GameObject& root) { BuildItem(root, *l); }});
  registry.Register({"LootLabel", [l](engine::GameObject& root) { BuildLabel(root, *l); }});
  registry.Register({"LootLabelLine", [l](engine::GameObject& root) { BuildLabelLine(root, *l); }});
  registry.Register({"LootTrail", [l](engine::GameObject& root) { BuildTrail(root, *l); }});
  registry.Register({"FlyingReward", [l](engine::GameObject& root) { BuildCoin(root, *l); }});
}

void LootTemplates::DressEnemy(engine::GameObject& healthBar, EnemyResourcesManager& loot, const LootLook& look,
                               const TemplateRegistry& registry) {
  loot.explosionRadius = look.enemy.explosionRadius;
  loot.maxResourceItemsPerType = look.enemy.maxResourceItemsPerType;
  loot.maxFlyingCoinsPerType = look.enemy.maxFlyingCoinsPerType;
  loot.trailTravelDuration = look.enemy.trailTravelDuration;
  // These names must match the ones given in Register exactly.
  loot.cargoTrailFX = registry.FindTemplate("LootTrail");
  loot.resourceItemTemplate = registry.FindTemplate("LootItem");
  loot._resourceContainerHolder = registry.FindTemplate("LootLabel");
  loot._resourceContainer = registry.FindTemplate("LootLabelLine");
  loot.labelRise = look.label.rise;
  loot.labelLineScale = look.label.lineScale;
  loot.labelGrowDuration = look.label.growDuration;
  loot.labelHold = look.label.hold;
  loot.labelFade = look.label.fade;

  // The panel sits above the bar and its marks, one slot per resource shown.
  const LootLook::Panel& p = look.panel;
  engine::GameObject& panel = Child(healthBar, "Loot");
  // The 6 units per slot cover the spacing and the side padding. Two slots of 90 give 2 * 96 + 6 =
  // 198, the same as padding 6 + 90 + 6 + 90 + 6; the extra 8 in height is the padding of 4 above
  // and below.
  const glm::vec2 size{static_cast<float>(p.slots) * (p.slotSize.x + 6.0f) + 6.0f, p.slotSize.y + 8.0f};
  // The panel's bottom centre is pinned to the bar's top centre, so the offset is the gap between
  // them and a taller panel grows upward.
  Rect(panel, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, p.offset}, size);
  // The background has to fill the panel whatever its width, so the aspect lock from Picture is
  // undone; slicing keeps the rounded corners from stretching.
  Picture(panel, p.background).SetPreserveAspect(false);
  panel.GetComponent<engine::Image>()->SetSprite("RoundedSmall");
  panel.GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
  auto& row = panel.AddComponent<engine::HorizontalLayoutGroup>();
  row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  row.SetSpacing(6.0f);
  row.SetPadding({6.0f, 6.0f, 4.0f, 4.0f});
  // As wide as the slots in use.
  panel.AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  loot._canvas = &panel.AddComponent<engine::CanvasGroup>();
  loot._resourcesUIContainerHolder = &panel;
  // Starting from an empty list keeps index i in step with the object named "Slot" + i.
  loot.resourcesUIObjects.clear();
  for (int i = 0; i < p.slots; ++i) {
    engine::GameObject& slot = Child(panel, "Slot" + std::to_string(i));
    Rect(slot, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, p.slotSize);
    engine::GameObject& icon = Child(slot, "Icon");
    Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {2.0f, 0.0f}, {p.iconSize, p.iconSize});
    Picture(icon);
    engine::GameObject& amount = Child(slot, "Amount");
    // With a 90 wide slot and a 36 icon, the icon spans 2 to 38 and the amount 42 to 90, ending at
    // the slot's right edge.
    Rect(amount, {0.0f, 0.5f}, {0.0f, 0.5f}, {p.iconSize + 6.0f, 0.0f},
         {p.slotSize.x - p.iconSize - 6.0f, p.slotSize.y});
    Label(amount, p.fontSize, p.textColor, p.outlineColor, p.outlineWidth);
    // Slots start hidden and take no room in the row until one is activated.
    slot.SetActive(false);
    loot.resourcesUIObjects.emplace_back(&slot);
  }
}

}  // namespace game
