#include "game/ui/UiLayout.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ContentEnums.h"
#include "game/economy/PlayerLevelPanel.h"
#include "game/ui/ResourceCounterLabel.h"

namespace game {

namespace {

using engine::content::Field;

constexpr std::array<std::string_view, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 3> kImageTypes{"Simple", "Sliced", "Filled"};

const std::vector<std::string_view> kElementKeys{"name",      "active",           "fill",
                                                 "anchorMin", "anchorMax",        "pivot",
                                                 "sizeDelta", "anchoredPosition", "image",
                                                 "text",      "button",           "canvasGroup",
                                                 "hudButton", "settingToggle",    "resourceCounter",
                                                 "tab",       "playerLevel",      "children",
                                                 "comment"};

const std::vector<std::string_view> kHudButtonKeys{"m_ButtonType",   "m_HideOnPause", "m_ScreenToShow",
                                                   "m_ScreenToHide", "m_HudToShow",   "m_HudToHide"};

// Reports members that nothing reads: a misspelt key would otherwise be dropped silently.
void CheckKeys(const Field& field, const std::vector<std::string_view>& known) {
  for (const auto& [key, value] : field.Members()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) value.Error("unknown field");
  }
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

glm::vec2 ReadVec2(const Field& object, std::string_view key, glm::vec2 byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const glm::vec2 v = f.Vec2(byDefault);
  return f.Require(Finite(v), "must be finite") ? v : byDefault;
}

glm::vec2 ReadUnitVec2(const Field& object, std::string_view key, glm::vec2 byDefault) {
  const glm::vec2 v = ReadVec2(object, key, byDefault);
  if (!object.Has(key)) return v;
  return object[key].Require(v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f, "must lie within [0, 1]")
             ? v
             : byDefault;
}

template <class E>
E ReadEnum(const Field& object, std::string_view key, E byDefault) {
  if (!object.Has(key)) return byDefault;
  if (auto v = ReadKnownEnum<E>(object[key])) return *v;
  return byDefault;
}

UiElement::HudButtonDef ReadHudButton(const Field& f) {
  UiElement::HudButtonDef b;
  b.type = ReadEnum(f, "m_ButtonType", b.type);
  b.hideOnPause = f.Bool("m_HideOnPause", false);
  b.screenToShow = ReadEnum(f, "m_ScreenToShow", b.screenToShow);
  b.screenToHide = ReadEnum(f, "m_ScreenToHide", b.screenToHide);
  b.hudToShow = ReadEnum(f, "m_HudToShow", b.hudToShow);
  b.hudToHide = ReadEnum(f, "m_HudToHide", b.hudToHide);
  return b;
}

void ApplyHudButton(HudButton& button, const UiElement::HudButtonDef& def) {
  button.m_ButtonType = def.type;
  button.m_HideOnPause = def.hideOnPause;
  button.m_ScreenToShow = def.screenToShow;
  button.m_ScreenToHide = def.screenToHide;
  button.m_HudToShow = def.hudToShow;
  button.m_HudToHide = def.hudToHide;
}

}  // namespace

UiElement UiElement::Load(const Field& field, bool fillByDefault) {
  UiElement e;
  if (!field.IsObject()) {
    field.Error(field.Exists() ? "expected an object" : "missing (expected an object)");
    return e;
  }
  CheckKeys(field, kElementKeys);
  e.name = field["name"].String();
  if (e.name.empty()) field["name"].Require(false, "an element needs a name");
  e.active = field.Bool("active", true);
  if (field.Bool("fill", fillByDefault)) {
    e.anchorMin = glm::vec2(0.0f);
    e.anchorMax = glm::vec2(1.0f);
    e.sizeDelta = glm::vec2(0.0f);
  }
  e.anchorMin = ReadUnitVec2(field, "anchorMin", e.anchorMin);
  e.anchorMax = ReadUnitVec2(field, "anchorMax", e.anchorMax);
  if (field.Has("anchorMin") && field.Has("anchorMax")) {
    field["anchorMax"].Require(e.anchorMax.x >= e.anchorMin.x && e.anchorMax.y >= e.anchorMin.y,
                               "must not lie below anchorMin");
  }
  e.pivot = ReadVec2(field, "pivot", e.pivot);
  e.sizeDelta = ReadVec2(field, "sizeDelta", e.sizeDelta);
  e.anchoredPosition = ReadVec2(field, "anchoredPosition", e.anchoredPosition);

  if (field.Has("image")) {
    const Field f = field["image"];
    CheckKeys(f, {"sprite", "color", "type", "raycastTarget", "preserveAspect"});
    ImageDef d;
    d.sprite = f.String("sprite", "");
    d.color = f.Color("color", d.color);
    if (f.Has("type")) d.type = f["type"].Enum(kImageTypes, d.type);
    d.raycastTarget = f.Bool("raycastTarget", true);
    d.preserveAspect = f.Bool("preserveAspect", false);
    e.image = d;
  }
  if (field.Has("text")) {
    const Field f = field["text"];
    CheckKeys(f, {"text", "fontSize", "alignment", "bold", "wordWrap", "color"});
    TextDef d;
    d.text = f["text"].String();
    d.fontSize = f.Int("fontSize", d.fontSize);
    if (f.Has("fontSize")) f["fontSize"].Require(d.fontSize >= 1, "must be at least 1");
    if (f.Has("alignment")) d.alignment = f["alignment"].Enum(kAnchorNames, d.alignment);
    d.bold = f.Bool("bold", false);
    d.wordWrap = f.Bool("wordWrap", true);
    d.color = f.Color("color", d.color);
    e.text = d;
  }
  if (field.Has("button")) {
    const Field f = field["button"];
    CheckKeys(f, {"interactable", "colorTint"});
    ButtonDef d;
    d.interactable = f.Bool("interactable", true);
    d.colorTint = f.Bool("colorTint", true);
    e.button = d;
  }
  if (field.Has("canvasGroup")) {
    const Field f = field["canvasGroup"];
    CheckKeys(f, {"alpha", "interactable", "blocksRaycasts"});
    CanvasGroupDef d;
    d.alpha = f.Float("alpha", 1.0f);
    if (f.Has("alpha")) f["alpha"].Require(d.alpha >= 0.0f && d.alpha <= 1.0f, "must lie within [0, 1]");
    d.interactable = f.Bool("interactable", true);
    d.blocksRaycasts = f.Bool("blocksRaycasts", true);
    e.canvasGroup = d;
  }

  for (const Field& c : field["children"].Items()) e.children.push_back(Load(c));

  // Components, after the children: they refer to elements of the subtree.
  if (field.Has("hudButton")) {
    const Field f = field["hudButton"];
    CheckKeys(f, kHudButtonKeys);
    e.hudButton = ReadHudButton(f);
    field.Require(e.button.has_value(), "an element with a hudButton needs a button");
  }
  if (field.Has("tab")) {
    const Field f = field["tab"];
    CheckKeys(f, {"m_ButtonType", "m_HideOnPause", "m_ScreenToShow", "m_ScreenToHide", "m_HudToShow", "m_HudToHide",
                  "menuType", "_menuIconSprite", "_menuIcon", "_lockIcon", "_selectionIndicator", "_BGIcon",
                  "_Notification"});
    TabDef d;
    d.button = ReadHudButton(f);
    d.menuType = ReadEnum(f, "menuType", d.menuType);
    if (!f.Has("menuType")) f["menuType"].Require(false, "missing (expected one of MainMap, Other, CardSelection)");
    d.menuIconSprite = f.String("_menuIconSprite", "");
    auto ref = [&](const char* key, std::string& out, std::string_view needs) {
      if (!f.Has(key)) return;
      out = f[key].String();
      e.CheckReference(f[key], out, needs);
    };
    ref("_menuIcon", d.menuIcon, "image");
    ref("_lockIcon", d.lockIcon, {});
    ref("_selectionIndicator", d.selectionIndicator, {});
    ref("_BGIcon", d.bgIcon, {});
    ref("_Notification", d.notification, {});
    field.Require(e.button.has_value(), "an element with a tab needs a button");
    e.tab = d;
  }
  if (field.Has("settingToggle")) {
    const Field f = field["settingToggle"];
    CheckKeys(f, {"setting", "icon", "onSprite", "offSprite", "onColor", "offColor"});
    ToggleDef d;
    if (auto s = ReadKnownEnum<SettingToggleButton::Setting>(f["setting"])) d.setting = *s;
    d.onSprite = f.String("onSprite", "");
    d.offSprite = f.String("offSprite", "");
    d.onColor = f.Color("onColor", d.onColor);
    d.offColor = f.Color("offColor", d.offColor);
    if (f.Has("icon")) {
      d.icon = f["icon"].String();
      e.CheckReference(f["icon"], d.icon, "image");
    } else {
      field.Require(e.image.has_value(), "a settingToggle without an icon needs an image");
    }
    field.Require(e.button.has_value(), "an element with a settingToggle needs a button");
    e.settingToggle = d;
  }
  if (field.Has("resourceCounter")) {
    const Field f = field["resourceCounter"];
    CheckKeys(f, {"resourceType", "text"});
    CounterDef d;
    if (auto t = ReadKnownEnum<ResourceType>(f["resourceType"])) d.resourceType = *t;
    if (f.Has("text")) {
      d.text = f["text"].String();
      e.CheckReference(f["text"], d.text, "text");
    } else {
      field.Require(e.text.has_value(), "a resourceCounter without a text needs a text");
    }
    e.resourceCounter = d;
  }
  if (field.Has("playerLevel")) {
    const Field f = field["playerLevel"];
    CheckKeys(f, {"xpBar", "xpText", "levelText"});
    PlayerLevelDef d;
    auto ref = [&](const char* key, std::string& out, std::string_view needs) {
      if (!f.Has(key)) {
        f[key].Error("missing (expected the name of an element of the panel)");
        return;
      }
      out = f[key].String();
      e.CheckReference(f[key], out, needs);
    };
    ref("xpBar", d.xpBar, "image");
    ref("xpText", d.xpText, "text");
    ref("levelText", d.levelText, "text");
    e.playerLevel = d;
  }
  return e;
}

const UiElement* UiElement::Find(std::string_view elementName) const {
  if (name == elementName) return this;
  for (const UiElement& c : children) {
    if (const UiElement* found = c.Find(elementName)) return found;
  }
  return nullptr;
}

int UiElement::Count(std::string_view elementName) const {
  int n = name == elementName ? 1 : 0;
  for (const UiElement& c : children) n += c.Count(elementName);
  return n;
}

bool UiElement::CheckReference(const Field& field, std::string_view elementName, std::string_view needs) const {
  if (!field.IsString()) return false;
  const int count = Count(elementName);
  if (count == 0) {
    field.Error("no element named \"" + std::string(elementName) + "\" in \"" + name + "\"");
    return false;
  }
  if (count > 1) {
    field.Error("\"" + std::string(elementName) + "\" names " + std::to_string(count) + " elements in \"" + name +
                "\"");
    return false;
  }
  const UiElement* target = Find(elementName);
  bool has = true;
  if (needs == "image") has = target->image.has_value();
  if (needs == "text") has = target->text.has_value();
  if (needs == "button") has = target->button.has_value();
  if (!has) field.Error("element \"" + std::string(elementName) + "\" has no " + std::string(needs));
  return has;
}

engine::GameObject* FindInSubtree(engine::GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (engine::Transform* child : root.transform().Children()) {
    if (engine::GameObject* found = FindInSubtree(child->gameObject(), name)) return found;
  }
  return nullptr;
}

engine::GameObject& UiElement::Build(engine::Scene& scene, engine::Transform* parent) const {
  engine::GameObject& object = scene.CreateObject(name, parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(sizeDelta);
  rect.SetAnchoredPosition(anchoredPosition);

  if (image) {
    auto& img = object.AddComponent<engine::Image>();
    img.SetSprite(image->sprite);
    img.SetColor(image->color);
    img.SetType(image->type);
    img.SetRaycastTarget(image->raycastTarget);
    img.SetPreserveAspect(image->preserveAspect);
  }
  if (text) {
    auto& t = object.AddComponent<engine::Text>();
    t.SetText(text->text);
    t.SetFontSize(text->fontSize);
    t.SetAlignment(text->alignment);
    t.SetBold(text->bold);
    t.SetWordWrap(text->wordWrap);
    t.SetColor(text->color);
    t.SetRaycastTarget(false);
  }
  if (button) {
    auto& b = object.AddComponent<engine::Button>();
    b.SetInteractable(button->interactable);
    b.SetTransition(button->colorTint ? engine::Selectable::Transition::ColorTint
                                      : engine::Selectable::Transition::None);
  }
  if (canvasGroup) {
    auto& g = object.AddComponent<engine::CanvasGroup>();
    g.SetAlpha(canvasGroup->alpha);
    g.SetInteractable(canvasGroup->interactable);
    g.SetBlocksRaycasts(canvasGroup->blocksRaycasts);
  }

  for (const UiElement& c : children) c.Build(scene, &object.transform());

  auto find = [&](const std::string& elementName) -> engine::GameObject* {
    return elementName.empty() ? nullptr : FindInSubtree(object, elementName);
  };
  if (hudButton) ApplyHudButton(object.AddComponent<HudButton>(), *hudButton);
  if (tab) {
    auto& t = object.AddComponent<HUDBottomMenuSelection>();
    ApplyHudButton(t, tab->button);
    t.menuType = tab->menuType;
    t._menuIconSprite = tab->menuIconSprite;
    if (engine::GameObject* icon = find(tab->menuIcon)) t._menuIcon = icon->GetComponent<engine::Image>();
    t._lockIcon = find(tab->lockIcon);
    t._selectionIndicator = find(tab->selectionIndicator);
    t._BGIcon = find(tab->bgIcon);
    t._Notification = find(tab->notification);
  }
  if (settingToggle) {
    auto& s = object.AddComponent<SettingToggleButton>();
    s.setting = settingToggle->setting;
    s.onSprite = settingToggle->onSprite;
    s.offSprite = settingToggle->offSprite;
    s.onColor = settingToggle->onColor;
    s.offColor = settingToggle->offColor;
    if (engine::GameObject* icon = find(settingToggle->icon)) s.m_Icon = icon->GetComponent<engine::Image>();
  }
  if (resourceCounter) {
    auto& c = object.AddComponent<ResourceCounterLabel>();
    c.resourceType = resourceCounter->resourceType;
    if (engine::GameObject* label = find(resourceCounter->text)) c.resourceText = label->GetComponent<engine::Text>();
  }
  if (playerLevel) {
    auto& panel = object.AddComponent<PlayerLevelPanel>();
    if (engine::GameObject* bar = find(playerLevel->xpBar)) panel.xpBar = bar->GetComponent<engine::Image>();
    if (engine::GameObject* t = find(playerLevel->xpText)) panel.xpText = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = find(playerLevel->levelText)) panel.levelText = t->GetComponent<engine::Text>();
  }
  object.SetActive(active);
  return object;
}

}  // namespace game
