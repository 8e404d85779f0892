/*
 * Turns the JSON description of a tree of UI elements into UiElement values, then into live scene
 * objects. Load reads one object at a time: geometry and visuals, then children recursively, then
 * the components that name other elements. Each such name is checked by CheckReference against the
 * subtree already loaded. Problems are reported through Field and reading carries on with fallback
 * values, so one pass can report many of them. Build walks the finished tree, creates the objects
 * and looks the same names up again among them, leaving a link unset when nothing is found.
 */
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
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/core/ContentEnums.h"
#include "game/economy/PlayerLevelPanel.h"
#include "game/economy/UIResource.h"
#include "game/level/LevelScroller.h"
#include "game/level/LevelUI.h"
#include "game/level/LevelUISelection.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudStateGroup.h"
#include "game/ui/UIButton.h"

namespace game {

namespace {

using engine::content::Field;

// Texts smaller than this (on the 1080×1920 reference canvas, 12 pixels on a 540×960 phone)
// cannot be read at arm's length.
constexpr int kMinFontSize = 24;
// The 24 is spelled out in the text, so it has to change together with kMinFontSize.
constexpr const char* kFontSizeMessage = "must be at least 24 to be read on a phone";

// The table holds names with no values beside them, so their order counts: a name's position is
// all that ties it to an alignment. Used for both text and row alignment.
constexpr std::array<std::string_view, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 3> kImageTypes{"Simple", "Sliced", "Filled"};

// Every key that Load reads from an element must be listed here, or files using it get an "unknown
// field" error. "comment" is accepted but never read, which leaves room for notes in the JSON.
const std::vector<std::string_view> kElementKeys{"name",
                                                 "active",
                                                 "fill",
                                                 "anchorMin",
                                                 "anchorMax",
                                                 "pivot",
                                                 "sizeDelta",
                                                 "anchoredPosition",
                                                 "image",
                                                 "text",
                                                 "button",
                                                 "canvasGroup",
                                                 "hudButton",
                                                 "settingToggle",
                                                 "resourceCounter",
                                                 "tab",
                                                 "hud",
                                                 "hudStates",
                                                 "slider",
                                                 "playerLevel",
                                                 "trainBar",
                                                 "waveStrip",
                                                 "row",
                                                 "levelCarousel",
                                                 "children",
                                                 "comment"};

// The same six keys open the list Load passes for a tab, since ReadHudButton serves both. A key
// added to that function belongs in both lists.
const std::vector<std::string_view> kHudButtonKeys{"m_ButtonType",   "m_HideOnPause", "m_ScreenToShow",
                                                   "m_ScreenToHide", "m_HudToShow",   "m_HudToHide"};

// Reports members that nothing reads: a misspelt key would otherwise be dropped silently.
void CheckKeys(const Field& field, const std::vector<std::string_view>& known) {
  for (const auto& [key, value] : field.Members()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    // Reported on the member itself rather than on the object, so the message leads to the
    // misspelt key. Loading goes on afterwards.
    if (!found) value.Error("unknown field");
  }
}

// Rejects infinities and NaN in either component.
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A missing key gives the default silently; a value that is not finite is reported and replaced as
// a whole. If only y is infinite, x is dropped with it.
glm::vec2 ReadVec2(const Field& object, std::string_view key, glm::vec2 byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const glm::vec2 v = f.Vec2(byDefault);
  return f.Require(Finite(v), "must be finite") ? v : byDefault;
}

// Values outside the range are not clamped: [0.5, 1.2] is reported and the whole default is
// returned, not [0.5, 1]. A non-finite value was already replaced in ReadVec2, so the range test
// then sees the default. The default itself goes unchecked when the key is absent.
glm::vec2 ReadUnitVec2(const Field& object, std::string_view key, glm::vec2 byDefault) {
  const glm::vec2 v = ReadVec2(object, key, byDefault);
  if (!object.Has(key)) return v;
  return object[key].Require(v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f, "must lie within [0, 1]")
             ? v
             : byDefault;
}

// For optional enums: a missing key is no error and keeps the default. Required ones call
// ReadKnownEnum directly, without the Has test.
template <class E>
E ReadEnum(const Field& object, std::string_view key, E byDefault) {
  if (!object.Has(key)) return byDefault;
  if (auto v = ReadKnownEnum<E>(object[key])) return *v;
  return byDefault;
}

// The fresh definition's own initial values serve as the enum defaults, so a key left out keeps
// what HudButtonDef declares.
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

// Counterpart of ReadHudButton on the component side. Build calls it for plain HUD buttons and for
// tabs, so a new shared setting has to be added to both functions to reach either.
void ApplyHudButton(HudButton& button, const UiElement::HudButtonDef& def) {
  button.m_ButtonType = def.type;
  button.m_HideOnPause = def.hideOnPause;
  button.m_ScreenToShow = def.screenToShow;
  button.m_ScreenToHide = def.screenToHide;
  button.m_HudToShow = def.hudToShow;
  button.m_HudToHide = def.hudToHide;
}

}  // namespace

// The order of the steps matters: the element's own image, text and button and all its children
// must be in place before the component sections, because CheckReference searches exactly those.
// Input that is not an object yields a default element with an empty name, after a single error
// instead of one per absent member.
UiElement UiElement::Load(const Field& field, bool fillByDefault) {
  UiElement e;
  if (!field.IsObject()) {
    field.Error(field.Exists() ? "expected an object" : "missing (expected an object)");
    return e;
  }
  CheckKeys(field, kElementKeys);
  e.name = field["name"].String();
  // References find elements by name, and an empty name means "not given" to Build, so a nameless
  // element could not be referred to.
  if (e.name.empty()) field["name"].Require(false, "an element needs a name");
  e.active = field.Bool("active", true);
  // Anchors from 0 to 1 with no extra size make the element cover its parent. This runs before the
  // explicit keys are read, so they override it: "fill" with a sizeDelta of [-40, 0] keeps the
  // stretched anchors and changes only the size.
  if (field.Bool("fill", fillByDefault)) {
    e.anchorMin = glm::vec2(0.0f);
    e.anchorMax = glm::vec2(1.0f);
    e.sizeDelta = glm::vec2(0.0f);
  }
  e.anchorMin = ReadUnitVec2(field, "anchorMin", e.anchorMin);
  e.anchorMax = ReadUnitVec2(field, "anchorMax", e.anchorMax);
  // Equal anchors pass, for instance 0.5 and 0.5 for an element of fixed width. Both keys must be
  // present, so the message always has an anchorMax in the file to point at.
  if (field.Has("anchorMin") && field.Has("anchorMax")) {
    field["anchorMax"].Require(e.anchorMax.x >= e.anchorMin.x && e.anchorMax.y >= e.anchorMin.y,
                               "must not lie below anchorMin");
  }
  // Checked only for being finite, unlike the anchors, so a pivot outside [0, 1] is accepted.
  e.pivot = ReadVec2(field, "pivot", e.pivot);
  e.sizeDelta = ReadVec2(field, "sizeDelta", e.sizeDelta);
  e.anchoredPosition = ReadVec2(field, "anchoredPosition", e.anchoredPosition);

  // The presence of the key is what counts here and in the sections below: "image": {} gives an
  // image with default settings, and Build adds the component because the optional is filled.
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
    CheckKeys(f, {"text", "fontSize", "alignment", "bold", "wordWrap", "color", "outline"});
    TextDef d;
    d.text = f["text"].String();
    d.fontSize = f.Int("fontSize", d.fontSize);
    // A size that is too small is reported and then raised: 18 gives an error and a text of 24.
    // The default size is not tested when the key is absent.
    if (f.Has("fontSize") && !f["fontSize"].Require(d.fontSize >= kMinFontSize, kFontSizeMessage)) {
      d.fontSize = kMinFontSize;
    }
    if (f.Has("alignment")) d.alignment = f["alignment"].Enum(kAnchorNames, d.alignment);
    d.bold = f.Bool("bold", false);
    d.wordWrap = f.Bool("wordWrap", true);
    d.color = f.Color("color", d.color);
    if (f.Has("outline")) {
      const Field o = f["outline"];
      CheckKeys(o, {"color", "width"});
      d.outlineColor = o.Color("color", d.outlineColor);
      // An outline object without a width gets 3, while a text with no outline key keeps the width
      // TextDef starts with. Build passes the width on in both cases.
      d.outlineWidth = 3.0f;
      if (o.Has("width")) {
        const float w = o["width"].Float(d.outlineWidth);
        // Zero is allowed. A width of -1 is reported and leaves the 3 set above.
        if (o["width"].Require(std::isfinite(w) && w >= 0.0f, "must be 0 or more")) d.outlineWidth = w;
      }
    }
    e.text = d;
  }
  if (field.Has("button")) {
    const Field f = field["button"];
    CheckKeys(f, {"interactable", "colorTint", "scaleFx", "scaleRatio"});
    ButtonDef d;
    d.interactable = f.Bool("interactable", true);
    d.colorTint = f.Bool("colorTint", true);
    d.scaleFx = f.Bool("scaleFx", false);
    // Read even when scaleFx is off, although Build uses the ratio only with scaleFx on.
    f.ReadPositive("scaleRatio", d.scaleRatio);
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

  // Each child finishes its own reference checks inside this call, against its own subtree. A
  // component can therefore name its own element or anything below it, but not a parent or a
  // sibling. fillByDefault is not handed down.
  for (const Field& c : field["children"].Items()) e.children.push_back(Load(c));

  // Components, after the children: they refer to elements of the subtree.
  if (field.Has("hudButton")) {
    const Field f = field["hudButton"];
    CheckKeys(f, kHudButtonKeys);
    e.hudButton = ReadHudButton(f);
    // Reported on the element rather than on "hudButton", since the button that is lacking belongs
    // there.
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
    // ReadEnum says nothing about a missing key, so the required menuType is reported here. The
    // names in the message are typed by hand and must follow the enum.
    if (!f.Has("menuType")) f["menuType"].Require(false, "missing (expected one of MainMap, Other, CardSelection)");
    d.menuIconSprite = f.String("_menuIconSprite", "");
    // Optional references: a missing key leaves the name empty, and Build then leaves that link
    // unset. The name is stored even if the check fails. The lambda named ref further down treats
    // a missing key as an error instead.
    auto ref = [&](const char* key, std::string& out, std::string_view needs) {
      if (!f.Has(key)) return;
      out = f[key].String();
      e.CheckReference(f[key], out, needs);
    };
    // Build takes the Image component of this one, hence "image". The other four are linked as
    // whole objects, so an element of any kind will do and the requirement is empty.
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
    // Without an icon name the element's own image has to do the job, so it must have one; Build
    // then leaves m_Icon unset.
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
    CheckKeys(f, {"resourceType", "text", "icon", "hasBounce", "hideIfNull", "flyTarget"});
    CounterDef d;
    if (auto t = ReadKnownEnum<ResourceType>(f["resourceType"])) d.resourceType = *t;
    // As with the toggle's icon, the element's own text stands in when no name is given. Build
    // makes the same choice by testing for an empty name, so the two must stay in step.
    if (f.Has("text")) {
      d.text = f["text"].String();
      e.CheckReference(f["text"], d.text, "text");
    } else {
      field.Require(e.text.has_value(), "a resourceCounter without a text needs a text");
    }
    if (f.Has("icon")) {
      d.icon = f["icon"].String();
      e.CheckReference(f["icon"], d.icon, "image");
    }
    d.hasBounce = f.Bool("hasBounce", d.hasBounce);
    d.hideIfNull = f.Bool("hideIfNull", d.hideIfNull);
    d.flyTarget = f.Bool("flyTarget", d.flyTarget);
    e.resourceCounter = d;
  }
  if (field.Has("hud")) {
    const Field f = field["hud"];
    CheckKeys(f, {"m_Hud", "m_HideOnPause"});
    HudDef d;
    if (auto id = ReadKnownEnum<eHud>(f["m_Hud"])) d.hud = *id;
    d.hideOnPause = f.Bool("m_HideOnPause", false);
    e.hud = d;
  }
  if (field.Has("hudStates")) {
    // Kept apart from the list so that Build adds the group whenever the key is present, even if
    // no entry was recognised as a state.
    e.hasHudStates = true;
    for (const Field& item : field["hudStates"].Items(true)) {
      if (auto state = ReadKnownEnum<GameStates>(item)) e.hudStates.push_back(*state);
    }
  }
  // Required references. When the key is missing, the name stays empty, which Build treats as
  // nothing to link.
  auto ref = [&](const Field& f, const char* key, std::string& out, std::string_view needs) {
    if (!f[key].Exists()) {
      f[key].Error("missing (expected the name of an element of \"" + e.name + "\")");
      return;
    }
    out = f[key].String();
    e.CheckReference(f[key], out, needs);
  };
  if (field.Has("slider")) {
    const Field f = field["slider"];
    CheckKeys(f, {"fill"});
    SliderDef d;
    // No requirement, because Build needs only a RectTransform from the fill and gives one to each
    // element it creates.
    ref(f, "fill", d.fill, {});
    e.slider = d;
  }
  if (field.Has("playerLevel")) {
    const Field f = field["playerLevel"];
    CheckKeys(f, {"xpBar", "xpText", "levelText"});
    ProfileDef d;
    ref(f, "xpBar", d.xpBar, "image");
    ref(f, "xpText", d.xpText, "text");
    ref(f, "levelText", d.levelText, "text");
    e.playerLevel = d;
  }
  // Must come after the slider section: "slider" may name this very element, and CheckReference
  // would otherwise find its slider not yet read. Build keeps the same order for the same reason.
  if (field.Has("trainBar")) {
    const Field f = field["trainBar"];
    CheckKeys(f, {"bar", "slider", "text"});
    TrainBarDef d;
    if (auto bar = ReadKnownEnum<TrainBarHud::Bar>(f["bar"])) d.bar = *bar;
    ref(f, "slider", d.slider, "slider");
    ref(f, "text", d.text, "text");
    e.trainBar = d;
  }
  if (field.Has("waveStrip")) {
    const Field f = field["waveStrip"];
    CheckKeys(f, {"content", "centreDuration"});
    StripDef d;
    ref(f, "content", d.content, {});
    f.ReadAtLeast("centreDuration", d.centreDuration, 0.0);
    e.waveStrip = d;
  }
  if (field.Has("row")) {
    const Field f = field["row"];
    CheckKeys(f, {"spacing", "alignment", "fitWidth"});
    RowDef d;
    d.spacing = f.Float("spacing", d.spacing);
    if (f.Has("alignment")) d.alignment = f["alignment"].Enum(kAnchorNames, d.alignment);
    d.fitWidth = f.Bool("fitWidth", d.fitWidth);
    e.row = d;
  }
  if (field.Has("levelCarousel")) {
    const Field f = field["levelCarousel"];
    CheckKeys(
        f, {"viewport", "content", "next", "previous", "dots", "currentBG", "previousBG", "indicatorOn", "indicatorOff",
            "scrollDuration", "item", "dot", "islandPart", "picturePart", "lockPart", "titlePart", "levels"});
    CarouselDef d;
    ref(f, "viewport", d.viewport, {});
    ref(f, "content", d.content, {});
    ref(f, "next", d.next, "button");
    ref(f, "previous", d.previous, "button");
    ref(f, "dots", d.dots, {});
    ref(f, "currentBG", d.currentBG, "image");
    ref(f, "previousBG", d.previousBG, "image");
    d.indicatorOn = f.String("indicatorOn", d.indicatorOn);
    d.indicatorOff = f.String("indicatorOff", d.indicatorOff);
    f.ReadAtLeast("scrollDuration", d.scrollDuration, 0.0);
    // Load returns an element even for a missing or malformed key, so item and dot hold exactly
    // one each and the calls to front() are valid.
    d.item.push_back(Load(f["item"]));
    d.dot.push_back(Load(f["dot"]));
    const UiElement& item = d.item.front();
    // Checked against the item template, not against this element: the parts are not among its
    // children and exist in the scene only once BuildCarousel has made a copy per level.
    auto part = [&](const char* key, std::string& out, std::string_view needs) {
      if (!f[key].Exists()) {
        f[key].Error("missing (expected the name of an element of the item)");
        return;
      }
      out = f[key].String();
      item.CheckReference(f[key], out, needs);
    };
    part("islandPart", d.island, {});
    part("picturePart", d.picture, "image");
    part("lockPart", d.lock, {});
    part("titlePart", d.title, "text");
    // The dot is checked against itself: its root must carry an image, because BuildCarousel takes
    // the Image from there, and no element below it may repeat its name.
    d.dot.front().CheckReference(f["dot"]["name"], d.dot.front().name, "image");
    d.file = f.File();
    d.levelsPath = f["levels"].Path();
    // The order in the file is kept and sets both the place of each item in the strip and the
    // number in its name.
    for (const Field& level : f["levels"].Items(true)) {
      CheckKeys(level, {"name", "picture"});
      LevelDef l;
      l.name = level["name"].String();
      l.picture = level["picture"].String();
      d.levels.push_back(std::move(l));
    }
    e.levelCarousel = std::move(d);
  }
  return e;
}

// Depth first, starting with the element itself; with duplicate names the first one met wins. The
// pointer leads into this tree, so it must not outlive it or a change to its children. Null when
// nothing matches.
const UiElement* UiElement::Find(std::string_view elementName) const {
  if (name == elementName) return this;
  for (const UiElement& c : children) {
    if (const UiElement* found = c.Find(elementName)) return found;
  }
  return nullptr;
}

// Counts the whole subtree, the element included: two children named "Icon", one of which holds
// another "Icon", give 3.
int UiElement::Count(std::string_view elementName) const {
  int n = name == elementName ? 1 : 0;
  for (const UiElement& c : children) n += c.Count(elementName);
  return n;
}

// A sound reference names exactly one element of the subtree, and that element has the part given
// in `needs`. A field that is not a string returns false with no message from here.
bool UiElement::CheckReference(const Field& field, std::string_view elementName, std::string_view needs) const {
  if (!field.IsString()) return false;
  const int count = Count(elementName);
  if (count == 0) {
    field.Error("no element named \"" + std::string(elementName) + "\" in \"" + name + "\"");
    return false;
  }
  // Both Find and FindInSubtree stop at the first match, so a duplicate name would silently link
  // whichever element comes first.
  if (count > 1) {
    field.Error("\"" + std::string(elementName) + "\" names " + std::to_string(count) + " elements in \"" + name +
                "\"");
    return false;
  }
  const UiElement* target = Find(elementName);
  // An empty `needs` matches none of the tests and passes. So would a word not listed here, so a
  // new kind of requirement needs its own line.
  bool has = true;
  if (needs == "image") has = target->image.has_value();
  if (needs == "text") has = target->text.has_value();
  if (needs == "button") has = target->button.has_value();
  if (needs == "slider") has = target->slider.has_value();
  if (!has) field.Error("element \"" + std::string(elementName) + "\" has no " + std::string(needs));
  return has;
}

// The scene's counterpart of UiElement::Find, with the same search order, so a name checked at
// load leads to the matching object. It ignores whether objects are active.
engine::GameObject* FindInSubtree(engine::GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (engine::Transform* child : root.transform().Children()) {
    if (engine::GameObject* found = FindInSubtree(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// Runs at the end of Build, when the children exist to be found. It first links the buttons and
// backgrounds, then sets up scrolling and stamps one item, and one dot if there are any, for each
// level.
void UiElement::BuildCarousel(engine::Scene& scene, engine::GameObject& object, const CarouselDef& d) const {
  auto find = [&](const std::string& elementName) -> engine::GameObject* {
    return elementName.empty() ? nullptr : FindInSubtree(object, elementName);
  };
  auto& carousel = object.AddComponent<LevelUISelection>();
  carousel.scrollDuration = d.scrollDuration;
  carousel._IndicatorOn = d.indicatorOn;
  carousel._IndicatorOff = d.indicatorOff;
  if (engine::GameObject* b = find(d.next)) carousel.buttonNext = b->GetComponent<engine::Button>();
  if (engine::GameObject* b = find(d.previous)) carousel.buttonPrev = b->GetComponent<engine::Button>();
  if (engine::GameObject* i = find(d.currentBG)) carousel._CurrentBG = i->GetComponent<engine::Image>();
  if (engine::GameObject* i = find(d.previousBG)) carousel._PreviousBG = i->GetComponent<engine::Image>();
  engine::GameObject* viewport = find(d.viewport);
  engine::GameObject* content = find(d.content);
  // Without a strip there is nowhere to put items, so the carousel stays with just its buttons and
  // backgrounds linked. The test for an empty item list also protects front() below.
  if (!viewport || !content || d.item.empty()) return;
  auto* viewRect = viewport->GetComponent<engine::RectTransform>();
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  auto& scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll.SetViewport(viewRect);
  scroll.SetContent(contentRect);
  // Moved by the buttons only: a drag over the carousel is the player's, not the strip's.
  scroll.SetHorizontal(false);
  scroll.SetVertical(false);
  scroll.SetInertia(false);
  carousel.scrollRect = &scroll;
  carousel.viewport = viewRect;
  carousel.content = contentRect;

  // One item per level, side by side, each as wide as its own rectangle.
  const UiElement& item = d.item.front();
  const float width = item.sizeDelta.x;
  // Pinned to the viewport's left edge and stretched over its height. The width is the sum of the
  // items: 4 levels of 600 make 2400. This replaces whatever geometry the layout gave the content
  // element.
  contentRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  contentRect->SetPivot({0.0f, 0.5f});
  contentRect->SetAnchoredPosition({0.0f, 0.0f});
  contentRect->SetSizeDelta({width * static_cast<float>(d.levels.size()), 0.0f});
  // Looked up before any item exists, so a like-named element inside an item cannot be taken for
  // it. Null simply means no dots.
  engine::GameObject* dots = find(d.dots);
  for (std::size_t k = 0; k < d.levels.size(); ++k) {
    const LevelDef& level = d.levels[k];
    engine::GameObject& built = item.Build(scene, &content->transform());
    // Copies would otherwise share the template's name; "Item" becomes "Item0", "Item1" and so on.
    built.SetName(item.name + std::to_string(k));
    auto& rect = *built.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // The pivot is central, so the position is the middle of the slot: with a width of 600, item 0
    // sits at 300 and item 1 at 900. Only the size is kept from the template's geometry.
    rect.SetAnchoredPosition({width * (static_cast<float>(k) + 0.5f), 0.0f});
    auto& ui = built.AddComponent<LevelUI>();
    ui._CanvasGroup = &built.AddComponent<engine::CanvasGroup>();
    ui._TargetLevelName = level.name;
    ui._IslandBG = level.picture;
    // Searches inside this copy. Starting from the carousel would return the first item's part
    // every time, since all copies use the same part names.
    auto part = [&](const std::string& partName) { return FindInSubtree(built, partName); };
    if (engine::GameObject* island = part(d.island)) ui._PivotIsland = island->GetComponent<engine::RectTransform>();
    if (engine::GameObject* picture = part(d.picture)) {
      ui._LevelImage = picture->GetComponent<engine::Image>();
      // The template's sprite, like its title text below, is only a placeholder that each copy
      // replaces with its level's own.
      if (engine::Image* levelImage = ui._LevelImage.Get()) levelImage->SetSprite(level.picture);
    }
    ui._LockedImage = part(d.lock);
    if (engine::GameObject* title = part(d.title)) {
      ui._IslandTitle = title->GetComponent<engine::Text>();
      if (engine::Text* label = ui._IslandTitle.Get()) label->SetText(level.name);
    }
    // Added in level order, so indicator k belongs to level k. Every dot is built with the same
    // position, so spacing them out is left to the dots element, for example with a "row".
    if (dots && !d.dot.empty()) {
      engine::GameObject& dot = d.dot.front().Build(scene, &dots->transform());
      carousel._LevelIndicator.emplace_back(dot.GetComponent<engine::Image>());
    }
  }
}

// Leaves the description unchanged and makes a new object on each call, which is how the carousel
// gets many items from one template.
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
    t.SetOutline(text->outlineColor, text->outlineWidth);
    // Keeps a label from catching the touch meant for the button it lies on.
    t.SetRaycastTarget(false);
  }
  if (button) {
    auto& b = object.AddComponent<engine::Button>();
    b.SetInteractable(button->interactable);
    b.SetTransition(button->colorTint ? engine::Selectable::Transition::ColorTint
                                      : engine::Selectable::Transition::None);
    if (button->scaleFx) {
      auto& touch = object.AddComponent<UIButton>();
      touch.scaleFx = true;
      touch.scaleRatio = button->scaleRatio;
      // The flag goes to both components, so the scale effect starts out agreeing with the button.
      touch.interactable = button->interactable;
    }
  }
  if (canvasGroup) {
    auto& g = object.AddComponent<engine::CanvasGroup>();
    g.SetAlpha(canvasGroup->alpha);
    g.SetInteractable(canvasGroup->interactable);
    g.SetBlocksRaycasts(canvasGroup->blocksRaycasts);
  }

  // Built before the components below, whose names are looked up among these objects.
  for (const UiElement& c : children) c.Build(scene, &object.transform());

  // An empty name stands for a reference not given and must not be searched for. The callers test
  // the result, so a layout with a wrong name still builds, only with that link missing.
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
    auto& c = object.AddComponent<UIResource>();
    c.resourceType = resourceCounter->resourceType;
    c.hasBounce = resourceCounter->hasBounce;
    c.hideIfNull = resourceCounter->hideIfNull;
    engine::GameObject* label = resourceCounter->text.empty() ? &object : find(resourceCounter->text);
    if (label) c.resourceText = label->GetComponent<engine::Text>();
    if (engine::GameObject* icon = find(resourceCounter->icon)) c.resourceIcon = icon->GetComponent<engine::Image>();
  }
  if (hud) {
    auto& panel = object.AddComponent<HudBase>();
    panel.m_Hud = hud->hud;
    panel.m_HideOnPause = hud->hideOnPause;
  }
  if (hasHudStates) object.AddComponent<HudStateGroup>().states = hudStates;
  if (slider) {
    auto& bar = object.AddComponent<engine::Slider>();
    // The bar only displays a value: it takes no input and shows no transition, and it starts at 1
    // until something sets it.
    bar.SetInteractable(false);
    bar.SetTransition(engine::Selectable::Transition::None);
    if (engine::GameObject* fillObject = find(slider->fill)) {
      bar.SetFillRect(fillObject->GetComponent<engine::RectTransform>());
    }
    bar.SetValue(1.0f);
  }
  if (playerLevel) {
    auto& panel = object.AddComponent<PlayerLevelPanel>();
    if (engine::GameObject* bar = find(playerLevel->xpBar)) panel.xpBar = bar->GetComponent<engine::Image>();
    if (engine::GameObject* t = find(playerLevel->xpText)) panel.xpText = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = find(playerLevel->levelText)) panel.levelText = t->GetComponent<engine::Text>();
  }
  if (trainBar) {
    auto& link = object.AddComponent<TrainBarHud>();
    link.bar = trainBar->bar;
    if (engine::GameObject* bar = find(trainBar->slider)) link.slider = bar->GetComponent<engine::Slider>();
    if (engine::GameObject* t = find(trainBar->text)) link.text = t->GetComponent<engine::Text>();
  }
  if (row) {
    auto& group = object.AddComponent<engine::HorizontalLayoutGroup>();
    group.SetSpacing(row->spacing);
    group.SetChildAlignment(row->alignment);
    // The width then follows from the children in the row instead of sizeDelta.
    if (row->fitWidth) {
      object.AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
          engine::ContentSizeFitter::FitMode::PreferredSize);
    }
  }
  // Here the element itself is the viewport and clips its content, while a carousel names a
  // separate element for that. Both axes are closed to dragging, so LevelScroller is given the
  // ScrollRect to move the strip.
  if (waveStrip) {
    object.AddComponent<engine::RectMask>();
    auto& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&rect);
    scroll.SetHorizontal(false);
    scroll.SetVertical(false);
    scroll.SetInertia(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto& strip = object.AddComponent<LevelScroller>();
    strip.scrollRect = &scroll;
    strip.centreDuration = waveStrip->centreDuration;
    if (engine::GameObject* content = find(waveStrip->content)) {
      auto* contentRect = content->GetComponent<engine::RectTransform>();
      scroll.SetContent(contentRect);
      strip._SpawnerParent = contentRect;
    }
  }
  if (levelCarousel) BuildCarousel(scene, object, *levelCarousel);
  // Comes last, once components and links are in place. An element with "active": false is still
  // built in full, so its parents can refer to it and show it later.
  object.SetActive(active);
  return object;
}

}  // namespace game
